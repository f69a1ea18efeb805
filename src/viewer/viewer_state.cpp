// The viewer's shared state records and their initial values.
#include "viewer/viewer_state.h"

ScrollState g_scroll;
LinkCursor g_cursor;
PointerState g_pointer;
ViewState g_view;

void viewer_state_reset() {
    g_scroll = ScrollState{};
    g_cursor = LinkCursor{0, 0, -1, -1, -1, -1, 0};
    g_pointer = PointerState{};
    g_pointer.f1_armed = 1;
    g_view = ViewState{};
}
