// The window procedure: turns keys, mouse buttons, the wheel and panel clicks into
// scroll requests, link-cursor moves and link activations.
#include "viewer/input.h"

#include <cstring>

#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "platform/window.h"
#include "skin/skin.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "viewer/covers.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"

namespace {

// The hooks given by viewer_set_actions; each one is checked before it is called, so any may be
// left empty.
ViewerActions s_actions;

// 0 for no sprite, so callers need not check for one.
int named(const Sprite* sprite, const char* name) { return sprite && std::strcmp(sprite->name, name) == 0; }

// Zero ticks is what the other handlers take as "no scroll running".
void stop_scroll() { g_scroll.ticks_left = 0; }

// Ends the program as the exit button does: with covers on through the closing
// cover, whose end posts the quit message; without, at once.
void end_program() {
    if (g_settings.covers == 0) window_post_quit();
    else covers_start_closing();
}

// Enter: the link under the keyboard cursor.
void activate_cursor_link() {
    // In two columns the cursor index counts from the first link of its column (column 1 is the
    // right one): right_first 5 and index 2 give link 7, taken only if it is at most right_last. A
    // first of -1 means the column has no links.
    Document* doc = nav_document();
    if (!doc) return;
    if (doc->paged) {
        int first = g_cursor.column == 1 ? g_cursor.right_first : g_cursor.left_first;
        int last = g_cursor.column == 1 ? g_cursor.right_last : g_cursor.left_last;
        int link = first + g_cursor.index;
        if (first == -1 || link < first || link > last) return;
        stop_scroll();
        open_link(doc->links[link].target, 1);
    } else {
        // In one column the index is the link's own number, checked against the left column's
        // range.
        int link = g_cursor.index;
        if (link < g_cursor.left_first || link > g_cursor.left_last || link < 0) return;
        stop_scroll();
        open_link(doc->links[link].target, 1);
    }
}

// F1: one column <-> two columns, once per key press.
void switch_columns() {
    // WM_KEYUP sets the flag and this clears it, so a held key's repeats do not switch back and
    // forth.
    if (!g_pointer.f1_armed) return;
    NavEntry* entry = nav_current();
    Document* doc = nav_document();
    if (entry && doc && doc->paged_allowed == 1) {
        reset_page_state();
        doc_switch_columns(doc);
        entry->paged = doc->paged;
        // The view page of the other layout means nothing in this one.
        g_view.view_page_valid = 0;
    }
    // The cursor goes back to the first link of the left column even when the document cannot
    // switch.
    g_cursor.index = 0;
    g_cursor.column = 0;
    g_pointer.f1_armed = 0;
}

void key_down(int key) {
    // Any key leaves mouse mode.
    g_pointer.mouse_mode = 0;
    switch (key) {
        case VK_ESCAPE:
            // Back only when nothing moves, as for the right button.
            if (g_scroll.ticks_left == 0 && !page_turn_running()) go_back();
            break;
        case VK_PRIOR: case VK_LEFT: scroll_backward(SCROLL_PAGE); break;
        case VK_NEXT: case VK_RIGHT: scroll_forward(SCROLL_PAGE); break;
        case VK_UP: scroll_backward(SCROLL_LINE); break;
        case VK_DOWN: scroll_forward(SCROLL_LINE); break;
        case VK_HOME: scroll_backward(SCROLL_END); break;
        case VK_END: scroll_forward(SCROLL_END); break;
        case VK_RETURN: activate_cursor_link(); break;
        case 'H': open_link("help.pml", 1); break;
        case 'M': open_link("music.pml", 1); break;
        case 'Q':
            // Q does nothing while a cover sequence shows.
            if (covers_showing()) break;
            g_pointer.soft_cursor_visible = 0;
            end_program();
            break;
        case VK_F1: switch_columns(); break;
        case VK_F5: viewer_reload(); break;
        case VK_F2:
            // F2 and F7 need their hooks; the search stays closed while a cover shows.
            if (s_actions.export_page) s_actions.export_page();
            break;
        case VK_F7:
            if (!covers_showing() && s_actions.open_search) s_actions.open_search();
            break;
        default: break;
    }
}

// The action of a completed click on a panel button, by its name.
void button_action(const Sprite* button) {
    const char* name = button->name;
    if (std::strcmp(name, "exit") == 0) {
        end_program();
    } else if (std::strcmp(name, "menu") == 0) {
        if (page_turn_running()) return;
        // Goes back until one page is left on the stack; go_back returning 0 also ends the loop.
        while (g_nav.top > 1 && go_back()) {}
    } else if (std::strcmp(name, "music") == 0) {
        open_link("music.pml", 1);
    } else if (std::strncmp(name, "music0", 6) == 0 && name[6] >= '1' && name[6] <= '8' && !name[7]) {
        open_link(skin_music_slot(name[6] - '0'), 1);
    } else if (std::strcmp(name, "help") == 0) {
        open_link("help.pml", 1);
    } else if (std::strcmp(name, "left") == 0) {
        scroll_backward(SCROLL_PAGE);
    } else if (std::strcmp(name, "right") == 0) {
        scroll_forward(SCROLL_PAGE);
    }
}

void note_mouse() {
    // Any mouse use restarts the countdown from the sleep setting.
    g_pointer.cursor_countdown = g_settings.sleep;
    g_pointer.mouse_mode = 1;
}

void mouse_move(int x, int y) {
    note_mouse();
    g_pointer.previous_x = g_pointer.x;
    g_pointer.previous_y = g_pointer.y;
    g_pointer.x = x;
    g_pointer.y = y;
    // The drag sums the movement since the last press, release or window move.
    g_pointer.drag_x += x - g_pointer.previous_x;
    g_pointer.drag_y += y - g_pointer.previous_y;
    Display* d = g_viewer.display;
    // The "move" button drags the window only when it is not full screen.
    if (d && !d->fullscreen && named(g_pointer.pressed, "move")) {
        int left, top;
        window_get_position(&left, &top);
        window_set_position(left + g_pointer.drag_x, top + g_pointer.drag_y);
        // The pointer stays put on the screen, so in the moved window it stands that
        // much nearer the corner: the next movement is measured from there. (Without
        // this the window would follow only every other movement.)
        g_pointer.x -= g_pointer.drag_x;
        g_pointer.y -= g_pointer.drag_y;
        g_pointer.drag_x = g_pointer.drag_y = 0;
    }
    NavEntry* entry = nav_current();
    if (g_pointer.viewport_drag && entry && nav_document()) {
        // The offset is the one at the press plus how far the pointer went back: a press at x 300
        // with offset 100, then x 250, gives 150. Two columns move sideways, one column up and
        // down; the sum is formed in 64 bits before nav_offset gets it.
        if (entry->paged) entry->x_offset = nav_offset((int64_t)g_pointer.drag_start_x_offset + g_pointer.drag_start_x - x);
        else entry->y_offset = nav_offset((int64_t)g_pointer.drag_start_y_offset + g_pointer.drag_start_y - y);
    }
}

void left_down(int x, int y) {
    // Presses are ignored while a cover shows or a scroll runs.
    if (covers_showing() || g_scroll.ticks_left != 0) return;
    note_mouse();
    // The capture lets the release arrive even outside the window; left_up gives it up.
    window_capture_mouse(1);
    g_pointer.x = x;
    g_pointer.y = y;
    g_pointer.drag_x = g_pointer.drag_y = 0;
    sync_link_cursor(g_view.hover_link);
    Document* doc = nav_document();
    // The hovered link opens on the press; the unsigned compare also refuses any other negative
    // number, and the button under the pointer is still pressed afterwards.
    if (g_view.hover_link != -1 && doc && (unsigned)g_view.hover_link < doc->link_count) {
        stop_scroll();
        int link = g_view.hover_link;
        g_view.hover_link = -1;
        open_link(doc->links[link].target, 1);
    }
    if (!g_viewer.display) return;
    Sprite* pressed = button_press(g_viewer.display, x, y);
    // Remembered so that the release can act only on the button that was pressed.
    g_pointer.pressed = pressed;
    if (named(pressed, "down")) {
        scroll_forward(SCROLL_LINE);
    } else if (named(pressed, "up")) {
        scroll_backward(SCROLL_LINE);
    } else if (named(pressed, "viewport")) {
        NavEntry* entry = nav_current();
        // Records where the drag began and the offsets then, from which mouse_move measures.
        g_pointer.viewport_drag = 1;
        g_pointer.drag_start_x = x;
        g_pointer.drag_start_y = y;
        g_pointer.drag_start_x_offset = entry ? entry->x_offset : 0;
        g_pointer.drag_start_y_offset = entry ? entry->y_offset : 0;
    }
}

void left_up(int x, int y) {
    note_mouse();
    g_pointer.viewport_drag = 0;
    g_scroll.hold = 0;
    g_pointer.x = x;
    g_pointer.y = y;
    g_pointer.drag_x = g_pointer.drag_y = 0;
    Sprite* pressed = g_pointer.pressed;
    g_pointer.pressed = nullptr;
    // A button acts only when button_release confirms the release on the pressed one.
    if (g_viewer.display && button_release(g_viewer.display, pressed, x, y)) button_action(pressed);
    window_capture_mouse(0);
}

void right_down() {
    note_mouse();
    if (g_scroll.ticks_left == 0 && !page_turn_running()) go_back();
}

void wheel(int delta) {
    note_mouse();
    // A negative delta goes a page forward, a positive one a page back, zero nothing.
    if (delta < 0) scroll_forward(SCROLL_PAGE);
    else if (delta > 0) scroll_backward(SCROLL_PAGE);
}

}  // namespace

