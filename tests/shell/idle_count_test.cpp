// The passes an idle wait may stand for: exactly those that would only lower the
// pointer countdown, so the pointer hides and shows on the same pass as before.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "shell/idle_count.h"

namespace {

struct Pointer {
    int32_t countdown;
    int hidden;
    int soft;
};

// One idle pass's pointer steps, as the loop takes them (search dialog closed, no cover).
Pointer pass(Pointer p, int32_t sleep) {
    if (p.countdown == sleep && p.hidden) {
        p.soft = 1;
        p.hidden = 0;
    }
    p.countdown = (int32_t)((uint32_t)p.countdown - 10u);
    if (p.countdown < 100) {
        p.soft = 0;
        if (p.countdown != 0) p.hidden = 1;
        p.countdown = 0;
    }
    return p;
}

struct Case {
    int32_t countdown, sleep;
    int hidden, soft;
    int passes;
};

TEST(IdleCount, PassesThatOnlyCountDown) {
    const Case cases[] = {
        {1990, 2000, 0, 1, 189},  // after the first pass of a mouse message: hidden on pass 191
        {110, 2000, 0, 1, 1},     {109, 2000, 0, 1, 0},  {100, 2000, 0, 1, 0}, {10, 2000, 0, 1, 0},
        {0, 2000, 0, 0, 0},       // the next pass still hides the pointer
        {0, 2000, 1, 0, -1},      // hidden: passes change nothing
        {2000, 2000, 1, 0, 0},    // the next pass shows the pointer again
        {2030, 2000, 1, 0, 3},    {2035, 2000, 1, 0, 193},
        {INT_MIN, INT_MIN, 1, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(idle_passes_only_counting(c.countdown, c.sleep, c.hidden, c.soft), c.passes)
            << c.countdown << " " << c.sleep << " " << c.hidden << " " << c.soft;
    }
}

// From every countdown a run meets, the passes counted change the countdown alone and
// the pass after them changes the pointer.
TEST(IdleCount, TheNextPassIsTheOneThatChangesThePointer) {
    for (int32_t sleep : {2000, 150, 5000, 105}) {
        for (int32_t start = 0; start <= sleep + 40; start++) {
            for (int hidden = 0; hidden < 2; hidden++) {
                Pointer p{start, hidden, !hidden};
                int passes = idle_passes_only_counting(p.countdown, sleep, p.hidden, p.soft);
                if (passes < 0) {
                    Pointer next = pass(p, sleep);
                    EXPECT_EQ(next.hidden, p.hidden);
                    EXPECT_EQ(next.soft, p.soft);
                    EXPECT_EQ(next.countdown, p.countdown);
                    continue;
                }
                for (int i = 0; i < passes; i++) {
                    Pointer next = pass(p, sleep);
                    ASSERT_EQ(next.hidden, p.hidden) << start << " " << sleep;
                    ASSERT_EQ(next.soft, p.soft) << start << " " << sleep;
                    p = next;
                }
                Pointer next = pass(p, sleep);
                EXPECT_TRUE(next.hidden != p.hidden || next.soft != p.soft || next.countdown == 0)
                    << start << " " << sleep << " " << hidden;
            }
        }
    }
}

}  // namespace
