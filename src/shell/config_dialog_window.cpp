// The configuration dialog as a backend shows it (platform/dialogs.h): the template
// laid out in the backend's dialog font, each control with its radio group, whether it
// is shown and whether the reader can reach it.
#include "shell/config_dialog.h"

static int measure(const char* text_cp1250, void*) { return dialog_text_width(text_cp1250); }

// The scale for the backend's font, and that font's line height.
static ConfigScale backend_scale(int* line_height) {
    int average = 0;
    dialog_font_metrics(&average, line_height);
    return config_dialog_scale(average, *line_height, measure, nullptr, DIALOG_INDICATOR);
}

// The index of the radio button that starts the group `index` belongs to.
static int group_of(int index) {
    while (index > 0 && CONFIG_CONTROLS[index].kind == CONFIG_RADIO && !CONFIG_CONTROLS[index].group) index--;
    return index;
}

int dialog_config_control_reachable(int index) {
    if (index < 0 || index >= CONFIG_CONTROL_COUNT) return 0;
    const ConfigControl& c = CONFIG_CONTROLS[index];
    return !c.hidden && c.x + c.w <= CONFIG_DIALOG_W && c.y + c.h <= CONFIG_DIALOG_H;
}

void config_dialog_form(DialogConfigForm* form) {
    int line_height = 0;
    ConfigScale scale = backend_scale(&line_height);
    *form = DialogConfigForm{};
    form->title = CONFIG_TITLE;
    form->x = config_pixels_x(scale, CONFIG_DIALOG_X);
    form->y = config_pixels_y(scale, CONFIG_DIALOG_Y);
    form->width = config_pixels_x(scale, CONFIG_DIALOG_W);
    form->height = config_pixels_y(scale, CONFIG_DIALOG_H);
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) {
        const ConfigControl& c = CONFIG_CONTROLS[i];
        form->controls[i] = DialogControl{c.id,
                                          c.kind,
                                          c.text,
                                          config_pixels_x(scale, c.x),
                                          config_pixels_y(scale, c.y),
                                          config_pixels_x(scale, c.w),
                                          config_pixels_y(scale, c.h),
                                          c.kind == CONFIG_RADIO ? group_of(i) : -1,
                                          !c.hidden,
                                          dialog_config_control_reachable(i)};
    }
}

int dialog_config_first_overflow() {
    if (!dialog_display_open()) return -1;
    int line_height = 0;
    ConfigScale scale = backend_scale(&line_height);
    return config_first_overflow(scale, measure, nullptr, DIALOG_INDICATOR, line_height);
}
