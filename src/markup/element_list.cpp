// The element list of a document: appending, inserting after an element, removing.
#include "markup/document.h"
#include "layout/layout.h"
#include "shell/memory.h"

Element* doc_append_element(Document* doc) {
    if (!doc) return nullptr;
    auto* element = static_cast<Element*>(mem_alloc(sizeof(Element)));
    if (!element) return nullptr;
    element->prev = doc->last;
    if (doc->last) doc->last->next = element;
    else doc->first = element;
    doc->last = element;
    return element;
}

Element* doc_insert_element_after(Document* doc, Element* after) {
    if (!doc || !after) return nullptr;
    auto* element = static_cast<Element*>(mem_alloc(sizeof(Element)));
    if (!element) return nullptr;
    element->prev = after;
    element->next = after->next;
    if (after->next) after->next->prev = element;
    else doc->last = element;
    after->next = element;
    return element;
}

// Frees an element that is no longer linked: its attributes, its text, the record.
static void release_element(Element* element) {
    Attribute* attribute = element->attributes;
    while (attribute) {
        Attribute* next = attribute->next;
        mem_free(attribute);
        attribute = next;
    }
    mem_free(element->text);
    mem_free(element);
}

void doc_remove_element(Document* doc, Element* element) {
    if (!doc || !element) return;
    if (element->prev) element->prev->next = element->next;
    else doc->first = element->next;
    if (element->next) element->next->prev = element->prev;
    else doc->last = element->prev;
    release_element(element);
}

void doc_free(Document* doc) {
    if (!doc) return;
    doc_release_layout(doc);
    Element* element = doc->first;
    while (element) {
        Element* next = element->next;
        release_element(element);
        element = next;
    }
    mem_free(doc->path);
    mem_free(doc);
}
