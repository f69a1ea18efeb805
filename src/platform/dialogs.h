// The viewer's two dialog windows as a backend shows them: the modal configuration
// dialog (template 110) before the main window opens, and the modeless search dialog
// (template 100) beside it. The program lays each out from its template in pixels, by
// the backend's font, and keeps what the controls mean (shell/config_dialog.h,
// search/search.h); a backend builds the controls, runs them and hands back what the
// reader did. Texts are code page 1250.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// --- The font and the dialog units -------------------------------------------------

// The dialogs' text: 11 pixels high (an 8-point font on a 96 dpi screen). A radio
// circle or check box with the gap before its text takes DIALOG_INDICATOR pixels.
enum { DIALOG_FONT_SIZE = 11, DIALOG_INDICATOR = DIALOG_FONT_SIZE + 6 };

// Pixels per dialog unit as Windows computes them: x = units * base_x / 4, y = units *
// base_y / 8 (base_x the font's average character width, base_y its height).
struct DialogScale {
    int base_x, base_y;
};
int dialog_pixels_x(const DialogScale& scale, int units);
int dialog_pixels_y(const DialogScale& scale, int units);
// Measures a cp1250 text in the dialogs' font, in pixels.
typedef int (*DialogTextWidth)(const char* text, void* context);

// Opens the window system for a dialog. Returns 1, or 0 when there is no display
// (nothing is opened then). The two measures below need it open.
int dialog_display_open();
// Width in pixels of a cp1250 text in the dialogs' font.
int dialog_text_width(const char* text_cp1250);
// The font's average character width as Windows computes it for dialog units, and
// its line height, in pixels.
void dialog_font_metrics(int* average_width, int* line_height);

// --- The configuration dialog ------------------------------------------------------

enum DialogControlKind {
    DIALOG_DEFAULT_BUTTON,   // push button pressed by Return
    DIALOG_BUTTON,
    DIALOG_RADIO,
    DIALOG_GROUP_BOX,
    DIALOG_NUMBER,           // edit field for digits only, with a border
    DIALOG_STATIC,
    DIALOG_CREDIT,           // static text, sunken, with a border
};

enum { DIALOG_CONFIG_CONTROLS = 35, DIALOG_NUMBER_TEXT_SIZE = 128 };

// One control as shown, in pixels relative to the dialog.
struct DialogControl {
    int id;
    int kind;            // DialogControlKind
    const char* text;    // the label; a number field's first text is in the state
    int x, y, w, h;
    int group;           // radio: index of the first button of its group
    int shown;           // 0: the control exists but is hidden
    int reachable;       // 1: it can take the keyboard focus
};

struct DialogConfigForm {
    const char* title;
    int x, y, width, height;   // where the dialog opens and its size, in pixels
    DialogControl controls[DIALOG_CONFIG_CONTROLS];
};

// What the controls hold: the check state of every radio button (by control index;
// other controls stay 0) and the number field's text.
struct ConfigDialogState {
    uint8_t checked[DIALOG_CONFIG_CONTROLS];
    char sleep_text[DIALOG_NUMBER_TEXT_SIZE];
};

// How the dialog ended besides a push button's id: the caption's close box (or a
// termination signal), or no display to show it on.
enum { DIALOG_CLOSED = 0, DIALOG_UNAVAILABLE = -1 };

// Shows the dialog modally with its controls set from state, the keyboard focus on
// the first control, and waits until it ends. Returns the id of the push button that
// ended it, DIALOG_CLOSED, or DIALOG_UNAVAILABLE when there is no display. On a
// button's end state holds the controls as the reader left them.
int dialog_config_run(const DialogConfigForm* form, ConfigDialogState* state);

// Test hooks. A driver is called once, inside the dialog's loop, shortly after the
// dialog is shown; the functions below act on the open dialog through the window
// system's own dispatch, as the reader's input would, and return 0 (-1 for the focus)
// when none is open or the backend cannot drive its dialog from here.
typedef void (*DialogDriver)(void* data);
void dialog_config_set_driver(DialogDriver driver, void* data);
// A left click at the centre of control `index`.
int dialog_config_click(int index);
// A key: one of the characters '\x1b' (Escape), '\r' (Return), '\t' (Tab), '\b'
// (BackSpace), '\x7f' (Delete), or a printable character typed as text.
int dialog_config_key(char key);
// Index of the control that has the keyboard focus, or -1.
int dialog_config_focus();
// The caption's close box.
int dialog_config_close_box();
// The controls' states as shown now.
int dialog_config_read(ConfigDialogState* state);
// The rectangle of control `index` in pixels, relative to the dialog.
int dialog_config_control_box(int index, int* x, int* y, int* w, int* h);
// The dialog's picture as 24-bit RGB rows, top first.
int dialog_config_capture(std::vector<unsigned char>* rgb, int* width, int* height);
// The dialog's size in pixels.
int dialog_config_size(int* width, int* height);

