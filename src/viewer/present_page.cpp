// Drawing the current document: the paged view (two pages side by side moving along
// the strip of pages) and the one-column view (a column scrolling vertically), each
// through the two-slot cache of work surfaces.
#include <cstdint>
#include <cstring>

#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "sprites/blit.h"
#include "sprites/font.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/presentation_internal.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

// The cache: two work surfaces and what each holds (a spread in the paged view, a
// band in the one-column view; -1 for nothing). Reset with every document change.
struct Cache {
    Sprite* a;
    Sprite* b;
    int spread_a, spread_b;
    int band_a, band_b;
    Sprite* capture;
    long renders;
    int view_x;  // the x_offset for which the view page was last computed
};

static Cache s_cache = {nullptr, nullptr, -1, -1, -1, -1, nullptr, 0, 0};

void presentation_init(Sprite* buf01, Sprite* buf02) {
    s_cache = Cache{buf01, buf02, -1, -1, -1, -1, nullptr, 0, 0};
    presentation_forget_title_font();
}

// Also forgets the link under the mouse: it is an index into the links of the layout
// being left, and a click before the next frame must not open a link of the new one.
void reset_page_state() {
    s_cache.spread_a = s_cache.spread_b = -1;
    s_cache.band_a = s_cache.band_b = -1;
    g_view.hover_link = -1;
}

void presentation_set_capture(Sprite* target) { s_cache.capture = target; }
Sprite* presentation_capture() { return s_cache.capture; }
long presentation_render_count() { return s_cache.renders; }

// Moving one step either way keeps the surface that still shows: B's spread becomes
// A's when going forward, A's becomes B's when going back.
static void exchange_if_useful(int s, int* tag_a, int* tag_b) {
    if (s + 1 == *tag_a || s == *tag_b || *tag_b < *tag_a) {
        Sprite* surface = s_cache.a;
        s_cache.a = s_cache.b;
        s_cache.b = surface;
        int tag = *tag_a;
        *tag_a = *tag_b;
        *tag_b = tag;
    }
}

// Clears a work surface and makes it the drawing target for rendering into it.
static void begin_render(Display* d, Document* doc, Sprite* surface) {
    doc_set_geometry(doc, 0, 0, 0, 0, d->viewport_width, d->viewport_height);
    display_clear_sprite(surface);
    display_set_target(d, surface);
    s_cache.renders++;
}

static void select_output(Display* d) {
    if (s_cache.capture) display_set_target(d, s_cache.capture);
    else display_set_target(d, nullptr);
}

// The progress bar's value: the end of the view as a share of `whole`, 0 to 65535.
// Reckoned in 64 bits: a long document would overflow 32 (65536 x 65535 > 2^32).
static void set_progress(int64_t view_end, int64_t whole) {
    int64_t value = whole <= 0 ? 65535 : view_end * 65535 / whole;
    if (value > 65535) value = 65535;
    if (value < 0) value = 0;
    if (g_surfaces.page_bar) g_surfaces.page_bar->value = (int)value;
}

static void stop_scroll() {
    g_scroll.ticks_left = 0;
    g_scroll.hold = 0;
}

// The hover query over the four pages of the paged view.
static void paged_hover(Display* d, Document* doc, int s, int r) {
    if (g_scroll.ticks_left != 0 || g_pointer.viewport_drag || g_pointer.mouse_mode != 1) return;
    int half = d->viewport_width / 2;
    for (int k = 0; k < 4; k++) {
        int origin = k == 3 ? d->viewport_width - r + half : k * half - r;
        doc_set_geometry(doc, origin, 0, d->viewport_x, d->viewport_y, d->viewport_width, d->viewport_height);
        if (g_view.hover_frame) continue;
        Rect highlight;
        g_view.hover_link = link_at(doc, g_pointer.x, g_pointer.y, 2 * s + k, &highlight);
        if (g_view.hover_link != -1) {
            invert_rect(d, &highlight);
            show_link_description(d, g_view.hover_link);
            g_view.hover_frame = 1;
        }
    }
}

