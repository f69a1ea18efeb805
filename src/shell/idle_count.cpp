// The passes an idle wait may stand for, from the pointer countdown's rules.
#include "shell/idle_count.h"

int idle_passes_only_counting(int32_t countdown, int32_t sleep, int hidden, int soft_cursor_visible) {
    int64_t c = countdown, s = sleep;
    if (c == 0 && hidden && !soft_cursor_visible) return -1;
    if (c < 110) return 0;
    // The pass that takes the countdown below 100 hides the pointer.
    int64_t passes = (c - 100) / 10;
    // A pass that finds the countdown at `sleep` with the pointer hidden restores it.
    if (hidden && s <= c && (c - s) % 10 == 0 && (c - s) / 10 < passes) passes = (c - s) / 10;
    return (int)passes;
}
