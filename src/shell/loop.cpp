// The message loop: messages go to the window procedure; with none waiting, one
// idle pass runs a frame tick, the pointer countdown and a short sleep.
#include <cstdint>

#include "base/settings.h"
#include "platform/window.h"
#include "search/search.h"
#include "shell/app.h"
#include "shell/page_article_sync.h"
#include "shell/script.h"
#include "viewer/covers.h"
#include "viewer/input.h"
#include "viewer/link_cursor.h"
#include "viewer/viewer_state.h"

// The pointer: shown again after a mouse message, hidden when the countdown runs out
// (never while the search dialog is open).
static void pointer_countdown() {
    if (g_pointer.cursor_countdown == g_settings.sleep && g_pointer.hidden && !(g_covers.active && g_settings.covers)) {
        g_pointer.soft_cursor_visible = 1;
        if (g_settings.cursor == 0) window_show_pointer(1);
        g_pointer.hidden = 0;
    }
    // Lowered in 32-bit two's complement, as the countdown always was: the smallest
    // `sleep` wraps round to a large value instead of overflowing.
    g_pointer.cursor_countdown = (int)((uint32_t)g_pointer.cursor_countdown - 10u);
    if (g_pointer.cursor_countdown < 100 && !g_search_open) {
        g_pointer.soft_cursor_visible = 0;
        if (g_pointer.cursor_countdown != 0) {
            window_show_pointer(0);
            g_pointer.hidden = 1;
        }
        g_pointer.cursor_countdown = 0;
    }
}

// One pass without a waiting message: a frame, the search dialog's events, the pointer
// countdown, a short sleep.
static void idle_pass() {
    frame_tick();
    page_article_sync();
    search_dialog_pump();
    pointer_countdown();
    if (g_pointer.mouse_mode == 1) sync_link_cursor(g_view.hover_link);
    if (!g_app.options.script) window_wait(5000);
    g_view.hover_frame = 0;
}

void app_run_loop() {
    g_app.quit = 0;
    while (!g_app.quit) {
        WinMessage message;
        if (window_poll(&message)) {
            if (message.type == WM_QUIT) g_app.quit = 1;
            window_proc(&message);
            continue;
        }
        if (script_active()) script_idle(idle_pass);
        else idle_pass();
    }
}
