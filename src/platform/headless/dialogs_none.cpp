// The configuration and search dialogs in a program that shows none (quorle-tool):
// both answer as they do without a display.
#include "platform/dialog_fltk.h"
#include "platform/search_dialog_fltk.h"

int dialog_config_run(ConfigDialogState*) { return DIALOG_UNAVAILABLE; }
int dialog_search_show(const SearchOptions*) { return 0; }
int dialog_search_shown() { return 0; }
void dialog_search_pump() {}
void dialog_search_hide() {}
