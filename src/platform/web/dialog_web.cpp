// The configuration dialog as HTML over the page: the form's controls in the pixels the
// program laid them out in, awaited until a button or the close box ends it. The page
// draws it (page/quorle_dialogs.js). The page's tests drive it in the browser, so the
// test hooks here find no dialog to act on.
#include <emscripten.h>

#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/dialogs.h"

namespace {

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

void add_controls(const DialogConfigForm& form, const ConfigDialogState& state) {
    for (int i = 0; i < DIALOG_CONFIG_CONTROLS; i++) {
        const DialogControl& c = form.controls[i];
        std::string text = cp1250_to_utf8(c.kind == DIALOG_NUMBER ? state.sleep_text : c.text);
        web_config_add(i, c.id, c.kind, text.c_str(), c.x, c.y, c.w, c.h, c.group, c.shown, c.reachable,
                       state.checked[i]);
    }
}

void read_controls(const DialogConfigForm& form, ConfigDialogState* state) {
    *state = ConfigDialogState{};
    for (int i = 0; i < DIALOG_CONFIG_CONTROLS; i++) {
        if (form.controls[i].kind == DIALOG_RADIO) state->checked[i] = (uint8_t)web_config_checked(i);
        if (form.controls[i].kind == DIALOG_NUMBER) {
            char utf8[DIALOG_NUMBER_TEXT_SIZE * 4];
            web_config_text(i, utf8, sizeof utf8);
            std::string text = utf8_to_cp1250(utf8);
            std::strncpy(state->sleep_text, text.c_str(), sizeof state->sleep_text - 1);
        }
    }
}

}  // namespace

int dialog_config_run(const DialogConfigForm* form, ConfigDialogState* state) {
    if (!dialog_display_open()) return DIALOG_UNAVAILABLE;
    web_config_begin(cp1250_to_utf8(form->title).c_str(), form->width, form->height);
    add_controls(*form, *state);
    int result = web_config_wait();
    if (result != DIALOG_CLOSED) read_controls(*form, state);
    web_config_end();
    return result;
}

void dialog_config_set_driver(DialogDriver, void*) {}
int dialog_config_click(int) { return 0; }
int dialog_config_key(char) { return 0; }
int dialog_config_focus() { return -1; }
int dialog_config_close_box() { return 0; }
int dialog_config_read(ConfigDialogState*) { return 0; }
int dialog_config_control_box(int, int*, int*, int*, int*) { return 0; }
int dialog_config_capture(std::vector<unsigned char>*, int*, int*) { return 0; }
int dialog_config_size(int*, int*) { return 0; }

// The page is given its magazine by its address; there is no chooser to show.
int dialog_choose_magazine(const char*, const char*, std::string*) { return DIALOG_UNAVAILABLE; }
void dialog_choose_set_driver(DialogDriver, void*) {}
int dialog_choose_field(std::string*) { return 0; }
int dialog_choose_answer(const char*) { return 0; }
