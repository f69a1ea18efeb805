// The message loop: messages go to the window procedure; with none waiting, one
// idle pass runs a frame tick, the pointer countdown and a short sleep. Once a pass
// changed nothing (the same frame, the same moving state), the loop waits for the next
// event instead, counting the passes the wait stands for into the pointer countdown.
// A watched folder's save (shell/watch.cpp) ends such a wait, and while its reload
// waits for its time the passes run on.
#include <cstdint>

#include "display/display.h"

#include "base/settings.h"
#include "platform/page_article.h"
#include "platform/window.h"
#include "search/search.h"
#include "shell/app.h"
#include "shell/idle_count.h"
#include "shell/page_article_sync.h"
#include "shell/script.h"
#include "shell/watch.h"
#include "viewer/covers.h"
#include "viewer/input.h"
#include "viewer/link_cursor.h"
#include "viewer/motion_key.h"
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

// A paced pass lasts one tick of the 60 Hz clock: the frame waits for the tick, and the
// pass's work and sleep end before the next one.
static const int PASS_US = 16667;
// The longest single wait, so that a termination signal is seen soon.
static const int WAIT_SLICE_US = 100000;

// 1 while the screen stands still: the last idle pass presented the same frame as the
// one before and left the moving state as it found it.
static int s_still = 0;
// Time waited that has not yet made up a whole pass.
static int s_waited_us = 0;

// One pass without a waiting message: a frame, the search dialog's events, the pointer
// countdown, a short sleep.
static void idle_pass() {
    Display* d = g_app.display;
    uint64_t before = viewer_motion_key(d);
    uint32_t presents = d ? d->present_count : 0;
    frame_tick();
    page_article_sync();
    search_dialog_pump();
    pointer_countdown();
    if (g_pointer.mouse_mode == 1) sync_link_cursor(g_view.hover_link);
    if (!g_app.options.script) window_wait(5000);
    g_view.hover_frame = 0;
    int frame_same = !d || d->present_count == presents || (d->present_count == presents + 1 && d->present_same);
    s_still = d && d->paced && !g_search_open && frame_same && viewer_motion_key(d) == before;
    s_waited_us = 0;
}

static int passes_now() {
    return idle_passes_only_counting(g_pointer.cursor_countdown, g_settings.sleep, g_pointer.hidden,
                                     g_pointer.soft_cursor_visible);
}

// Waits for an event, at most as long as the passes that would only count down, and
// lowers the countdown by the whole passes the time waited stands for.
static void still_wait(int passes) {
    int64_t budget = passes < 0 ? WAIT_SLICE_US : (int64_t)passes * PASS_US - s_waited_us;
    if (budget > WAIT_SLICE_US) budget = WAIT_SLICE_US;
    int64_t waited = s_waited_us + (int64_t)window_wait_event((int)budget);
    int64_t counted = waited / PASS_US;
    if (passes >= 0 && counted > passes) counted = passes;
    int64_t left = waited - counted * PASS_US;
    s_waited_us = left < 0 || left >= PASS_US ? 0 : (int)left;
    if (passes >= 0) g_pointer.cursor_countdown = (int)((uint32_t)g_pointer.cursor_countdown - 10u * (uint32_t)counted);
}

void app_run_loop() {
    g_app.quit = 0;
    while (!g_app.quit) {
        WinMessage message;
        if (window_poll(&message)) {
            if (message.type == WM_QUIT) g_app.quit = 1;
            window_proc(&message);
            s_still = 0;
            continue;
        }
        if (watch_step()) s_still = 0;
        if (script_active()) script_idle(idle_pass);
        else if (s_still && !g_app.options.script && !page_article_pending() && !watch_pending() && passes_now() != 0)
            still_wait(passes_now());
        else idle_pass();
    }
}
