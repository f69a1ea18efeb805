// The layout's growing tables: lines, link areas, pages and owned sprites start at
// their starting sizes and double when full; nothing is ever written past a block.
#include <cstdint>
#include <cstring>

#include "base/memory.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"

// The size after `capacity`: the starting size for a table not made yet, else
// double, never past the limit; 0 when the table is at the limit already.
static uint32_t next_capacity(uint32_t capacity, uint32_t start) {
    if (capacity == 0) return start;
    if (capacity >= LAYOUT_TABLE_LIMIT) return 0;
    uint64_t doubled = (uint64_t)capacity * 2;
    return doubled > LAYOUT_TABLE_LIMIT ? (uint32_t)LAYOUT_TABLE_LIMIT : (uint32_t)doubled;
}

// A new zeroed block of `capacity` entries of `size` bytes holding the first
// `count` entries of `table`. The old block stays; none when memory runs out.
static void* copy_into_larger(const void* table, uint32_t count, uint32_t capacity, size_t size) {
    uint64_t bytes = (uint64_t)capacity * size;
    if (count > capacity || bytes > SIZE_MAX / 2) return nullptr;
    void* block = mem_alloc((size_t)bytes);
    // A document now holds a block of the layout's: doc_free must release it.
    if (block) doc_set_layout_release(doc_release_layout);
    if (block && table && count) std::memcpy(block, table, (size_t)count * size);
    return block;
}

// Swaps in a copy of one table at its next size. 1; 0 (table unchanged) when it is
// at its limit or memory runs out.
template <typename T>
static int grow(T** table, uint32_t* capacity, uint32_t count, uint32_t start) {
    uint32_t next = next_capacity(*capacity, start);
    if (!next) return 0;
    auto* block = static_cast<T*>(copy_into_larger(*table, count, next, sizeof(T)));
    if (!block) return 0;
    mem_free(*table);
    *table = block;
    *capacity = next;
    return 1;
}

int layout_tables_ready(Document* doc) {
    if (doc->tables_ready) return 1;
    doc->line_capacity = doc->link_capacity = doc->page_capacity = 0;
    int made = grow(&doc->lines, &doc->line_capacity, 0, DOC_LINE_START) &&
               grow(&doc->links, &doc->link_capacity, 0, DOC_LINK_START) && layout_room_for_page(doc, 0);
    if (!made) {
        layout_free_tables(doc);
        return 0;
    }
    doc->gap = 2;
    doc->tables_ready = 1;
    return 1;
}

int layout_room_for_line(Document* doc) {
    if (!doc->lines) return 0;
    if (doc->line_total < doc->line_capacity) return 1;
    return grow(&doc->lines, &doc->line_capacity, doc->line_total, DOC_LINE_START);
}

int layout_room_for_link(Document* doc) {
    if (!doc->links) return 0;
    if (doc->link_count < doc->link_capacity) return 1;
    return grow(&doc->links, &doc->link_capacity, doc->link_count, DOC_LINK_START);
}

// The three page tables grow together: all three new blocks are made before any old
// one is given up, so a failure leaves all three as they were.
int layout_room_for_page(Document* doc, uint32_t entry) {
    if (entry < doc->page_capacity) return 1;
    uint32_t next = next_capacity(doc->page_capacity, DOC_PAGE_START);
    if (!next || entry >= next) return 0;
    uint32_t kept = doc->page_capacity;
    auto* top = static_cast<int32_t*>(copy_into_larger(doc->page_top, kept, next, sizeof(int32_t)));
    auto* bottom = static_cast<int32_t*>(copy_into_larger(doc->page_bottom, kept, next, sizeof(int32_t)));
    auto* first = static_cast<Element**>(copy_into_larger(doc->page_first, kept, next, sizeof(Element*)));
    if (!top || !bottom || !first) {
        mem_free(top);
        mem_free(bottom);
        mem_free(first);
        return 0;
    }
    mem_free(doc->page_top);
    mem_free(doc->page_bottom);
    mem_free(doc->page_first);
    doc->page_top = top;
    doc->page_bottom = bottom;
    doc->page_first = first;
    doc->page_capacity = next;
    return 1;
}

int layout_room_for_owned(Document* doc) {
    if (doc->owned_count < doc->owned_capacity) return 1;
    return grow(&doc->owned, &doc->owned_capacity, doc->owned_count, DOC_OWNED_START);
}

void layout_free_tables(Document* doc) {
    mem_free(doc->lines);
    mem_free(doc->links);
    mem_free(doc->page_top);
    mem_free(doc->page_bottom);
    mem_free(doc->page_first);
    doc->lines = nullptr;
    doc->links = nullptr;
    doc->page_top = doc->page_bottom = nullptr;
    doc->page_first = nullptr;
    doc->line_capacity = doc->link_capacity = doc->page_capacity = 0;
    doc->line_total = doc->link_count = doc->page_count = 0;
    doc->tables_ready = 0;
}
