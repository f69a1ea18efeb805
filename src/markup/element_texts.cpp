// Finding an element by its text: a walk of the list, or, for lists that grow only by
// appended texts (the layout's section list, the reading history), an index from each
// text to the first element holding it.
#include "markup/element_texts.h"

#include <cstring>

#include "base/memory.h"
#include "markup/doc_pool.h"
#include "markup/document.h"

static int holds_text(const void* item, const void* text) {
    const char* own = static_cast<const Element*>(item)->text;
    return own && std::strcmp(own, static_cast<const char*>(text)) == 0;
}

Element* doc_find_element(const Document* doc, const char* text) {
    if (!doc || !text) return nullptr;
    if (doc->texts_indexed) return static_cast<Element*>(name_index_find(&doc->texts, name_hash(text), holds_text, text));
    for (Element* element = doc->first; element; element = element->next) {
        if (element->text && name_equal(element->text, text)) return element;
    }
    return nullptr;
}

int doc_find_text(Document* doc, const char* text) { return doc_find_element(doc, text) != nullptr; }

void doc_drop_text_index(Document* doc) {
    if (!doc->texts_indexed) return;
    name_index_free(&doc->texts);
    doc->texts_indexed = 0;
}

// Files an element under its text unless an earlier one holds it. 1, or 0 when memory
// runs out.
static int note_text(Document* doc, Element* element) {
    uint64_t hash = name_hash(element->text);
    if (name_index_find(&doc->texts, hash, holds_text, element->text)) return 1;
    return name_index_add(&doc->texts, hash, element);
}

int doc_index_texts(Document* doc) {
    if (!doc) return 0;
    if (doc->texts_indexed) return 1;
    doc->texts_indexed = 1;
    for (Element* element = doc->first; element; element = element->next) {
        if (element->text && !note_text(doc, element)) {
            doc_drop_text_index(doc);
            return 0;
        }
    }
    return 1;
}

Element* doc_append_text(Document* doc, const char* text, size_t room) {
    if (!doc || !text) return nullptr;
    size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(mem_alloc(length + 1 + room));
    if (!copy) return nullptr;
    Element* element = doc_pool_element(doc);
    if (!element) {
        mem_free(copy);
        return nullptr;
    }
    std::memcpy(copy, text, length);
    element->text = copy;
    doc_link_last(doc, element);
    if (doc->texts_indexed && !note_text(doc, element)) doc_drop_text_index(doc);
    return element;
}
