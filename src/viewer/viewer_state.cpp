// The viewer's shared state records and their initial values.
#include "viewer/viewer_state.h"

#include "layout/layout.h"

ViewerSetup g_viewer;
ScrollState g_scroll;
LinkCursor g_cursor;
PointerState g_pointer;
ViewState g_view;

void viewer_state_reset() {
    g_scroll = ScrollState{};
    // Column 0, index 0, all four first/last bounds -1 so no visible links are known yet, and
    // highlight_wait 0.
    g_cursor = LinkCursor{0, 0, -1, -1, -1, -1, 0};
    g_pointer = PointerState{};
    g_pointer.f1_armed = 1;
    g_pointer.hidden = 1;
    g_pointer.soft_cursor_visible = 1;
    g_view = ViewState{};
    g_view.hover_link = -1;
}

void viewer_use_display(Display* display) {
    g_viewer.display = display;
    // Layout follows the same display, so articles are laid out for the one they are drawn on.
    layout_use_display(display);
}
