// The configuration dialog's template and logic: settings to control states and back,
// and the dialog-unit scale. Its form for a backend is config_dialog_window.cpp.
#include "shell/config_dialog.h"

#include <cstdio>
#include <cstring>

const char* const CONFIG_TITLE = "Konfiguracja - Quorle #2";

// NONE leaves the setting pointer and value empty for every control that is not a radio button, so
// the two mappings below, which match on that pointer, never touch them.
#define NONE nullptr, 0
// A radio row with group 1 starts its setting's buttons; hidden rows still take part in the
// settings mapping, but config_first_overflow skips them.
const ConfigControl CONFIG_CONTROLS[CONFIG_CONTROL_COUNT] = {
    {126, CONFIG_DEFAULT_BUTTON, "Zapisz ustawienia i uruchom", 47, 127, 101, 14, 0, 0, NONE},
    {127, CONFIG_BUTTON, "Uruchom", 4, 127, 40, 14, 0, 0, NONE},
    {128, CONFIG_BUTTON, "Koniec", 184, 127, 40, 14, 0, 0, NONE},
    {111, CONFIG_RADIO, "w oknie", 93, 13, 44, 10, 1, 0, &Settings::mode, 0},
    {112, CONFIG_RADIO, "8-bit", 146, 141, 38, 10, 0, 1, &Settings::mode, 1},
    {113, CONFIG_RADIO, "16-bit", 93, 23, 41, 10, 0, 0, &Settings::mode, 2},
    {114, CONFIG_RADIO, "32-bit", 93, 34, 43, 10, 0, 0, &Settings::mode, 3},
    {105, CONFIG_GROUP_BOX, "Tryb ekranu:", 89, 2, 53, 47, 0, 0, NONE},
    {116, CONFIG_RADIO, "cisza", 99, 70, 39, 10, 1, 0, &Settings::music, 0},
    {117, CONFIG_RADIO, "kiepska", 99, 80, 39, 10, 0, 0, &Settings::music, 1},
    {118, CONFIG_RADIO, "dobra", 99, 90, 39, 10, 0, 0, &Settings::music, 2},
    {119, CONFIG_RADIO, "doskona\xB3" "a", 99, 100, 49, 10, 0, 0, &Settings::music, 3},
    {110, CONFIG_GROUP_BOX, "Jako\x9C\xE6 d\x9Fwi\xEAku:", 93, 60, 67, 56, 0, 0, NONE},
    {121, CONFIG_RADIO, "1", 83, 157, 49, 10, 1, 0, &Settings::panel, 0},
    {122, CONFIG_RADIO, "2", 89, 165, 39, 10, 0, 0, &Settings::panel, 1},
    {113, CONFIG_GROUP_BOX, "panel", 83, 146, 81, 32, 0, 1, NONE},
    {124, CONFIG_RADIO, "1 kolumna", 8, 34, 47, 10, 1, 0, &Settings::format, 0},
    {125, CONFIG_RADIO, "2 kolumny", 8, 44, 51, 10, 0, 0, &Settings::format, 1},
    {116, CONFIG_GROUP_BOX, "Formatowanie:", 3, 25, 63, 34, 0, 0, NONE},
    {129, CONFIG_RADIO, "hardware", 7, 70, 45, 11, 1, 0, &Settings::cursor, 0},
    {130, CONFIG_RADIO, "software (zalecany)", 7, 81, 75, 10, 0, 0, &Settings::cursor, 1},
    {120, CONFIG_GROUP_BOX, "Kursor:", 3, 60, 83, 61, 0, 0, NONE},
    {131, CONFIG_EDIT, "", 8, 105, 32, 12, 0, 0, NONE},
    {122, CONFIG_STATIC, "op\xF3\x9Fnienie wy\xB3. kursora:", 6, 95, 79, 9, 0, 0, NONE},
    {132, CONFIG_RADIO, "nudny", 155, 15, 39, 10, 1, 0, &Settings::pagefx, 0},
    {133, CONFIG_RADIO, "fajowy", 155, 25, 39, 10, 0, 0, &Settings::pagefx, 1},
    {125, CONFIG_GROUP_BOX, "Efekt zmiany stron:", 148, 4, 73, 35, 0, 0, NONE},
    {134, CONFIG_RADIO, "nie", 173, 62, 33, 10, 1, 0, &Settings::covers, 0},
    {135, CONFIG_RADIO, "tak", 173, 51, 34, 10, 0, 0, &Settings::covers, 1},
    {129, CONFIG_GROUP_BOX, "Kowerki:", 167, 42, 51, 32, 0, 0, NONE},
    {129, CONFIG_GROUP_BOX, "covers", 261, 52, 70, 32, 0, 1, NONE},
    {136, CONFIG_RADIO, "nie", 171, 97, 30, 10, 1, 0, &Settings::history, 0},
    {137, CONFIG_RADIO, "tak", 171, 87, 29, 9, 0, 0, &Settings::history, 1},
    {132, CONFIG_GROUP_BOX, "Historia:", 168, 77, 45, 34, 0, 0, NONE},
    {0, CONFIG_CREDIT, "Quorle #2 - 0.2.34\nwersja dla Linuksa", 3, 2, 75, 19, 0, 0, NONE},
};
#undef NONE