int viewer_reload() {
    // -1 while a scroll, page turn or cover runs; otherwise nav_reload's result.
    if (g_scroll.ticks_left != 0 || page_turn_running() || covers_showing()) return -1;
    return nav_reload();
}

// No actions empties every hook.
void viewer_set_actions(const ViewerActions* actions) { s_actions = actions ? *actions : ViewerActions{}; }

void window_proc(const WinMessage* message) {
    switch (message->type) {
        // Closing the window quits at once, with no closing cover.
        case WM_CLOSE: window_post_quit(); break;
        case WM_ACTIVATE:
            // A minimized window counts as inactive.
            if (s_actions.set_active) s_actions.set_active(message->minimized ? 0 : 1);
            break;
        case WM_SIZE: display_update_screen_rect(g_viewer.display); break;
        case WM_PAINT:
            if (s_actions.paint) s_actions.paint();
            break;
        case WM_KEYDOWN: key_down(message->key); break;
        case WM_KEYUP:
            // Releasing any key ends a held scroll and arms F1 again.
            g_pointer.mouse_mode = 0;
            g_scroll.hold = 0;
            g_pointer.f1_armed = 1;
            break;
        case WM_MOUSEMOVE: mouse_move(message->x, message->y); break;
        case WM_LBUTTONDOWN: left_down(message->x, message->y); break;
        case WM_LBUTTONUP: left_up(message->x, message->y); break;
        case WM_RBUTTONDOWN: right_down(); break;
        // The side button browsers use for Back goes back as the right button does.
        case WM_XBUTTONDOWN:
            // Other side buttons only count as mouse use.
            if (message->button == 1) right_down();
            else note_mouse();
            break;
        case WM_MOUSEWHEEL: wheel(message->wheel); break;
        default: break;
    }
}
