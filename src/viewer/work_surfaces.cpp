// The work surfaces, as start-up and a still of a view both need them.
#include "viewer/work_surfaces.h"

#include "base/log.h"
#include "display/display.h"
#include "skin/skin.h"
#include "sprites/sprite.h"
#include "viewer/presentation.h"

WorkSurfaces g_surfaces;

void viewer_make_work_surfaces(Display* d, int snapshots) {
    if (!d) return;
    // A viewport the skin left unusable would fail the first surface anyway (or give
    // places outside 32 bits): the run ends there, saying why on standard error.
    char why[160];
    if (!skin_display_viewport_usable(d, why, sizeof why)) fatal_error_why(d, "Error while creating surface - [buf01]", why);
    int w = d->viewport_width, h = d->viewport_height;
    g_surfaces.page_bar = sprite_find(d, "page");
    g_surfaces.buf01 = sprite_add_surface(d, "buf01", 0, 0, w, h, 1, 102, nullptr);
    g_surfaces.buf02 = sprite_add_surface(d, "buf02", 0, 0, w, h, 1, 102, nullptr);
    presentation_init(g_surfaces.buf01, g_surfaces.buf02);
    d->background = sprite_find(d, "tlo0");
    if (snapshots) {
        g_surfaces.snapshot2 = sprite_add_surface(d, "snapshot2", 0, 0, w, h, 1, 102, nullptr);
        g_surfaces.snapshot = sprite_add_surface(d, "snapshot", 0, 0, w, h, 1, 102, nullptr);
    }
}
