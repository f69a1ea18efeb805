// One frame of an article, composed as the frame tick composes it, for the tool's
// render command.
#include "viewer/still_view.h"

#include <cstdio>

#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "skin/skin.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

namespace {

int refuse(char* error, size_t size, const char* text, const char* name) {
    std::snprintf(error, size, text, name);
    return 0;
}

// Settings for a picture that depends on nothing but the archive and the request.
void quiet_settings(const StillView* view) {
    g_settings = SETTINGS_DEFAULTS;
    g_settings.panel = view->panel;
    g_settings.format = view->columns == 2 ? 1 : 0;
    g_settings.music = g_settings.pagefx = g_settings.covers = g_settings.history = g_settings.cursor = 0;
}

// The skin must be there and load: a picture or viewport it cannot use would end the
// process through the fatal path.
int check_skin(const char* skin, char* error, size_t size) {
    VFile* file = vfile_open(skin);
    vfile_close(file);
    if (!file) return refuse(error, size, "no skin '%s' in the magazine", skin);
    char why[768];
    if (skin_find_problem(skin, g_viewer.display, why, sizeof why)) return 1;
    std::snprintf(error, size, "the skin '%s' cannot be loaded: %s", skin, why);
    return 0;
}

// The article must be there, and every font and picture it needs must load on the
// display that now holds the skin (an article may show the skin's pictures).
int check_article(const StillView* view, char* error, size_t size) {
    char name[1024];
    std::snprintf(name, sizeof name, "%s", view->name);
    for (char* p = name; *p; p++)
        if (*p == '#') *p = 0;
    Document* doc = doc_load(name);
    if (!doc) return refuse(error, size, "no article '%s' in the magazine", name);
    char missing[1024], why[512];
    int lacks = doc_find_unusable_file(g_viewer.display, doc, missing, sizeof missing, why, sizeof why);
    doc_free(doc);
    if (!lacks) return 1;
    std::snprintf(error, size, "'%s' needs '%s': %s", name, missing, why);
    return 0;
}

// Puts the shown entry at the asked page or height. 1, or 0 when there is no such page.
int place_view(const StillView* view, char* error, size_t size) {
    NavEntry* entry = nav_current();
    Document* doc = nav_document();
    Display* d = g_viewer.display;
    if (!entry || !doc) return refuse(error, size, "the article '%s' could not be shown", view->name);
    if (doc->paged) {
        if (view->y >= 0) return refuse(error, size, "'%s' is shown in two columns: give --page, not --y", view->name);
        if (view->page >= (int)doc->page_count) {
            char pages[32];
            std::snprintf(pages, sizeof pages, "%u", doc->page_count);
            return refuse(error, size, "the article has %s pages (from 0)", pages);
        }
        if (view->page >= 0) entry->x_offset = nav_offset((int64_t)view->page * (d->viewport_width / 2));
    } else if (view->page >= 0) {
        entry->y_offset = nav_offset((int64_t)view->page * d->viewport_height);
    } else if (view->y >= 0) {
        entry->y_offset = view->y;
    }
    return 1;
}

}  // namespace

int still_view_draw(const StillView* view, char* error, size_t error_size) {
    Display* d = g_viewer.display;
    if (!d || !view || !view->name) return refuse(error, error_size, "%s", "nothing to draw");
    quiet_settings(view);
    const char* skin = view->panel == 1 ? "panel1.sdl" : "panel.sdl";
    if (!check_skin(skin, error, error_size)) return 0;
    load_skin(d, skin);
    display_set_target(d, nullptr);
    display_clear_target(d);
    viewer_make_work_surfaces(d, 0);
    if (!check_article(view, error, error_size)) return 0;
    viewer_state_reset();
    reset_nav_positions();
    g_view.hover_link = -1;
    g_pointer.x = g_pointer.y = -1;
    g_pointer.mouse_mode = 1;
    open_link(view->name, 1);
    if (!place_view(view, error, error_size)) return 0;
    reset_page_state();
    // The page sets the progress bar that the panel draws: the second frame shows
    // both as the viewer shows them once it has settled.
    for (int frame = 0; frame < 2; frame++) {
        panel_refresh(d);
        present_page();
    }
    display_present(d);
    return 1;
}

void still_view_end() {
    if (NavEntry* top = nav_current()) {
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();
}
