// The search dialog's window in FLTK: template 100 laid out in pixels, texts in
// UTF-8, modeless beside the viewer's window and pumped from its loop. What the
// controls do lives in search/search.h.
#pragma once
#include <string>
#include <vector>

struct SearchOptions;

// Control ids of the template.
enum {
    SEARCH_ID_HEADER = 0,
    SEARCH_ID_FIND = 1,     // "Szukaj", the default button
    SEARCH_ID_CLOSE = 2,    // "Zamknij"
    SEARCH_ID_TEXT = 101,
    SEARCH_ID_LIST = 102,
    SEARCH_ID_AUTHORS = 103,
    SEARCH_ID_ALL = 104,
    SEARCH_ID_WHOLE = 105,
};

// Creates and shows the dialog centred on the screen with the boxes set from options,
// the list filled with the remembered results and the keyboard focus in the edit box;
// an open dialog is only raised. Returns 1, or 0 when there is no display.
int dialog_search_show(const SearchOptions* options);
// 1 while the dialog is shown.
int dialog_search_shown();
// Handles the dialog's waiting events and returns at once.
void dialog_search_pump();
// Hides the dialog; its window is released on the next pump.
void dialog_search_hide();

// Test hooks, acting on the open dialog through FLTK's own dispatch; each returns 0
// when no dialog is open.
// Replaces the edit box's text (cp1250).
int dialog_search_set_text(const char* text);
// A left click at the centre of the control with this id.
int dialog_search_click(int id);
// A key to the focused control: '\x1b' (Escape), '\r' (Return) or '\t' (Tab).
int dialog_search_key(char key);
// A click on list row `row` (from 0); `double_click` 1 makes it the second of a pair.
int dialog_search_click_row(int row, int double_click);
// The list's lines (cp1250) and the boxes' states as shown now.
int dialog_search_lines(std::vector<std::string>* lines);
int dialog_search_boxes(SearchOptions* options);
// The id of the control with the keyboard focus, or -1.
int dialog_search_focus();
// The dialog's picture as 24-bit RGB rows, top first.
int dialog_search_capture(std::vector<unsigned char>* rgb, int* width, int* height);