// The radio groups in the order the dialog visits them when it opens and saves.
static int32_t Settings::*const GROUP_ORDER[] = {
    &Settings::history, &Settings::covers, &Settings::pagefx, &Settings::panel,
    &Settings::format,  &Settings::mode,   &Settings::music,  &Settings::cursor,
};

int config_control_index(int id) {
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++)
        if (CONFIG_CONTROLS[i].id == id) return i;
    return -1;
}

void config_state_from_settings(const Settings& settings, ConfigDialogState* state) {
    *state = ConfigDialogState{};
    for (int32_t Settings::*group : GROUP_ORDER)
        for (int i = 0; i < CONFIG_CONTROL_COUNT; i++)
            if (CONFIG_CONTROLS[i].setting == group)
                state->checked[i] = CONFIG_CONTROLS[i].value == settings.*group;
    std::snprintf(state->sleep_text, sizeof state->sleep_text, "%d", (int)settings.sleep);
}

void config_settings_from_state(const ConfigDialogState& state, Settings* settings) {
    // Checked buttons write their values in template order, so if two buttons of one group were
    // checked the later row decides.
    for (int32_t Settings::*group : GROUP_ORDER)
        for (int i = 0; i < CONFIG_CONTROL_COUNT; i++)
            if (CONFIG_CONTROLS[i].setting == group && state.checked[i])
                settings->*group = CONFIG_CONTROLS[i].value;
    char text[CONFIG_SLEEP_TEXT_SIZE];
    // Copying and zeroing the last byte bounds the parse to the field's size even when the state's
    // text fills it without a terminator.
    std::memcpy(text, state.sleep_text, sizeof text);
    text[sizeof text - 1] = 0;
    settings->sleep = settings_parse_int(text);
}

int config_pixels_x(const ConfigScale& scale, int units) { return dialog_pixels_x(scale, units); }
int config_pixels_y(const ConfigScale& scale, int units) { return dialog_pixels_y(scale, units); }

// Radio buttons need only the indicator, both kinds of push button 12 pixels of border, group
// boxes 20 for the caption's indent, the credit 6, edit and static texts none.
int config_text_margin(int kind, int indicator) {
    switch (kind) {
    case CONFIG_RADIO: return indicator;
    case CONFIG_DEFAULT_BUTTON:
    case CONFIG_BUTTON: return 12;
    case CONFIG_GROUP_BOX: return 20;
    case CONFIG_CREDIT: return 6;
    default: return 0;
    }
}

// Each line is copied into a 256-byte buffer, cut to 255 bytes, and measured on its own; the
// credit text's two lines are judged by the wider one.
int config_text_lines_width(const char* text, ConfigTextWidth width, void* context) {
    char line[256];
    int widest = 0;
    while (*text) {
        size_t length = std::strcspn(text, "\n");
        size_t kept = length < sizeof line - 1 ? length : sizeof line - 1;
        std::memcpy(line, text, kept);
        line[kept] = 0;
        int w = width(line, context);
        if (w > widest) widest = w;
        // Stepping past the line and then its feed means a trailing feed measures no empty last
        // line, and an empty text returns 0.
        text += length;
        if (*text == '\n') text++;
    }
    return widest;
}

static int line_count(const char* text) {
    int lines = 1;
    // One more line than there are line feeds: the credit text gives 2.
    for (; *text; text++) lines += *text == '\n';
    return lines;
}

int config_first_overflow(const ConfigScale& scale, ConfigTextWidth width, void* context,
                          int indicator, int line_height) {
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) {
        const ConfigControl& c = CONFIG_CONTROLS[i];
        // Hidden rows and empty texts, such as the number field, are never measured.
        if (c.hidden || !c.text[0]) continue;
        int need_w = config_text_lines_width(c.text, width, context) + config_text_margin(c.kind, indicator);
        int need_h = line_count(c.text) * line_height;
        // A control overflows when its widest line plus margin exceeds its pixel width, or its
        // line count times line_height exceeds its pixel height.
        if (need_w > config_pixels_x(scale, c.w) || need_h > config_pixels_y(scale, c.h)) return i;
    }
    return -1;
}

ConfigScale config_dialog_scale(int average_width, int line_height, ConfigTextWidth width,
                                void* context, int indicator) {
    ConfigScale scale{average_width > 0 ? average_width : 1, line_height > 0 ? line_height : 1};
    // A text too tall for its box cannot be helped by widening; stop at a sane limit.
    for (int widen = 0; widen < 4 * scale.base_x + 16; widen++) {
        // Each pass measures every control again at the current scale and stops at the first scale
        // where none overflows; otherwise base_x grows by one.
        if (config_first_overflow(scale, width, context, indicator, line_height) < 0) break;
        scale.base_x++;
    }
    return scale;
}
