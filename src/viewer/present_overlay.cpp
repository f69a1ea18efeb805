// What presentation draws over the page: the inverted link highlights, the hovered
// link's description (through the information document) and the title with its
// marquee.
#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "display/surface.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "sprites/font.h"
#include "sprites/sprite.h"
#include "sprites/sprite_check.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/presentation_internal.h"
#include "viewer/viewer_state.h"

// The titles' font: made on first use, kept until the display goes.
static Sprite* s_title_font = nullptr;

// A notice shown in the title's place, and the frames it has left.
static char s_notice[256];
static int s_notice_frames = 0;

void invert_rect(Display* display, const Rect* rect) {
    if (display && display->back_buffer) surface_invert_rect(display->back_buffer, rect);
}

InfoDocument g_info;

void presentation_load_info() {
    g_info.doc = doc_load("info.pml");
    g_info.text = nullptr;
    if (!g_info.doc) return;
    doc_prepare_info(g_info.doc);
    for (Element* e = g_info.doc->first; e && !g_info.text; e = e->next) {
        if (e->kind == ELEMENT_TEXT) g_info.text = e;
    }
}

void presentation_free_info() {
    doc_free(g_info.doc);
    g_info = InfoDocument{};
}

// Puts the description into the information document's first text element (its
// block is reused while it is long enough).
static int set_info_text(const char* text) { return doc_set_text(g_info.doc, g_info.text, text); }

// How far right the information document reaches: its widest element where it
// stands (the box picture sits a gap's half in from the left edge).
static int info_right_edge(const Document* info) {
    int right = (int)info->max_width;
    for (const Element* e = info->first; e; e = e->next)
        if (e->x + e->width > right) right = e->x + e->width;
    return right;
}

void show_link_description(Display* d, int link) {
    Document* info = g_info.doc;
    Document* doc = nav_document();
    if (!info || !g_info.text || !doc || link < 0 || (unsigned)link >= doc->link_count) return;
    const char* desc = doc->links[link].desc;
    if (!desc || !set_info_text(desc)) return;
    // Near the right edge the box moves left so that the whole of it stays on screen.
    int x = g_pointer.x, right = info_right_edge(info);
    if ((unsigned)d->width < (unsigned)x + 16u + (unsigned)right) x = d->width - 16 - right;
    doc_set_geometry(info, 0, 0, x + 16, g_pointer.y + 16, d->width, d->height);
    for (Element* e = info->first; e; e = e->next) {
        int y = e->y + info->view_y + info->origin_y;
        if (y + e->height <= 0 || y >= d->height) continue;
        draw_element(info, e, e->x + info->view_x + info->origin_x, y);
    }
}

void draw_keyboard_highlight(int i) {
    Display* d = g_viewer.display;
    Document* doc = nav_document();
    NavEntry* entry = nav_current();
    if (!d || !doc || !entry || doc->link_count == 0) return;
    if (g_scroll.ticks_left != 0 && g_cursor.highlight_wait == 0) {
        if (doc->paged) return;
        update_visible_links();
        if (i < g_cursor.left_first || i > g_cursor.left_last) return;
        g_scroll.ticks_left = 0;
    }
    if (g_cursor.highlight_wait == 1) {
        if (g_scroll.ticks_left != 0) return;
        g_cursor.highlight_wait = 0;
    }
    if (doc->paged) {
        if (i < 0) i = 0;
        if ((unsigned)i > doc->link_count - 1) i = (int)doc->link_count - 1;
    } else {
        update_visible_links();
        int first = g_cursor.column == 1 ? g_cursor.right_first : g_cursor.left_first;
        int last = g_cursor.column == 1 ? g_cursor.right_last : g_cursor.left_last;
        if (g_cursor.index < 0) g_cursor.index = 0;
        if (g_cursor.index < first) g_cursor.index = first;
        i = g_cursor.index;
        if (i > last) i = g_cursor.index = last;
        if (i < 0 || (unsigned)i >= doc->link_count) return;
    }
    int shift_x = g_cursor.column == 1 ? d->viewport_width / 2 : 0;
    int shift_y = entry->y_offset;
    if (doc->paged) {
        int page = g_view.view_page + g_cursor.column;
        shift_y = (page >= 0 && (unsigned)page < doc->page_count) ? doc->page_top[page] : 0;
    }
    const LinkArea& link = doc->links[i];
    Rect r = {link.left + d->viewport_x + shift_x, link.top + d->viewport_y - shift_y,
              link.right + d->viewport_x + shift_x, link.bottom + d->viewport_y - shift_y};
    // A link counted on a page by its top alone may reach below the view (the
    // first line of the next page): the highlight stays inside the viewport.
    if (r.top < d->viewport_y) r.top = d->viewport_y;
    if (r.bottom > d->viewport_y + d->viewport_height) r.bottom = d->viewport_y + d->viewport_height;
    if (r.top >= r.bottom) return;
    invert_rect(d, &r);
}

void draw_title(Display* d, Document* doc) {
    if (s_notice_frames > 0 && s_title_font) {
        s_notice_frames--;
        Rect clip = {d->title_x, d->title_y, d->title_right, d->title_bottom};
        text_draw(s_title_font, s_notice, d->title_x, d->title_y, &clip);
        return;
    }
    if (!doc->title) return;
    if (!s_title_font) s_title_font = font_load(d, d->title_font, d->title_font, (int32_t)d->title_colour, nullptr);
    if (!s_title_font) return;
    if (doc->title_width == 0) doc->title_width = text_width(s_title_font, doc->title);
    Rect clip = {d->title_x, d->title_y, d->title_right, d->title_bottom};
    text_draw(s_title_font, doc->title, d->title_x - doc->title_scroll, d->title_y, &clip);
    if (d->title_right - d->title_x < doc->title_width) {
        clip = {d->title_x, d->title_y, d->title_right, d->title_bottom};
        text_draw(s_title_font, doc->title, d->title_x - doc->title_scroll + 50 + doc->title_width, d->title_y, &clip);
        doc->title_scroll %= doc->title_width + 50;
        if (doc->title_scroll < -doc->title_width) doc->title_scroll = 0;
        doc->title_scroll++;
    }
}

void presentation_forget_title_font() {
    s_title_font = nullptr;
    s_notice_frames = 0;
}

int presentation_notice_frames() { return s_notice_frames; }

int presentation_title_font_made() { return s_title_font != nullptr; }

int presentation_show_notice(const char* text) {
    Display* d = g_viewer.display;
    s_notice_frames = 0;
    if (!d || !text || d->title_right <= d->title_x || d->title_bottom <= d->title_y) return 0;
    if (!s_title_font) {
        // Made here only when it can be: a notice must never end the run.
        PictureFacts facts;
        picture_facts(d->title_font, &facts);
        int grid = std::strcmp(d->title_font, "dosfont.bmp") == 0;
        if (sprite_use_problem(d, &facts, grid ? SPRITE_USE_GRID : SPRITE_USE_FONT) != SPRITE_FINE) return 0;
        s_title_font = font_load(d, d->title_font, d->title_font, (int32_t)d->title_colour, nullptr);
    }
    if (!s_title_font || text_width(s_title_font, text) > d->title_right - d->title_x) return 0;
    std::snprintf(s_notice, sizeof s_notice, "%s", text);
    s_notice_frames = PRESENTATION_NOTICE_FRAMES;
    return 1;
}
