// Documents as a whole: creating one for a file name, and loading (create and parse).
#include <cstring>

#include "markup/document.h"

#include "base/log.h"
#include "base/memory.h"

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
