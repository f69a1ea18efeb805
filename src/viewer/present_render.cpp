// Rendering a document's elements: pages and bands into the work surfaces, the
// animations and STAY regions live into the frame.
#include "base/settings.h"
#include "display/display.h"
#include "display/surface.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "sprites/blit.h"
#include "sprites/font.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "viewer/navigation.h"
#include "viewer/presentation_internal.h"

static int is_animation(const Sprite* picture) { return picture && picture->kind == SPRITE_ANIMATION; }

// The visited colour is used only with the history on and for a link already read.
static Sprite* element_font(const Element* e) {
    if (g_settings.history && e->is_link == 1 && e->visited_font && history_contains(e->link_target))
        return e->visited_font;
    return e->font;
}

static Rect view_rect(const Document* doc) {
    return Rect{doc->view_x, doc->view_y, doc->view_x + doc->view_width, doc->view_y + doc->view_height};
}

void draw_element(Document* doc, Element* e, int x, int y) {
    Rect clip = view_rect(doc);
    if (e->kind == ELEMENT_TEXT) {
        Sprite* font = element_font(e);
        // The layout's own runs (a rule's '_', a leader's dots) draw with the 106 glyphs.
        if (font && e->text && e->form == FORM_GENERATED) text_draw_base(font, e->text, x, y, &clip);
        else if (font && e->text) text_draw(font, e->text, x, y, &clip);
    } else if (e->picture && !is_animation(e->picture)) {
        blit_frame(e->picture, x, y, 0, &clip);
    }
}

// The elements of page p: from its first element up to the next page's first.
static Element* page_start(Document* doc, int p) {
    if (p < 0 || (unsigned)p >= doc->page_count || !doc->page_first) return nullptr;
    return doc->page_first[p];
}

// Walks page p and draws its elements in view: the text and still pictures, or
// (with `animations` 1) only the animations, each stepped once.
static void walk_page(Document* doc, int p, int ox, int animations) {
    Element* first = page_start(doc, p);
    if (!first) return;
    Element* end = doc->page_first[p + 1];
    for (Element* e = first; e && e != end; e = e->next) {
        if (e->y == LAYOUT_UNPLACED_Y) continue;  // would end the walk early
        int ex = e->x + doc->view_x + doc->origin_x + ox;
        if (!(ex < doc->view_x + doc->view_width && doc->view_x < ex + e->width)) continue;
        int ey = e->stay == 1 ? e->y : e->y - doc->page_top[p];
        if (ey > doc->view_height) break;
        if (ey + e->height <= 0) continue;
        int y = ey + doc->view_y + doc->origin_y;
        if (!animations) {
            draw_element(doc, e, ex, y);
        } else if (e->kind != ELEMENT_TEXT && is_animation(e->picture)) {
            Rect clip = view_rect(doc);
            blit_frame(e->picture, ex, y, e->picture->current_frame, &clip);
            animation_tick(e->picture);
        }
    }
}

void render_page(Document* doc, int p, int ox) { walk_page(doc, p, ox, 0); }
void animate_page(Document* doc, int p, int ox) { walk_page(doc, p, ox, 1); }

void render_band(Document* doc, int offset) {
    for (Element* e = doc->first; e; e = e->next) {
        if (e->stay == 1) continue;
        int ey = e->y - offset;
        if (ey + e->height <= 0 || ey >= doc->view_height) continue;
        draw_element(doc, e, e->x + doc->view_x + doc->origin_x, ey + doc->view_y + doc->origin_y);
    }
}

// STAY regions stand still; other animations keep running even out of view.
void draw_live_layer(Document* doc, int y) {
    Rect clip = view_rect(doc);
    for (Element* e = doc->first; e; e = e->next) {
        int x = e->x + doc->view_x + doc->origin_x;
        if (e->stay == 1) {
            if (e->y + e->height <= 0 || e->y >= doc->view_height) continue;
            int sy = e->y + doc->view_y + doc->origin_y;
            if (e->kind != ELEMENT_TEXT && is_animation(e->picture)) {
                blit_frame(e->picture, x, sy, e->picture->current_frame, &clip);
                animation_tick(e->picture);
            } else {
                draw_element(doc, e, x, sy);
            }
        } else if (e->kind == ELEMENT_TAG && is_animation(e->picture)) {
            int ey = e->y - y;
            if (ey + e->height > 0 && ey < doc->view_height)
                blit_frame(e->picture, x, ey + doc->view_y + doc->origin_y, e->picture->current_frame, &clip);
            animation_tick(e->picture);
        }
    }
}