// --- The search dialog -------------------------------------------------------------

// Control ids of the template.
enum {
    SEARCH_ID_HEADER = 0,
    SEARCH_ID_FIND = 1,     // "Szukaj", the default button
    SEARCH_ID_CLOSE = 2,    // "Zamknij"
    SEARCH_ID_TEXT = 101,
    SEARCH_ID_LIST = 102,
    SEARCH_ID_AUTHORS = 103,
    SEARCH_ID_ALL = 104,
    SEARCH_ID_WHOLE = 105,  // three states: unchecked, checked, indeterminate
};

enum { DIALOG_SEARCH_CONTROLS = 8 };

struct DialogSearchControl {
    int id;              // SEARCH_ID_
    const char* text;
    int x, y, w, h;      // pixels, relative to the dialog
};

// The dialog as it opens: its controls, the edit box's limit, the boxes' states (0
// unchecked, 1 checked, 2 indeterminate) and the list's lines.
struct DialogSearchForm {
    int width, height;
    DialogSearchControl controls[DIALOG_SEARCH_CONTROLS];
    int text_max;
    int bta, btb, btc;
    const char* const* lines;
    int line_count;
};

// What the reader did: FIND ("Szukaj", Return in the edit box) with the edit box's
// text; CHOOSE a row of the list (Return on it or "Szukaj" while the list has the
// focus, a double click); CLOSE (Escape and "Zamknij" save the options, the window
// manager's close does not); BOXES, one of the three boxes changed.
enum DialogSearchCommandKind {
    DIALOG_SEARCH_FIND = 1,
    DIALOG_SEARCH_CHOOSE,
    DIALOG_SEARCH_CLOSE,
    DIALOG_SEARCH_BOXES,
};

struct DialogSearchCommand {
    int kind;
    int bta, btb, btc;   // the boxes as shown when the reader acted
    const char* text;    // FIND: the edit box's text
    int row;             // CHOOSE: the selected row from 0, -1 for none
    int second;          // CHOOSE: 1 for a double click; CLOSE: 1 to save the options
};
// Called by the backend for every command, from the dialog's own events or from
// dialog_search_pump; it may hide the dialog.
typedef void (*DialogSearchHandler)(const DialogSearchCommand* command);

// Creates and shows the dialog from form, centred, with the keyboard focus in the edit
// box; an open dialog is only raised. Returns 1, or 0 when there is no display.
int dialog_search_show(const DialogSearchForm* form, DialogSearchHandler handler);
// 1 while the dialog is shown.
int dialog_search_shown();
// Handles the dialog's waiting events and returns.
void dialog_search_pump();
// Hides the dialog; its window is released on the next pump.
void dialog_search_hide();
// The boxes' states as the program settled them.
void dialog_search_set_boxes(int bta, int btb, int btc);
// Replaces the list's lines (none: an empty list, shown at once).
void dialog_search_set_lines(const char* const* lines, int count);

// Test hooks, acting on the open dialog through the window system's own dispatch;
// each returns 0 (-1 for the focus) when no dialog is open or the backend cannot
// drive its dialog from here.
// Replaces the edit box's text.
int dialog_search_set_text(const char* text);
// A left click at the centre of the control with this id.
int dialog_search_click(int id);
// A key to the focused control: '\x1b' (Escape), '\r' (Return) or '\t' (Tab).
int dialog_search_key(char key);
// A click on list row `row` (from 0); `double_click` 1 makes it the second of a pair.
int dialog_search_click_row(int row, int double_click);
// The list's lines and the boxes' states as shown now.
int dialog_search_lines(std::vector<std::string>* lines);
int dialog_search_read_boxes(int* bta, int* btb, int* btc);
// The id of the control with the keyboard focus, or -1.
int dialog_search_focus();
// The dialog's picture as 24-bit RGB rows, top first.
int dialog_search_capture(std::vector<unsigned char>* rgb, int* width, int* height);

// --- Choosing a magazine ------------------------------------------------------------

// The window system's own file chooser, modal, for the magazine to open: it starts in
// `folder` and offers archives (*.res) and all files. Returns 1 with the chosen file
// in *path, DIALOG_CLOSED when the reader cancels, DIALOG_UNAVAILABLE when there is no
// display.
int dialog_choose_magazine(const char* title, const char* folder, std::string* path);

// Test hooks, as the configuration dialog's: the driver is called once, inside the
// chooser's loop, shortly after it is shown. A chooser with a driver is FLTK's own
// (the desktop's may run a loop of its own that nothing here can reach). The calls
// below return 0 when no chooser is open or the backend cannot drive it.
void dialog_choose_set_driver(DialogDriver driver, void* data);
// The file name field as the chooser opened (the folder it starts in, ending in '/').
int dialog_choose_field(std::string* text);
// Writes `path` into the file name field and presses OK; none presses Cancel.
int dialog_choose_answer(const char* path);
