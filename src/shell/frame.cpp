// The frame tick: the only place where a frame is composed and presented.
#include "base/settings.h"
#include "display/display.h"
#include "platform/window.h"
#include "shell/app.h"
#include "sprites/blit.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "viewer/covers.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

// The software cursor at the pointer: the link shape over a link, else the normal one.
static void draw_software_cursor() {
    if (g_settings.cursor != 1 || !g_pointer.soft_cursor_visible) return;
    Sprite* cursor = g_view.hover_link == -1 ? g_surfaces.cursor_normal : g_surfaces.cursor_link;
    if (!cursor) return;
    blit_frame(cursor, g_pointer.x, g_pointer.y, cursor->current_frame, nullptr);
    animation_tick(cursor);
}

// The keyboard link highlight, in key mode, when the cursor's column has links.
static void draw_cursor_highlight() {
    if (g_pointer.mouse_mode != 0) return;
    int first = g_cursor.column == 1 ? g_cursor.right_first : g_cursor.left_first;
    int last = g_cursor.column == 1 ? g_cursor.right_last : g_cursor.left_last;
    if (first == -1 && last == -1) return;
    NavEntry* entry = nav_current();
    if (entry && entry->paged) draw_keyboard_highlight(first + g_cursor.index);
    else draw_keyboard_highlight(g_cursor.index);
}

void frame_tick() {
    Display* d = g_app.display;
    if (!d) return;
    scroll_step();
    if (!g_app.active) {
        reset_page_state();
        g_pointer.viewport_drag = 0;
        g_scroll.ticks_left = 0;
        return;
    }
    if (covers_showing()) {
        // No pointer of any kind while a cover shows.
        g_pointer.hidden = 0;
        g_pointer.soft_cursor_visible = 0;
        window_show_pointer(0);
        cover_step();
    } else {
        panel_refresh(d);
        if (page_turn_running() && g_settings.pagefx) {
            page_turn_step();
        } else {
            present_page();
            draw_cursor_highlight();
        }
    }
    draw_software_cursor();
    display_wait_vblank(d);
    display_present(d);
}
