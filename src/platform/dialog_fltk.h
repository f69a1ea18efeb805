// The configuration dialog's window in FLTK: template 110 laid out in pixels, texts in
// UTF-8, run modally. The logic it shows lives in shell/config_dialog.h.
#pragma once
#include <vector>

struct ConfigDialogState;

// dialog_config_run's answer when no display can be opened.
enum { DIALOG_UNAVAILABLE = -1 };

// Shows the dialog with its controls set from state and waits until it ends. Returns
// the id of the push button that ended it (126, 127 or 128), CONFIG_CLOSED for the
// caption's close box, or DIALOG_UNAVAILABLE when there is no display (DISPLAY unset).
// On a button's end state holds the controls as the reader left them.
int dialog_config_run(ConfigDialogState* state);

// Test hooks. A driver is called once, inside the dialog's loop, shortly after the
// dialog is shown; the functions below act on the open dialog and return 0 when none
// is open. Events go through FLTK's own dispatch, as the reader's would.
typedef void (*DialogDriver)(void* data);
void dialog_config_set_driver(DialogDriver driver, void* data);
// A left click at the centre of control `index` (in CONFIG_CONTROLS).
int dialog_config_click(int index);
// A key: one of the characters '\x1b' (Escape), '\r' (Return), '\t' (Tab), '\b'
// (BackSpace), '\x7f' (Delete), or a printable character typed as text.
int dialog_config_key(char key);
// Index of the control that has the keyboard focus, or -1.
int dialog_config_focus();
// Index of the first shown control whose text does not fit it in the dialog's real
// font, or -1 when every text fits.
int dialog_config_first_overflow();
// The caption's close box.
int dialog_config_close_box();
// The controls' states as shown now.
int dialog_config_read(ConfigDialogState* state);
// The rectangle of control `index` in pixels, relative to the dialog; 0 for no widget.
int dialog_config_control_box(int index, int* x, int* y, int* w, int* h);
// 1 when the control can take part: shown and inside the dialog's visible area.
int dialog_config_control_reachable(int index);
// The dialog's picture as 24-bit RGB rows, top first.
int dialog_config_capture(std::vector<unsigned char>* rgb, int* width, int* height);
// The dialog's size in pixels.
int dialog_config_size(int* width, int* height);
