// Page-aligned read buffers.
#include "vdisk/page_block.h"

#include <cstdint>
#include <cstdlib>

void* page_block_alloc(size_t size) {
    if (size == 0) size = 1;
    if (size > SIZE_MAX - PAGE_BLOCK_ALIGN) return nullptr;
    // aligned_alloc wants a multiple of the alignment.
    size_t rounded = (size + PAGE_BLOCK_ALIGN - 1) / PAGE_BLOCK_ALIGN * PAGE_BLOCK_ALIGN;
    return std::aligned_alloc(PAGE_BLOCK_ALIGN, rounded);
}
