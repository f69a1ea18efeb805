// Read buffers that start on a memory page. The kernel copies file data from its cache
// into a page-aligned buffer several times faster than into one 16 bytes past a page,
// which is where malloc puts every block large enough to be mapped on its own; the
// archive check, entries copied into memory and folder files are read into these.
#pragma once
#include <cstddef>

enum { PAGE_BLOCK_ALIGN = 4096 };

// A block of at least `size` bytes (one byte for none) starting on a page, not
// cleared, or none when memory cannot be had. Freed with std::free.
void* page_block_alloc(size_t size);
