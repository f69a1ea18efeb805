// The document's pool: blocks that double in size from 16 KiB to 128 KiB (small
// enough to stay in the cache between their zeroing and their carving), carved from
// the front; a piece larger than a block gets a block of its own. Element records
// given back are linked into a spare list and reused first, so a document whose
// generated runs come and go on every layout does not grow.
#include "markup/doc_pool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdint>
#include <cstring>

#include "base/memory.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {
enum : size_t {
    FIRST_BLOCK = 16 << 10,
    LARGEST_BLOCK = 128 << 10,
};

}  // namespace

struct alignas(16) DocPoolBlock {
    DocPoolBlock* next;
    size_t size;  // usable bytes after the header
};
using PoolBlock = DocPoolBlock;

// By default the C library maps blocks of 128 KiB and more afresh and gives freed
// memory at the top of the heap back to the system, so every document would fault
// its pool in page by page anew (as costly as the parse itself here). Blocks kept in
// the heap after a free are reused by the next document.
static void keep_freed_blocks() {
#if defined(__GLIBC__)
    static const int kept = [] {
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return 1;
    }();
    (void)kept;
#endif
}

static DocPool* pool_of(Document* doc) {
    keep_freed_blocks();
    if (!doc->pool) doc->pool = static_cast<DocPool*>(mem_alloc(sizeof(DocPool)));
    if (doc->pool && !doc->pool->next_size) doc->pool->next_size = FIRST_BLOCK;
    return doc->pool;
}

// A new block of at least `size` usable bytes; the newest block stays the one carved
// from unless this one is a piece's own.
static unsigned char* new_block(DocPool* pool, size_t size) {
    size_t usable = size > pool->next_size ? size : pool->next_size;
    if (usable > SIZE_MAX - sizeof(PoolBlock)) return nullptr;
    auto* block = static_cast<PoolBlock*>(mem_alloc(sizeof(PoolBlock) + usable));
    if (!block) return nullptr;
    block->size = usable;
    auto* data = reinterpret_cast<unsigned char*>(block + 1);
    if (size > pool->next_size) {
        // A piece of its own: linked behind the newest block so carving goes on there.
        block->next = pool->blocks ? pool->blocks->next : nullptr;
        if (pool->blocks) pool->blocks->next = block;
        else pool->blocks = block;
        return data;
    }
    block->next = pool->blocks;
    pool->blocks = block;
    pool->free_start = data;
    pool->free_end = data + usable;
    if (pool->next_size < LARGEST_BLOCK) pool->next_size *= 2;
    return data;
}

void* doc_pool_carve_new(Document* doc, size_t size, size_t align) {
    DocPool* pool = doc ? pool_of(doc) : nullptr;
    if (!pool) return nullptr;
    // Only called when the newest block has no room. Block data is 16-byte aligned,
    // so a fresh block needs no padding.
    (void)align;
    unsigned char* data = new_block(pool, size);
    if (!data) return nullptr;
    if (data == pool->free_start) pool->free_start += size;
    return data;
}

Element* doc_pool_element_again(Document* doc) {
    DocPool* pool = doc ? pool_of(doc) : nullptr;
    if (!pool) return nullptr;
    Element* element = pool->spare;
    if (!element) return static_cast<Element*>(doc_pool_carve(doc, sizeof(Element), alignof(Element)));
    POOL_UNPOISON(element, sizeof(Element));
    pool->spare = element->next;
    std::memset(element, 0, sizeof *element);
    return element;
}

void doc_pool_give_back(Document* doc, Element* element) {
    DocPool* pool = doc->pool;
    if (!pool) return;
    std::memset(element, 0, sizeof *element);
    element->next = pool->spare;
    pool->spare = element;
    // A record held after its removal is caught by the sanitizer builds.
    POOL_POISON(element, sizeof(Element));
}

void doc_pool_note_owner(Document* doc, Element* element) {
    if (element->storage & ELEMENT_MAY_OWN) return;
    DocPool* pool = pool_of(doc);
    if (!pool) return;
    element->storage |= ELEMENT_MAY_OWN;
    pool->owners++;
}

void doc_pool_forget_owner(Document* doc, Element* element) {
    if (!(element->storage & ELEMENT_MAY_OWN) || !doc->pool) return;
    element->storage &= (uint8_t)~ELEMENT_MAY_OWN;
    doc->pool->owners--;
}

int doc_pool_has_owners(const Document* doc) { return doc->pool && doc->pool->owners > 0; }

void doc_pool_release(Document* doc) {
    DocPool* pool = doc->pool;
    if (!pool) return;
    for (PoolBlock* block = pool->blocks; block;) {
        PoolBlock* next = block->next;
        POOL_UNPOISON(block + 1, block->size);
        mem_free(block);
        block = next;
    }
    mem_free(pool);
    doc->pool = nullptr;
}
