// The configuration dialog shown before the window: its template (controls, texts in
// code page 1250, positions in dialog units), the mapping between the settings and the
// controls' states, the layout scale, the form a backend shows (platform/dialogs.h),
// and the step of start-up that shows it.
#pragma once
#include <cstdint>

#include "base/settings.h"
#include "platform/dialogs.h"

enum ConfigControlKind {
    CONFIG_DEFAULT_BUTTON = DIALOG_DEFAULT_BUTTON,   // push button pressed by Return
    CONFIG_BUTTON = DIALOG_BUTTON,
    CONFIG_RADIO = DIALOG_RADIO,
    CONFIG_GROUP_BOX = DIALOG_GROUP_BOX,
    CONFIG_EDIT = DIALOG_NUMBER,                     // digits only, with a border
    CONFIG_STATIC = DIALOG_STATIC,
    CONFIG_CREDIT = DIALOG_CREDIT,                   // static text, sunken, with a border
};

// Ids of the controls the code acts on.
enum {
    CONFIG_ID_SAVE_RUN = 126,
    CONFIG_ID_RUN = 127,
    CONFIG_ID_QUIT = 128,
    CONFIG_ID_SLEEP = 131,
};

// How the dialog ended: one of the three button ids, or the caption's close box.
enum { CONFIG_CLOSED = DIALOG_CLOSED };

struct ConfigControl {
    int id;
    int kind;
    const char* text;            // code page 1250
    int x, y, w, h;              // dialog units
    int group;                   // 1: a radio button that starts a new group
    int hidden;                  // 1: exists but is not shown
    int32_t Settings::*setting;  // radio: the setting it chooses, else none
    int value;                   // radio: the value it stands for
};

enum { CONFIG_CONTROL_COUNT = DIALOG_CONFIG_CONTROLS, CONFIG_SLEEP_TEXT_SIZE = DIALOG_NUMBER_TEXT_SIZE };

// Template 110: caption, position and size in dialog units, and its controls in
// template order.
extern const char* const CONFIG_TITLE;
enum { CONFIG_DIALOG_X = 61, CONFIG_DIALOG_Y = 20, CONFIG_DIALOG_W = 227, CONFIG_DIALOG_H = 144 };
extern const ConfigControl CONFIG_CONTROLS[CONFIG_CONTROL_COUNT];

// What the controls hold is a ConfigDialogState (platform/dialogs.h): the check state
// of every radio button by index in CONFIG_CONTROLS, and the number field's text.

// Opening the dialog: checks, per group, the button whose value equals the setting
// (none when no button has it) and formats `sleep` with "%d" into the number field.
void config_state_from_settings(const Settings& settings, ConfigDialogState* state);
// "Zapisz ustawienia i uruchom": each group with a checked button sets its setting to
// that button's value (a group with none leaves it), and `sleep` becomes the decimal
// conversion of the number field (empty gives 0).
void config_settings_from_state(const ConfigDialogState& state, Settings* settings);
// Index in CONFIG_CONTROLS of the first control with `id` (the one messages by id
// reach), or -1.
int config_control_index(int id);

// Pixels per dialog unit as Windows computes them (dialog_pixels_x and _y).
typedef DialogScale ConfigScale;
int config_pixels_x(const ConfigScale& scale, int units);
int config_pixels_y(const ConfigScale& scale, int units);

// Measures a cp1250 text in the dialog's font, in pixels.
typedef DialogTextWidth ConfigTextWidth;
// Room a control of `kind` needs around its text in pixels (radio circle, button
// border, group box indent); `indicator` is the radio circle with its gap.
int config_text_margin(int kind, int indicator);
// Widest line of a text that may hold line feeds, measured with `width`.
int config_text_lines_width(const char* text, ConfigTextWidth width, void* context);
// Index of the first shown control whose text does not fit its box at `scale`, or -1.
int config_first_overflow(const ConfigScale& scale, ConfigTextWidth width, void* context,
                          int indicator, int line_height);
// The scale for a font: starts from (average width, line height) and widens the x
// base until every shown control's text fits.
ConfigScale config_dialog_scale(int average_width, int line_height, ConfigTextWidth width,
                                void* context, int indicator);

// 1 when control `index` can take part: shown and inside the dialog's visible area.
int dialog_config_control_reachable(int index);
// The form a backend shows, laid out in the backend's dialog font (the display must be
// open): every control in pixels, with its group, whether it is shown and whether it
// can take the focus.
void config_dialog_form(DialogConfigForm* form);
// Index of the first shown control whose text does not fit it in the backend's dialog
// font, or -1 when every text fits (or there is no display).
int dialog_config_first_overflow();

// Start-up's dialog step: loads the settings from g_settings_store, shows the dialog
// and acts on its end: "Zapisz ustawienia i uruchom" saves and returns, "Uruchom"
// returns with the settings as loaded, "Koniec" and the close box end the process with
// status 0. With no display the settings are loaded as "Uruchom" would and it returns.
void config_dialog_show();
