// The search dialog's life: opening from F7 with the stored options, the search and
// result commands its window passes on, and closing with or without saving.
#include "base/settings.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "search/search.h"
#include "viewer/navigation.h"

int g_search_open = 0;

void search_dialog_open() {
    // A second F7 raises the open dialog instead of making another one.
    if (g_search_open && dialog_search_shown()) {
        search_dialog_show_window();
        return;
    }
    search_options_load(&g_search_options);
    // The boxes are shown consistent from the start, not only after the first click.
    search_options_settle(&g_search_options);
    if (!search_dialog_show_window()) return;
    // The viewer may have hidden the system pointer for its own; the dialog needs it.
    if (g_settings.cursor == 1) window_show_pointer(1);
    g_search_open = 1;
}

void search_dialog_pump() {
    if (g_search_open) dialog_search_pump();
}

void search_dialog_find(const char* text) { search_run(text, &g_search_options, &g_search_results); }

void search_dialog_close(int save) {
    if (save) search_options_save(&g_search_options);
    if (g_settings.cursor == 1) window_show_pointer(0);
    g_search_open = 0;
    dialog_search_hide();
}

int search_dialog_choose(int index, int save_first) {
    if (index < 0 || index >= g_search_results.count) return 0;
    if (save_first) search_options_save(&g_search_options);
    open_link(g_search_results.files[index], 1);
    if (!save_first) search_options_save(&g_search_options);
    search_dialog_close(0);
    return 1;
}
