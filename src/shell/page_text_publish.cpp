// The text of the article shown, made for a page only when one listens: a fresh copy
// is parsed (the shown one is laid out and must stay as it is), its links gathered in
// reading order, and its words written as the export writes them, into memory.
#include "shell/page_text_publish.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/log.h"
#include "export/export.h"
#include "markup/document.h"
#include "platform/page_text.h"

namespace {

struct GatheredLink {
    std::string target;
    std::string words;
};

int is_link_tag(const Element* element) {
    return element->kind == ELEMENT_TAG && element->text && std::strcmp(element->text, "LINK") == 0;
}

// Each LINK with a NAME and the words up to its end; a link without words is left out.
std::vector<GatheredLink> gather_links(const Document* doc) {
    std::vector<GatheredLink> links;
    GatheredLink open;
    int inside = 0;
    for (const Element* e = doc->first; e; e = e->next) {
        if (is_link_tag(e)) {
            if (inside && !open.words.empty()) links.push_back(open);
            inside = 0;
            if (e->form != FORM_OPEN_TAG) continue;
            for (const Attribute* a = e->attributes; a; a = a->next) {
                if (std::strcmp(a->name, "NAME") != 0 || !a->value) continue;
                open = GatheredLink{a->value, ""};
                inside = 1;
            }
        } else if (inside && e->kind == ELEMENT_TEXT && e->text && e->text[0]) {
            if (!open.words.empty()) open.words += ' ';
            open.words += e->text;
        }
    }
    if (inside && !open.words.empty()) links.push_back(open);
    return links;
}

// The export's lines of the copy, in memory; empty when they cannot be written.
std::string export_text(Document* copy) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    if (!out) return std::string();
    int written = export_write_text(copy, out);
    std::fclose(out);
    std::string text = written && buffer ? std::string(buffer, size) : std::string();
    std::free(buffer);
    return text;
}

}  // namespace

void page_text_publish(const char* path) {
    if (!page_text_wanted() || !path) return;
    // The copy is the page's business, not the reader's log.
    int logging = g_error_logging;
    g_error_logging = 0;
    Document* copy = doc_create(path);
    int parsed = copy && doc_parse(copy);
    g_error_logging = logging;
    std::vector<GatheredLink> gathered = parsed ? gather_links(copy) : std::vector<GatheredLink>();
    std::string text = parsed ? export_text(copy) : std::string();
    doc_free(copy);
    std::vector<PageLink> links;
    links.reserve(gathered.size());
    for (const GatheredLink& link : gathered) links.push_back({link.target.c_str(), link.words.c_str()});
    page_text_shown(text.c_str(), links.data(), (int)links.size());
}
