// What the viewer's window procedure does above the viewer: the frame, the active
// flag of the application record, the export (F2) and the search dialog (F7).
#include <cstdio>

#include "export/export.h"
#include "search/search.h"
#include "shell/app.h"
#include "viewer/input.h"
#include "viewer/navigation.h"

static void set_active(int active) { g_app.active = active; }

// The reader sees nothing of a failed export on screen; a terminal learns why.
static void export_page() {
    if (!export_document(nav_document())) std::fprintf(stderr, "quorle: export: %s\n", export_failure());
}

void app_install_viewer_actions() {
    static const ViewerActions actions = {frame_tick, set_active, export_page, search_dialog_open};
    viewer_set_actions(&actions);
}
