// The one allocator: zero-filled blocks with 16 bytes of slack, counted in and out.
#include "base/memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Each block carries its requested size in front of it so mem_free can count it back.
// The header keeps the caller's block 16-byte aligned.
struct alignas(16) BlockHeader {
    size_t size;
};

int64_t s_allocated = 0;
int64_t s_outstanding = 0;
int s_fail_countdown = -1;
int64_t s_calls = 0;
// Where mem_report prints: standard output unless the program chose another stream.
FILE* s_report_stream = nullptr;

// A zero-filled block. In the browser's program calloc clears with a loop of stores
// that runs slowly until the browser optimises it; a block cleared here is one
// memory.fill.
#if defined(__wasm_bulk_memory__)
// Kept out of line: the compiler would turn malloc and a clear beside it back into
// calloc.
__attribute__((noinline)) void clear(void* block, size_t size) { std::memset(block, 0, size); }

void* zeroed_block(size_t size) {
    void* block = std::malloc(size);
    if (block) clear(block, size);
    return block;
}
#else
void* zeroed_block(size_t size) { return std::calloc(1, size); }
#endif
}  // namespace

void mem_init() {
    s_allocated = 0;
    s_outstanding = 0;
}

void mem_fail_after(int n) { s_fail_countdown = n; }

int64_t mem_call_count() { return s_calls; }

void* mem_alloc(size_t size) {
    s_calls++;
    if (s_fail_countdown == 0) return nullptr;
    if (s_fail_countdown > 0) s_fail_countdown--;
    if (size > SIZE_MAX - 16 - sizeof(BlockHeader)) return nullptr;
    auto* header = static_cast<BlockHeader*>(zeroed_block(sizeof(BlockHeader) + size + 16));
    if (!header) return nullptr;
    header->size = size;
    s_allocated += (int64_t)size;
    s_outstanding += (int64_t)size;
    return header + 1;
}

void mem_free(void* block) {
    if (!block) return;
    BlockHeader* header = static_cast<BlockHeader*>(block) - 1;
    s_outstanding -= (int64_t)header->size;
    std::free(header);
}

void mem_set_report_stream(FILE* stream) { s_report_stream = stream; }

void mem_report() {
    FILE* out = s_report_stream ? s_report_stream : stdout;
    std::fprintf(out, "\xFE Allocated mem = %d kb\n", (int)(s_allocated / 1024));
    std::fprintf(out, "\xFE Memory not freed = %d kb\n", (int)(s_outstanding / 1024));
    std::fflush(out);
}

int64_t mem_allocated_bytes() { return s_allocated; }
int64_t mem_outstanding_bytes() { return s_outstanding; }
