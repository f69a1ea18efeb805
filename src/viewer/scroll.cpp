// Scroll requests and the smooth scroll: each request first tries to move the
// keyboard link cursor among the visible links; when it cannot, a scroll starts and
// advances a fixed step per frame tick.
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/viewer_state.h"

namespace {

// The request being decided: the document, its entry and the pages around the view.
struct Request {
    Document* doc;
    NavEntry* entry;
    int kind;
    int p;    // the view's left page
    int pc;   // page count
    int n;    // link count
    int scroll;
};

int first(const Request& r, int q) { return link_first_on_page(r.doc, q); }
int last(const Request& r, int q) { return link_last_on_page(r.doc, q); }

// The cursor's link: first link of the cursor's column plus the index.
int cursor_link() { return (g_cursor.column == 1 ? g_cursor.right_first : g_cursor.left_first) + g_cursor.index; }
int column_span() {
    return g_cursor.column == 1 ? g_cursor.right_last - g_cursor.right_first : g_cursor.left_last - g_cursor.left_first;
}

int viewport_width() { return g_viewer.display ? g_viewer.display->viewport_width : 0; }
int viewport_height() { return g_viewer.display ? g_viewer.display->viewport_height : 0; }

int can_request(Request* r, int kind) {
    NavEntry* entry = nav_current();
    Document* doc = nav_document();
    if (!entry || !doc || g_scroll.ticks_left != 0 || page_turn_running()) return 0;
    *r = Request{doc, entry, kind, 0, (int)doc->page_count, (int)doc->link_count, 1};
    return 1;
}

// The two-column cursor applies in keyboard mode with whole pages in view.
int begin_paged_cursor(Request* r) {
    if (!r->doc->paged || g_pointer.mouse_mode != 0 || g_view.aligned != 1) return 0;
    g_view.hover_link = -1;
    r->scroll = 0;
    int vw = viewport_width();
    r->p = vw > 0 ? (int)((int64_t)r->entry->x_offset * 2 / vw) : 0;
    g_view.view_page = r->p;
    update_visible_links();
    return 1;
}

void paged_forward(Request* r) {
    int p = r->p, pc = r->pc;
    if (g_cursor.column == 0 && g_cursor.left_first == -1) g_cursor.column = 1;
    if (g_cursor.column == 1 && g_cursor.right_first == -1) {
        r->scroll = 1;
        return;
    }
    // The cursor's link in the column the step above left it in.
    int L = cursor_link();
    if (r->kind == SCROLL_END) {
        if (p != pc - 2) r->scroll = 1;
        if (last(*r, pc - 1) != -1) g_cursor.index = last(*r, pc - 1) - first(*r, pc - 1), g_cursor.column = 1;
        else if (last(*r, pc - 2) != -1) g_cursor.index = last(*r, pc - 2) - first(*r, pc - 2), g_cursor.column = 0;
    } else if (r->kind == SCROLL_PAGE) {
        if (L == r->n - 1) {
            r->scroll = 1;
            if (((unsigned)p < (unsigned)(pc - 2) || first(*r, p + 1) == -1) && g_cursor.column == 1) g_cursor.column = 0;
        } else if (++g_cursor.column == 2) {
            g_cursor.column = 1;
            // Past the last page there is nothing to move to: the cursor stays on its link.
            if ((unsigned)(p + 1) < (unsigned)(pc - 1)) {
                g_cursor.index = link_nearest(r->doc, p + 2, p + 1, L) - first(*r, p + 2);
                r->scroll = 1;
            }
        } else {
            g_cursor.index = link_nearest(r->doc, p + 1, p, L) - first(*r, p + 1);
        }
    } else {
        if (L == r->n - 1) {
            r->scroll = 1;
            if ((unsigned)p < (unsigned)(pc - 2) && g_cursor.column == 1) g_cursor.column = 0;
        } else if (++g_cursor.index > column_span()) {
            g_cursor.column++;
            if (g_cursor.column == 1 && g_cursor.right_first == -1) {
                g_cursor.column--;
                g_cursor.index--;
            } else if (g_cursor.column == 1) {
                g_cursor.index = 0;
            } else {
                g_cursor.column = 1;
                if ((unsigned)(p + 1) < (unsigned)(pc - 1)) g_cursor.index = 0, r->scroll = 1;
                else g_cursor.index--;  // past the last page: stay on the current link
            }
        }
    }
}

void paged_backward(Request* r) {
    int p = r->p;
    if (g_cursor.column == 1 && g_cursor.right_first == -1) g_cursor.column = 0;
    if (g_cursor.column == 0 && g_cursor.left_first == -1) {
        r->scroll = 1;
        return;
    }
    // The cursor's link in the column the step above left it in.
    int L = cursor_link();
    if (r->kind == SCROLL_END) {
        if (p != 0) r->scroll = 1;
        g_cursor.index = 0;
        if (first(*r, 0) != -1) g_cursor.column = 0;
        else if (first(*r, 1) != -1) g_cursor.column = 1;
    } else if (r->kind == SCROLL_PAGE) {
        if (L == 0 || (g_cursor.column == 1 && g_cursor.left_first == -1)) {
            if (p != 0 && g_cursor.column == 0) g_cursor.column = 1;
            r->scroll = 1;
        } else if (--g_cursor.column == -1) {
            g_cursor.column = 0;
            if (p > 0) g_cursor.index = link_nearest(r->doc, p - 1, p, L) - first(*r, p - 1), r->scroll = 1;
            else g_cursor.index = 0;
        } else {
            g_cursor.index = link_nearest(r->doc, p, p + 1, L) - first(*r, p);
        }
    } else {
        if (L == 0) {
            if (p != 0 && g_cursor.column == 0) g_cursor.column = 1;
            r->scroll = 1;
        } else if (--g_cursor.index < 0) {
            if (--g_cursor.column == -1) {
                g_cursor.column = 0;
                if (p > 0) g_cursor.index = last(*r, p - 1) - first(*r, p - 1), r->scroll = 1;
                else g_cursor.index = 0;
            } else {
                g_cursor.index = last(*r, p) - first(*r, p);
            }
        }
    }
}

// The one-column cursor applies in keyboard mode.
void column_cursor(Request* r, int forward) {
    g_view.hover_link = -1;
    r->scroll = 0;
    update_visible_links();
    g_cursor.highlight_wait = 0;
    if (g_cursor.left_first == -1) {
        r->scroll = 1;
        return;
    }
    if (r->kind == SCROLL_END) {
        g_cursor.highlight_wait = 1;
        r->scroll = 1;
        g_cursor.index = forward ? link_last(r->doc) : 0;
    } else if (r->kind == SCROLL_PAGE) {
        g_cursor.highlight_wait = 1;
        r->scroll = 1;
    } else if (forward) {
        if (++g_cursor.index > g_cursor.left_last) r->scroll = 1;
    } else {
        if (--g_cursor.index < g_cursor.left_first) r->scroll = 1;
    }
}

void start(int ticks, int step, int hold, int free) {
    g_scroll.ticks_left = ticks;
    g_scroll.step = step;
    g_scroll.hold = hold;
    g_scroll.free = free;
}

void start_scroll(const Request& r, int forward) {
    int vw = viewport_width(), vh = viewport_height();
    NavEntry* e = r.entry;
    g_scroll.hold = 0;
    int64_t x = e->x_offset, y = e->y_offset;
    if (!e->paged) {
        if (r.kind == SCROLL_PAGE) start(32, forward ? vh / 32 : -(vh / 32), 0, g_scroll.free);
        else if (r.kind == SCROLL_LINE) start(16, forward ? 2 : -2, 1, g_scroll.free);
        else if (forward) start(16, nav_offset((r.doc->content_height - y) / 16), 0, g_scroll.free);
        else start(16, nav_offset(-((y + vh) / 16)), 0, g_scroll.free);
    } else if (r.kind != SCROLL_END) {
        // A step of a 32nd of a column, rounded up, so the 32 ticks always reach the
        // next column boundary, where the snap stops the scroll aligned (rounded
        // down, a column width that is not a multiple of 32 would stop short of it).
        int column = vw / 2, step = (column + 31) / 32;
        start(32, forward ? step : -step, 0, 0);
    } else if (forward) {
        // Rounded up for the same reason: a distance that is not a multiple of 16
        // would leave the view short of the last pair, between two columns, where
        // the link cursor does not work. The presentation's clamp stops it there.
        // A view already past the last pair (moved while a cover showed) goes back,
        // rounded towards it, and the clamp takes the rest.
        int64_t distance = (int64_t)(r.pc - 2) * vw / 2 - x;
        start(16, nav_offset(distance > 0 ? (distance + 15) / 16 : distance / 16), 0, 1);
    } else {
        start(32, nav_offset(-((x + vw) / 32)), 0, 1);
    }
}

void request(int kind, int forward) {
    Request r;
    if (!can_request(&r, kind)) return;
    if (begin_paged_cursor(&r)) {
        if (forward) paged_forward(&r);
        else paged_backward(&r);
    } else if (!r.doc->paged && g_pointer.mouse_mode == 0) {
        column_cursor(&r, forward);
    }
    if (r.scroll) start_scroll(r, forward);
}

}  // namespace

void scroll_forward(int kind) { request(kind, 1); }
void scroll_backward(int kind) { request(kind, 0); }

void scroll_step() {
    NavEntry* e = nav_current();
    if (g_scroll.ticks_left == 0 || !e) return;
    if (e->paged && g_scroll.free == 0) {
        int64_t c = viewport_width() / 2;
        int64_t position = e->x_offset, step = g_scroll.step;
        if (c > 0 && step > 0 && position / c < (position + step) / c) {
            e->x_offset = (int32_t)(((position + step) / c) * c);
            g_scroll.ticks_left = 0;
            g_view.aligned = 1;
        } else if (c > 0 && step < 0 && (position - 1 + step) / c < (position - 1) / c) {
            e->x_offset = (int32_t)(((position - 1) / c) * c);
            g_scroll.ticks_left = 0;
            g_view.aligned = 1;
        }
    }
    if (g_scroll.ticks_left == 0) return;
    if (e->paged) e->x_offset = nav_offset((int64_t)e->x_offset + g_scroll.step);
    else e->y_offset = nav_offset((int64_t)e->y_offset + g_scroll.step);
    if (g_scroll.hold == 0) g_scroll.ticks_left--;
}
