// The configuration and search dialogs and the file chooser in a program that shows
// none (quorle-tool): there is never a display for them, so each answers as it does
// without one (the viewer then starts with the stored settings), and no dialog is
// ever open for the test hooks.
#include "platform/dialogs.h"

int dialog_display_open() { return 0; }
int dialog_text_width(const char*) { return 0; }
void dialog_font_metrics(int* average_width, int* line_height) {
    *average_width = 0;
    *line_height = 0;
}

int dialog_config_run(const DialogConfigForm*, ConfigDialogState*) { return DIALOG_UNAVAILABLE; }
void dialog_config_set_driver(DialogDriver, void*) {}
int dialog_config_click(int) { return 0; }
int dialog_config_key(char) { return 0; }
int dialog_config_focus() { return -1; }
int dialog_config_close_box() { return 0; }
int dialog_config_read(ConfigDialogState*) { return 0; }
int dialog_config_control_box(int, int*, int*, int*, int*) { return 0; }
int dialog_config_capture(std::vector<unsigned char>*, int*, int*) { return 0; }
int dialog_config_size(int*, int*) { return 0; }

int dialog_search_show(const DialogSearchForm*, DialogSearchHandler) { return 0; }
int dialog_search_shown() { return 0; }
void dialog_search_pump() {}
void dialog_search_hide() {}
void dialog_search_set_boxes(int, int, int) {}
void dialog_search_set_lines(const char* const*, int) {}
int dialog_search_set_text(const char*) { return 0; }
int dialog_search_click(int) { return 0; }
int dialog_search_key(char) { return 0; }
int dialog_search_click_row(int, int) { return 0; }
int dialog_search_lines(std::vector<std::string>*) { return 0; }
int dialog_search_read_boxes(int*, int*, int*) { return 0; }
int dialog_search_focus() { return -1; }
int dialog_search_capture(std::vector<unsigned char>*, int*, int*) { return 0; }

int dialog_choose_magazine(const char*, const char*, std::string*) { return DIALOG_UNAVAILABLE; }
void dialog_choose_set_driver(DialogDriver, void*) {}
int dialog_choose_field(std::string*) { return 0; }
int dialog_choose_answer(const char*) { return 0; }
