// The configuration dialog as HTML over the page: the template's controls placed by
// the dialog-unit scale (texts measured in the page's dialog font), awaited until a
// button or the close box ends it. The page draws it (page/quorle_dialogs.js).
#include <emscripten.h>

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/dialog_fltk.h"
#include "platform/web/web_dialogs.h"
#include "shell/config_dialog.h"

namespace {

EM_JS(int, web_config_available, (), { return Module.quorleDialogs ? 1 : 0; });
EM_JS(void, web_config_begin, (const char* title, int width, int height), {
    Module.quorleDialogs.config.begin(UTF8ToString(title), width, height);
});
EM_JS(void, web_config_add, (int index, int id, int kind, const char* text, int x, int y, int w, int h, int group,
                             int shown, int reachable, int checked), {
    Module.quorleDialogs.config.add({
        index : index, id : id, kind : kind, text : UTF8ToString(text), x : x, y : y, w : w, h : h,
        group : group, shown : !!shown, reachable : !!reachable, checked : !!checked
    });
});
// Shows the dialog with the focus on the first control and waits for its end.
EM_ASYNC_JS(int, web_config_wait, (), { return await Module.quorleDialogs.config.run(); });
EM_JS(int, web_config_checked, (int index), { return Module.quorleDialogs.config.checked(index) ? 1 : 0; });
EM_JS(void, web_config_text, (int index, char* out, int capacity), {
    stringToUTF8(Module.quorleDialogs.config.text(index), out, capacity);
});
EM_JS(void, web_config_end, (), { Module.quorleDialogs.config.end(); });

// The radio circle and the gap before its text, as the desktop dialog has them.
const int RADIO_INDICATOR = WEB_DIALOG_FONT_SIZE + 6;

int text_width(const char* text_cp1250, void*) { return web_dialog_text_width(text_cp1250); }

// The index of the radio button that starts the group `index` belongs to.
int group_of(int index) {
    while (index > 0 && CONFIG_CONTROLS[index].kind == CONFIG_RADIO && !CONFIG_CONTROLS[index].group) index--;
    return index;
}

void add_controls(const ConfigScale& scale, const ConfigDialogState& state) {
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) {
        const ConfigControl& c = CONFIG_CONTROLS[i];
        std::string text = cp1250_to_utf8(c.kind == CONFIG_EDIT ? state.sleep_text : c.text);
        web_config_add(i, c.id, c.kind, text.c_str(), config_pixels_x(scale, c.x), config_pixels_y(scale, c.y),
                       config_pixels_x(scale, c.w), config_pixels_y(scale, c.h),
                       c.kind == CONFIG_RADIO ? group_of(i) : -1, !c.hidden, dialog_config_control_reachable(i),
                       state.checked[i]);
    }
}

void read_controls(ConfigDialogState* state) {
    *state = ConfigDialogState{};
    for (int i = 0; i < CONFIG_CONTROL_COUNT; i++) {
        if (CONFIG_CONTROLS[i].kind == CONFIG_RADIO) state->checked[i] = (uint8_t)web_config_checked(i);
        if (CONFIG_CONTROLS[i].kind == CONFIG_EDIT) {
            char utf8[CONFIG_SLEEP_TEXT_SIZE * 4];
            web_config_text(i, utf8, sizeof utf8);
            std::string text = utf8_to_cp1250(utf8);
            std::strncpy(state->sleep_text, text.c_str(), sizeof state->sleep_text - 1);
        }
    }
}

}  // namespace

int dialog_config_run(ConfigDialogState* state) {
    if (!web_config_available()) return DIALOG_UNAVAILABLE;
    int average = 0, line_height = 0;
    web_dialog_font(&average, &line_height);
    ConfigScale scale = config_dialog_scale(average, line_height, text_width, nullptr, RADIO_INDICATOR);
    web_config_begin(cp1250_to_utf8(CONFIG_TITLE).c_str(), config_pixels_x(scale, CONFIG_DIALOG_W),
                     config_pixels_y(scale, CONFIG_DIALOG_H));
    add_controls(scale, *state);
    int result = web_config_wait();
    if (result != CONFIG_CLOSED) read_controls(state);
    web_config_end();
    return result;
}

int dialog_config_control_reachable(int index) {
    if (index < 0 || index >= CONFIG_CONTROL_COUNT) return 0;
    const ConfigControl& c = CONFIG_CONTROLS[index];
    return !c.hidden && c.x + c.w <= CONFIG_DIALOG_W && c.y + c.h <= CONFIG_DIALOG_H;
}
