// The element list of a document: appending, inserting after an element, removing,
// replacing a text, and freeing the whole document.
#include <cstring>

#include "base/memory.h"
#include "markup/doc_pool.h"
#include "markup/document.h"
#include "markup/element_texts.h"

// The layout's release of what it made for a document, once the layout installed it.
static void (*s_release_layout)(Document* doc) = nullptr;

void doc_set_layout_release(void (*release)(Document* doc)) { s_release_layout = release; }

static void link_after_last(Document* doc, Element* element) {
    element->prev = doc->last;
    if (doc->last) doc->last->next = element;
    else doc->first = element;
    doc->last = element;
}

void doc_link_last(Document* doc, Element* element) {
    doc_pool_note_owner(doc, element);
    link_after_last(doc, element);
}

Element* doc_append_element(Document* doc) {
    if (!doc) return nullptr;
    Element* element = doc_pool_element(doc);
    if (!element) return nullptr;
    // Its text comes later, unseen by the index of texts.
    doc_drop_text_index(doc);
    doc_link_last(doc, element);
    return element;
}

Element* doc_insert_element_after(Document* doc, Element* after) {
    if (!doc || !after) return nullptr;
    Element* element = doc_pool_element(doc);
    if (!element) return nullptr;
    doc_drop_text_index(doc);
    doc_pool_note_owner(doc, element);
    element->prev = after;
    element->next = after->next;
    if (after->next) after->next->prev = element;
    else doc->last = element;
    after->next = element;
    return element;
}

// Frees what an unlinked element holds outside the pool: a mem_alloc text, and
// attribute records that were not carved from the pool.
static void release_own_storage(Element* element) {
    if (!(element->storage & ELEMENT_ATTRIBUTES_POOLED)) {
        Attribute* attribute = element->attributes;
        while (attribute) {
            Attribute* next = attribute->next;
            mem_free(attribute);
            attribute = next;
        }
    }
    if (!(element->storage & ELEMENT_TEXT_POOLED)) mem_free(element->text);
}

void doc_remove_element(Document* doc, Element* element) {
    if (!doc || !element) return;
    doc_drop_text_index(doc);
    if (element->prev) element->prev->next = element->next;
    else doc->first = element->next;
    if (element->next) element->next->prev = element->prev;
    else doc->last = element->prev;
    release_own_storage(element);
    doc_pool_forget_owner(doc, element);
    doc_pool_give_back(doc, element);
}

int doc_has_added_elements(const Document* doc) { return doc && doc_pool_has_owners(doc); }

int doc_set_text(Document* doc, Element* element, const char* text) {
    if (!doc || !element || !text) return 0;
    doc_drop_text_index(doc);
    size_t length = std::strlen(text);
    int own_block = element->text && !(element->storage & ELEMENT_TEXT_POOLED);
    if (own_block && std::strlen(element->text) >= length) {
        std::memcpy(element->text, text, length + 1);
        return 1;
    }
    auto* copy = static_cast<char*>(mem_alloc(length + 1));
    if (!copy) return 0;
    std::memcpy(copy, text, length);
    if (own_block) mem_free(element->text);
    element->text = copy;
    element->storage &= (uint8_t)~ELEMENT_TEXT_POOLED;
    doc_pool_note_owner(doc, element);
    return 1;
}

// Elements made by the parser hold nothing outside the pool; only when some element
// may own a text of its own is the list walked before the pool goes.
void doc_free(Document* doc) {
    if (!doc) return;
    if (s_release_layout) s_release_layout(doc);
    doc_drop_text_index(doc);
    if (!doc->pool || doc_pool_has_owners(doc)) {
        for (Element* element = doc->first; element; element = element->next) release_own_storage(element);
    }
    doc_pool_release(doc);
    mem_free(doc->path);
    mem_free(doc);
}
