// The search itself: every article of the archive read afresh, its words or its
// authors matched, and each matching article listed once under its title. An
// article whose bytes cannot hold a match is not parsed: the result is the same.
#include <cstdio>
#include <cstring>

#include "markup/document.h"
#include "search/search.h"
#include "search/search_filter.h"
#include "vdisk/vdisk.h"

SearchResults g_search_results;

namespace {

// The tags the search reads, and what it reads of them.
const char* const k_name[] = {"NAME", nullptr};
const TagVocabulary k_title = {"TITLE", k_name};
const TagVocabulary k_author = {"AUTHOR", k_name};

int is_tag(const Element* element, const char* name) {
    return element->kind == ELEMENT_TAG && element->text && std::strcmp(element->text, name) == 0;
}

int word_matches(const Element* element, const char* text, const SearchOptions* options) {
    if (options->btb != 1 || !element->text) return 0;
    int at = text_find_nocase(text, element->text);
    if (options->btc == 0) return at >= 0;
    if (options->btc == 1) return at == 0 && std::strlen(element->text) == std::strlen(text);
    return 0;
}

// An author's name matches when it begins with the search text.
int author_matches(const Element* element, const char* text, const SearchOptions* options) {
    if (options->bta != 1) return 0;
    for (const Attribute* a = element->attributes; a; a = a->next) {
        if (!a->name || std::strcmp(a->name, "NAME") != 0 || !a->value) continue;
        char copy[SEARCH_AUTHOR_MAX + 1];
        std::snprintf(copy, sizeof copy, "%s", a->value);
        const char* name = copy[0] == '"' ? copy + 1 : copy;
        if (text_find_nocase(text, name) == 0) return 1;
    }
    return 0;
}

// TITLE NAME=...: the last such value; one that still begins with a double quote
// loses that character and its last one.
void take_title(const Element* element, const char** label, char* unquoted, size_t capacity) {
    for (const Attribute* a = element->attributes; a; a = a->next) {
        if (!a->name || std::strcmp(a->name, "NAME") != 0 || !a->value) continue;
        *label = a->value;
        if (a->value[0] != '"') continue;
        size_t length = std::strlen(a->value);
        size_t keep = length >= 2 ? length - 2 : 0;
        if (keep >= capacity) keep = capacity - 1;
        std::memcpy(unquoted, a->value + 1, keep);
        unquoted[keep] = 0;
        *label = unquoted;
    }
}

void add_result(SearchResults* results, const char* label, const char* file) {
    if (results->count >= SEARCH_RESULT_MAX) return;
    std::snprintf(results->labels[results->count], SEARCH_LABEL_SIZE, "%s", label);
    results->files[results->count] = file;
    results->count++;
}

}  // namespace

const TagVocabulary* search_tag(const char* name) {
    if (name && !std::strcmp(name, k_title.name)) return &k_title;
    if (name && !std::strcmp(name, k_author.name)) return &k_author;
    return nullptr;
}

int search_document(const Document* doc, const char* text, const SearchOptions* options, const char** label) {
    static char unquoted[SEARCH_LABEL_SIZE];
    *label = nullptr;
    if (!doc || !text || !text[0]) return 0;
    for (const Element* e = doc->first; e; e = e->next) {
        if (e->kind == ELEMENT_TEXT && word_matches(e, text, options)) return 1;
        if (is_tag(e, k_title.name)) take_title(e, label, unquoted, sizeof unquoted);
        if (is_tag(e, k_author.name) && author_matches(e, text, options)) return 1;
    }
    return 0;
}

// Whether the article opened as `file` matches, parsing it only when its bytes may
// hold a match. Takes the file. *label as search_document gives it.
static int article_matches(const char* name, VFile* file, const char* needle, const SearchPieces* pieces,
                           const SearchOptions* options, Document** doc, const char** label) {
    *doc = nullptr;
    if (!file) return 0;
    if (!file->loose && !search_bytes_may_match(pieces, file->data, file->size)) {
        vfile_close(file);
        return 0;
    }
    *doc = doc_create(name);
    // An entry that cannot be parsed contributes nothing.
    if (!*doc) {
        vfile_close(file);
        return 0;
    }
    return doc_parse_file(*doc, file) && search_document(*doc, needle, options, label);
}

int search_run(const char* text, const SearchOptions* options, SearchResults* results) {
    results->count = 0;
    if (!text || !text[0]) return 0;
    char needle[SEARCH_TEXT_MAX + 1];
    std::snprintf(needle, sizeof needle, "%s", text);
    static SearchPieces pieces;
    search_pieces(needle, &pieces);
    int entries = vdisk_entry_count();
    for (int i = 0; i < entries && results->count < SEARCH_RESULT_MAX; i++) {
        const char* name = vdisk_entry_name(i);
        if (!name || (text_find(".pml", name) < 0 && text_find(".PML", name) < 0)) continue;
        // The entry a lookup of the name reads, as doc_parse would open it.
        Document* doc = nullptr;
        const char* label = nullptr;
        if (article_matches(name, vfile_open(name), needle, &pieces, options, &doc, &label))
            add_result(results, label ? label : name, name);
        doc_free(doc);
    }
    return results->count;
}

void search_not_found_line(const char* text, char* buffer, size_t capacity) {
    std::snprintf(buffer, capacity, "'%.*s' not found :(", (int)SEARCH_TEXT_MAX, text ? text : "");
}
