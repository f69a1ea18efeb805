// The viewer's process-wide state that several parts of the viewer read: what
// start-up gives it, the smooth scroll and the keyboard link cursor, the pointer, and
// the page presentation's view. One instance each; the link cursor is saved and
// restored with each navigation entry.
#pragma once
#include <cstdint>

struct Display;

// What start-up gives the viewer. Set by start-up (quorle-tool's render sets the
// display for its still), cleared at shutdown; viewer_state_reset leaves it.
struct ViewerSetup {
    Display* display;          // the display the viewer draws on, or none
    const char* archive_name;  // the archive (or folder) F5 reads again
};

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

// The pointer as the window procedure keeps it, and whether it shows.
struct PointerState {
    int32_t x, y;                    // client coordinates of the last mouse message
    int32_t mouse_mode;              // 1 after a mouse message, 0 after a key
    int32_t previous_x, previous_y;
    int32_t drag_x, drag_y;          // movement summed since the last press
    struct Sprite* pressed;          // the panel sprite under the left button, or none
    int32_t viewport_drag;           // 1 while the text follows the pointer
    int32_t drag_start_x, drag_start_y, drag_start_x_offset, drag_start_y_offset;
    int32_t f1_armed;                // 1 until F1 toggles; set again by any key release
    // The pointer's showing, counted down by the loop's idle passes.
    int32_t cursor_countdown;        // set to `sleep` by mouse messages, lowered by 10 per idle pass
    int32_t hidden;                  // 1 while the blank cursor is in force
    int32_t soft_cursor_visible;     // 1 while the software cursor is drawn
};

// What page presentation knows about the view.
struct ViewState {
    int32_t aligned;         // 1 when the view shows whole pages
    int32_t view_page;       // paged: the cursor's left page; one column: the y offset
    int32_t view_page_valid; // 1 while view_page was computed for this aligned position
    int32_t hover_frame;     // 1 once a hover highlight was drawn this frame
    int32_t hover_link;      // the link under the pointer, -1 for none
};

extern ViewerSetup g_viewer;
extern ScrollState g_scroll;
extern LinkCursor g_cursor;
extern PointerState g_pointer;
extern ViewState g_view;

// Back to the initial values of the scroll, the link cursor, the pointer and the
// view (start-up, and a still of a view): no scroll, cursor on column 0 index 0, F1
// armed, mouse mode 0, countdown 0, blank cursor in force with the software cursor
// shown, no hover link. The setup is left as it is.
void viewer_state_reset();
// The display the viewer draws on, which is also the one its articles are laid out
// for (layout_use_display): set by start-up once the display is made, none at
// shutdown.
void viewer_use_display(Display* display);
