// How many idle passes a wait may stand for: the passes that would only lower the
// pointer countdown, so that the pointer hides and shows again on the same pass as
// when every pass runs.
#pragma once
#include <cstdint>

// The idle passes from now that would only lower `countdown` by 10 each: 0 when the
// next one restores the pointer (the countdown at `sleep` with the pointer hidden) or
// hides it (the countdown falls below 100); -1 for as many as may come (the pointer
// is hidden and each pass would hide it again, changing nothing).
int idle_passes_only_counting(int32_t countdown, int32_t sleep, int hidden, int soft_cursor_visible);
