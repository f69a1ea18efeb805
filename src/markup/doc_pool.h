// The document's pool: large mem_alloc blocks out of which its element records, the
// parser's texts and the attributes are carved, and the records given back by
// removals, kept for reuse. Private to src/markup/.
#pragma once
#include <cstddef>
#include <cstdint>

#include "markup/document.h"

// Bits of Element::storage.
enum : uint8_t {
    ELEMENT_TEXT_POOLED = 1,        // text lies in the pool: given back with it
    ELEMENT_ATTRIBUTES_POOLED = 2,  // the attribute records lie in the pool
    ELEMENT_MAY_OWN = 4,            // text may be a mem_alloc block (made outside the parser)
};

// The pool of one document, made on its first element.
struct DocPool {
    struct DocPoolBlock* blocks;
    unsigned char* free_start;  // the unused part of the newest block
    unsigned char* free_end;
    size_t next_size;
    Element* spare;  // records given back, linked through `next`
    size_t owners;   // live elements that may hold a mem_alloc text
};

// A new block for a piece of `size` bytes that did not fit: returns the piece. None
// when memory runs out.
void* doc_pool_carve_new(Document* doc, size_t size, size_t align);

// `size` zeroed bytes aligned to `align` (a power of two up to 16), kept until the
// document is freed; none when memory runs out.
inline void* doc_pool_carve(Document* doc, size_t size, size_t align) {
    DocPool* pool = doc->pool;
    if (pool) {
        auto start = reinterpret_cast<uintptr_t>(pool->free_start);
        uintptr_t aligned = (start + (align - 1)) & ~(uintptr_t)(align - 1);
        auto end = reinterpret_cast<uintptr_t>(pool->free_end);
        if (start && aligned <= end && size <= end - aligned) {
            pool->free_start = reinterpret_cast<unsigned char*>(aligned + size);
            return reinterpret_cast<void*>(aligned);
        }
    }
    return doc_pool_carve_new(doc, size, align);
}
// A record given back before, zeroed, or a new one. None when memory runs out.
Element* doc_pool_element_again(Document* doc);

// A zeroed element record: a removed one again, or a new one. None when memory runs out.
inline Element* doc_pool_element(Document* doc) {
    if (doc->pool && !doc->pool->spare)
        return static_cast<Element*>(doc_pool_carve(doc, sizeof(Element), alignof(Element)));
    return doc_pool_element_again(doc);
}
// Takes back the record of an unlinked element whose text and attributes are gone.
void doc_pool_give_back(Document* doc, Element* element);
// Notes that an element may hold a mem_alloc text, so that doc_free looks for it.
void doc_pool_note_owner(Document* doc, Element* element);
// Forgets one such element (it is being released).
void doc_pool_forget_owner(Document* doc, Element* element);
// 1 when some element of the document may hold storage of its own.
int doc_pool_has_owners(const Document* doc);
// Gives every block back; the document's elements are gone with them.
void doc_pool_release(Document* doc);
