// The page-turn effect: when the article changes, the old view and the new one are
// captured into two viewport-sized pictures, and for 32 frames the old picture is
// squeezed to one side while the new one grows from the other.
#pragma once
#include <cstdint>

enum { PAGE_TURN_FORWARD = 0, PAGE_TURN_BACKWARD = 1 };

// The effect's state, one instance for the process; page_turn_reset gives the start
// values (not running, forward, level 0).
struct PageTurn {
    int32_t running;    // 1 while the effect runs; set by navigation, cleared by the last step
    int32_t direction;  // PAGE_TURN_FORWARD for an opened link, PAGE_TURN_BACKWARD going back
    int32_t level;      // 0 to 248 in steps of 8: how far the old picture is squeezed
};

extern PageTurn g_page_turn;

// Back to the start values. Called once when the viewer starts.
void page_turn_reset();
// 1 while the effect runs: input refuses scrolling and going back meanwhile.
int page_turn_running();
// Captures the current view into "snapshot" (creating "snapshot" and "snapshot2"
// when they do not exist yet, and clearing both). Called by navigation before it
// changes the current document. 1, or 0 when there is no current document.
int snapshot_before();
// Captures the new view into "snapshot2", sets the level to 0 and starts the effect.
// Called by navigation once the new document is current. 1, or 0 when there is no
// current document (the effect is then not started).
int snapshot_after();
// One frame of the effect, drawn into the back buffer over the panel; the 32nd step
// ends it. Called by the frame tick instead of page presentation while it runs.
void page_turn_step();
