// The viewer's process-wide state that several parts of the viewer read: the smooth
// scroll and the keyboard link cursor, the pointer, and the page presentation's view.
// One instance each, reset when the process starts; the link cursor is saved and
// restored with each navigation entry.
#pragma once
#include <cstdint>

// The smooth scroll: owned by the scrolling code, stopped by presentation's clamping,
// link activation and minimising.
struct ScrollState {
    int32_t ticks_left;   // 0 when no scroll runs
    int32_t step;         // pixels per tick
    int32_t hold;         // 1 while a line scroll is held: ticks are not counted down
    int32_t free;         // 1: a scroll to the start or end that ignores column boundaries
};

// The keyboard link cursor and the links of the visible pages.
struct LinkCursor {
    int32_t column;       // 0 left page, 1 right page (always 0 in one column)
    int32_t index;        // two columns: within the column's page; one column: absolute
    int32_t left_first, left_last, right_first, right_last;  // -1 for none
    int32_t highlight_wait;  // 1: draw the highlight only after the scroll ends
};

// The pointer as the window procedure keeps it.
struct PointerState {
    int32_t previous_x, previous_y;
    int32_t drag_x, drag_y;          // movement summed since the last press
    struct Sprite* pressed;          // the panel sprite under the left button, or none
    int32_t viewport_drag;           // 1 while the text follows the pointer
    int32_t drag_start_x, drag_start_y, drag_start_x_offset, drag_start_y_offset;
    int32_t f1_armed;                // 1 until F1 toggles; set again by any key release
};

// What page presentation knows about the view.
struct ViewState {
    int32_t aligned;         // 1 when the view shows whole pages
    int32_t view_page;       // paged: the cursor's left page; one column: the y offset
    int32_t view_page_valid; // 1 while view_page was computed for this aligned position
    int32_t hover_frame;     // 1 once a hover highlight was drawn this frame
};

extern ScrollState g_scroll;
extern LinkCursor g_cursor;
extern PointerState g_pointer;
extern ViewState g_view;

// Back to the initial values: no scroll, cursor on column 0 index 0, F1 armed.
void viewer_state_reset();