static void draw_paged(Display* d, Document* doc, NavEntry* entry) {
    int w = d->viewport_width, half = w / 2;
    int x = entry->x_offset;
    int s = w > 0 ? x / w : 0, r = w > 0 ? x % w : 0;
    exchange_if_useful(s, &s_cache.spread_a, &s_cache.spread_b);
    display_set_color_keying(d, 0);
    if (s_cache.spread_a != s) {
        begin_render(d, doc, s_cache.a);
        s_cache.spread_a = s;
        render_page(doc, 2 * s, 0);
        render_page(doc, 2 * s + 1, half);
    }
    if (s_cache.spread_b != s + 1) {
        begin_render(d, doc, s_cache.b);
        s_cache.spread_b = s + 1;
        render_page(doc, 2 * s + 2, 0);
        render_page(doc, 2 * s + 3, half);
    }
    select_output(d);
    display_set_color_keying(d, 1);
    doc_set_geometry(doc, 0, 0, d->viewport_x, d->viewport_y, w, d->viewport_height);
    animate_page(doc, 2 * s, -r);
    animate_page(doc, 2 * s + 1, half - r);
    animate_page(doc, 2 * s + 2, w - r);
    animate_page(doc, 2 * s + 3, w + half - r);
    Rect view = d->viewport_rect;
    blit_frame(s_cache.a, d->viewport_x - r, d->viewport_y, 0, &view);
    view = d->viewport_rect;
    blit_frame(s_cache.b, d->viewport_x - r + w, d->viewport_y, 0, &view);
    // The view page is computed again whenever the aligned view stands somewhere else,
    // also when it got there in one jump (a fast drag of exactly a column's width)
    // without passing an unaligned position.
    if (g_view.aligned == 1 && (g_view.view_page_valid == 0 || s_cache.view_x != x)) {
        g_view.view_page = r == 0 ? 2 * s : 2 * s + 1;
        update_visible_links();
        g_view.view_page_valid = 1;
        s_cache.view_x = x;
    } else if (g_view.aligned == 0) {
        g_view.view_page_valid = 0;
    }
    paged_hover(d, doc, s, r);
}

static void present_paged(Display* d, Document* doc, NavEntry* entry) {
    int half = d->viewport_width / 2;
    if (doc->page_count < 2) {
        entry->x_offset = 0;
        g_scroll.ticks_left = 0;
        g_view.aligned = 1;
    } else {
        g_view.aligned = half > 0 && entry->x_offset % half == 0;
        int last = nav_offset((int64_t)(doc->page_count - 2) * d->viewport_width / 2);
        if (entry->x_offset < 0) entry->x_offset = 0, g_scroll.ticks_left = 0;
        if (entry->x_offset > last) entry->x_offset = last, g_scroll.ticks_left = 0;
    }
    set_progress((int64_t)entry->x_offset + d->viewport_width, (int64_t)doc->page_count * d->viewport_width / 2);
    draw_paged(d, doc, entry);
}

static void draw_column(Display* d, Document* doc, NavEntry* entry) {
    int h = d->viewport_height;
    int y = entry->y_offset;
    int b = h > 0 ? y / h : 0, c = h > 0 ? y % h : 0;
    exchange_if_useful(b, &s_cache.band_a, &s_cache.band_b);
    if (s_cache.band_a != b) {
        begin_render(d, doc, s_cache.a);
        s_cache.band_a = b;
        render_band(doc, b * h);
    }
    if (s_cache.band_b != b + 1) {
        begin_render(d, doc, s_cache.b);
        s_cache.band_b = b + 1;
        render_band(doc, (b + 1) * h);
    }
    select_output(d);
    doc_set_geometry(doc, 0, 0, d->viewport_x, d->viewport_y, d->viewport_width, h);
    draw_live_layer(doc, y);
    Rect view = d->viewport_rect;
    blit_frame(s_cache.a, d->viewport_x, d->viewport_y - c, 0, &view);
    view = d->viewport_rect;
    blit_frame(s_cache.b, d->viewport_x, d->viewport_y - c + h, 0, &view);
    if (g_pointer.mouse_mode == 1 && g_scroll.ticks_left == 0 && g_view.hover_frame == 0) {
        Rect highlight;
        g_view.hover_link = link_at(doc, g_pointer.x, g_pointer.y, entry->y_offset, &highlight);
        if (g_view.hover_link != -1) {
            invert_rect(d, &highlight);
            show_link_description(d, g_view.hover_link);
            g_view.hover_frame = 1;
        }
    }
}

static void present_column(Display* d, Document* doc, NavEntry* entry) {
    int h = d->viewport_height;
    g_view.aligned = 1;
    if (h < doc->content_height) {
        if (entry->y_offset > doc->content_height - h) entry->y_offset = doc->content_height - h, stop_scroll();
        if (entry->y_offset < 0) entry->y_offset = 0, stop_scroll();
    } else {
        entry->y_offset = 0;
        stop_scroll();
    }
    set_progress((int64_t)entry->y_offset + h, doc->content_height);
    g_view.view_page = entry->y_offset;
    draw_column(d, doc, entry);
}

int present_page() {
    Display* d = g_viewer.display;
    NavEntry* entry = nav_current();
    Document* doc = nav_document();
    if (!d || !entry || !doc || !s_cache.a || !s_cache.b) return 0;
    if (entry->paged == 1) present_paged(d, doc, entry);
    else present_column(d, doc, entry);
    if (!s_cache.capture) draw_title(d, doc);
    return 1;
}
