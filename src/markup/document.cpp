// Documents as a whole: creating one for a file name, loading (create and parse),
// and looking for a text among its elements.
#include <cstring>

#include "markup/document.h"
#include "markup/name_index.h"
#include "shell/log.h"
#include "shell/memory.h"

Document* doc_create(const char* name) {
    if (!name) return nullptr;
    auto* doc = static_cast<Document*>(mem_alloc(sizeof(Document)));
    if (!doc) return nullptr;
    size_t length = std::strlen(name);
    doc->path = static_cast<char*>(mem_alloc(length + 1));
    if (!doc->path) {
        mem_free(doc);
        return nullptr;
    }
    std::memcpy(doc->path, name, length);
    return doc;
}

Document* doc_load(const char* name) {
    Document* doc = doc_create(name);
    if (doc && doc_parse(doc)) return doc;
    if (g_error_logging > 0) log_write("\n[%s] ERROR: file not found\n", log_now());
    doc_free(doc);
    return nullptr;
}

int doc_find_text(Document* doc, const char* text) {
    if (!doc || !text) return 0;
    for (const Element* element = doc->first; element; element = element->next) {
        if (element->text && name_equal(element->text, text)) return 1;
    }
    return 0;
}
