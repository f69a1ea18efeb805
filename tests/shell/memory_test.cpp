// The allocator's zero fill, slack and accounting, and the report's format.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/memory.h"

namespace {

TEST(Memory, BlocksAreZeroFilledWithSlack) {
    mem_init();
    // Even a zero-byte request gives a block whose first 16 bytes read as zero, so the fill covers
    // slack past the requested size.
    auto* block = static_cast<unsigned char*>(mem_alloc(0));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 16; i++) EXPECT_EQ(block[i], 0);
    mem_free(block);

    auto* text = static_cast<char*>(mem_alloc(5));
    std::memcpy(text, "hello", 5);
    EXPECT_STREQ(text, "hello");  // terminated by the zero fill
    text[5 + 15] = 1;             // the slack is the caller's
    mem_free(text);
    // A null pointer is accepted by mem_free.
    mem_free(nullptr);
}

TEST(Memory, CountsWhatIsHandedOutAndGivenBack) {
    // Each test calls mem_init first, since the exact totals below rely on counts starting at
    // zero.
    mem_init();
    void* a = mem_alloc(3000);
    void* b = mem_alloc(2000);
    EXPECT_EQ(mem_allocated_bytes(), 5000);
    EXPECT_EQ(mem_outstanding_bytes(), 5000);
    mem_free(a);
    // The allocated total only ever grows; only the outstanding count falls when a block is freed.
    EXPECT_EQ(mem_allocated_bytes(), 5000);
    EXPECT_EQ(mem_outstanding_bytes(), 2000);
    mem_free(b);
    EXPECT_EQ(mem_outstanding_bytes(), 0);
}

TEST(Memory, ReportLinesKeepTheirFormat) {
    mem_init();
    void* a = mem_alloc(4096);
    void* b = mem_alloc(2048);
    mem_free(b);
    // Flushing first keeps earlier buffered output out of the capture.
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    mem_report();
    std::string out = testing::internal::GetCapturedStdout();
    // 4096 + 2048 = 6144 bytes allocated shows as 6 kb; the 4096 still held shows as 4 kb.
    EXPECT_EQ(out, "\xFE Allocated mem = 6 kb\n\xFE Memory not freed = 4 kb\n");
    mem_free(a);
}

TEST(Memory, FailsOnRequest) {
    mem_init();
    // With 1, one allocation succeeds and the next returns null; -1 below lifts the limit.
    mem_fail_after(1);
    void* first = mem_alloc(8);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(mem_alloc(8), nullptr);
    mem_fail_after(-1);
    void* again = mem_alloc(8);
    EXPECT_NE(again, nullptr);
    mem_free(first);
    mem_free(again);
}

}  // namespace
