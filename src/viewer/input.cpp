// The window procedure: turns window messages into the viewer's actions.
#include "viewer/input.h"

#include "platform/window.h"
#include "shell/app.h"

void window_proc(const WinMessage* message) {
    switch (message->type) {
        case WM_CLOSE: window_post_quit(); break;
        case WM_ACTIVATE: g_app.active = message->minimized ? 0 : 1; break;
        case WM_PAINT: frame_tick(); break;
        default: break;
    }
}
