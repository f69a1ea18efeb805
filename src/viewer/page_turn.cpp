// The page-turn effect: the two snapshots taken through page presentation's capture
// target, and the 32 squeezing steps that replace page presentation while it runs.
#include "viewer/page_turn.h"

#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "sprites/blit.h"
#include "sprites/sprite.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

PageTurn g_page_turn;

void page_turn_reset() { g_page_turn = PageTurn{0, PAGE_TURN_FORWARD, 0}; }

int page_turn_running() { return g_page_turn.running; }

// Makes whichever snapshot picture is missing, viewport-sized and transparent.
static void make_pictures(Display* d) {
    int w = d->viewport_width, h = d->viewport_height;
    if (!g_surfaces.snapshot2) g_surfaces.snapshot2 = sprite_add_surface(d, "snapshot2", 0, 0, w, h, 1, 102, nullptr);
    if (!g_surfaces.snapshot) g_surfaces.snapshot = sprite_add_surface(d, "snapshot", 0, 0, w, h, 1, 102, nullptr);
}

// Draws the current view into `picture` as page presentation draws it on the screen,
// but at (0, 0) and without the title. The hover query is held off meanwhile: its
// pointer position means nothing in the picture's coordinates, and a link found there
// would be opened by the next click though the pointer is not over it.
static int capture(Sprite* picture) {
    Display* d = g_viewer.display;
    Document* doc = nav_document();
    if (!d || !doc || !picture) return 0;
    int x = d->viewport_x, y = d->viewport_y;
    Rect rect = d->viewport_rect;
    d->viewport_x = d->viewport_y = 0;
    d->viewport_rect = Rect{0, 0, d->viewport_width, d->viewport_height};
    int hover_frame = g_view.hover_frame;
    g_view.hover_frame = 1;
    presentation_set_capture(picture);
    present_page();
    g_view.hover_frame = hover_frame;
    g_view.hover_link = -1;
    d->viewport_rect = rect;
    d->viewport_x = x;
    d->viewport_y = y;
    doc_set_geometry(doc, 0, 0, x, y, d->viewport_width, d->viewport_height);
    presentation_set_capture(nullptr);
    display_set_target(d, nullptr);
    g_page_turn.level = 0;
    return 1;
}

int snapshot_before() {
    Display* d = g_viewer.display;
    if (!d || !nav_document()) return 0;
    make_pictures(d);
    display_clear_sprite(g_surfaces.snapshot);
    display_clear_sprite(g_surfaces.snapshot2);
    return capture(g_surfaces.snapshot);
}

int snapshot_after() {
    Display* d = g_viewer.display;
    if (!d || !nav_document()) return 0;
    make_pictures(d);
    if (!capture(g_surfaces.snapshot2)) return 0;
    g_page_turn.running = 1;
    return 1;
}

static void finish() {
    presentation_set_capture(nullptr);
    g_page_turn.level = 0;
    g_page_turn.running = 0;
}

void page_turn_step() {
    Display* d = g_viewer.display;
    // Without its pictures there is nothing to squeeze: the new view shows at once.
    if (!d || !g_surfaces.snapshot || !g_surfaces.snapshot2) return finish();
    display_set_target(d, nullptr);
    int x = d->viewport_x, y = d->viewport_y, level = g_page_turn.level;
    if (g_page_turn.direction == PAGE_TURN_FORWARD) {
        blit_squeeze_right(g_surfaces.snapshot, x, y, 0, level);
        blit_squeeze_left(g_surfaces.snapshot2, x, y, 0, 256 - level);
    } else {
        blit_squeeze_left(g_surfaces.snapshot, x, y, 0, level);
        blit_squeeze_right(g_surfaces.snapshot2, x, y, 0, 256 - level);
    }
    g_page_turn.level += 8;
    if (g_page_turn.level > 254) finish();
}
