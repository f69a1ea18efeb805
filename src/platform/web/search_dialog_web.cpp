// The search dialog as HTML over the canvas, modeless: the page queues what the reader
// does in it, and the loop's pump hands each command to the program's handler, as the
// desktop dialog's callbacks do. In a scripted run the pump waits while the dialog is
// open, so that a test can work the dialog at the point the script opened it. The
// page's tests drive it in the browser, so the test hooks here find no dialog.
#include <emscripten.h>

#include <string>

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "platform/web/web_page.h"

namespace {

// One queued command: its kind, the boxes as shown, and its text (find), row and
// double-click flag (choose) or save flag (close).
struct Queued {
    int kind;
    int bta, btb, btc;
    int row, second;
    char text[256 * 4];   // the edit box takes 255 characters
};

int s_open = 0;
DialogSearchHandler s_handler = nullptr;

EM_JS(void, web_search_begin, (int width, int height), { Module.quorleDialogs.search.begin(width, height); });
EM_JS(void, web_search_add, (int id, const char* text, int x, int y, int w, int h), {
    Module.quorleDialogs.search.add({id : id, text : UTF8ToString(text), x : x, y : y, w : w, h : h});
});
EM_JS(void, web_search_show, (), { Module.quorleDialogs.search.show(); });
EM_JS(void, web_search_set_boxes, (int bta, int btb, int btc), { Module.quorleDialogs.search.setBoxes(bta, btb, btc); });
EM_JS(void, web_search_clear, (), { Module.quorleDialogs.search.clearList(); });
EM_JS(void, web_search_line, (const char* utf8), { Module.quorleDialogs.search.addLine(UTF8ToString(utf8)); });
EM_JS(void, web_search_end, (), { Module.quorleDialogs.search.end(); });

// Takes the next queued command into *out and returns its kind (DialogSearchCommandKind),
// or 0 when there is none.
EM_JS(int, web_search_take, (Queued* out, int text_capacity), {
    const c = Module.quorleDialogs.search.take();
    if (!c) return 0;
    HEAP32[(out >> 2) + 0] = c.kind;
    HEAP32[(out >> 2) + 1] = c.bta;
    HEAP32[(out >> 2) + 2] = c.btb;
    HEAP32[(out >> 2) + 3] = c.btc;
    HEAP32[(out >> 2) + 4] = c.row || 0;
    HEAP32[(out >> 2) + 5] = c.second || 0;
    stringToUTF8(c.text || "", out + 24, text_capacity);
    return c.kind;
});
// Waits until the page has a command queued.
EM_ASYNC_JS(void, web_search_wait, (), { await Module.quorleDialogs.search.waitForCommand(); });

void build(const DialogSearchForm& form) {
    web_search_begin(form.width, form.height);
    for (const DialogSearchControl& c : form.controls)
        web_search_add(c.id, cp1250_to_utf8(c.text).c_str(), c.x, c.y, c.w, c.h);
}

void fill_list(const char* const* lines, int count) {
    web_search_clear();
    for (int i = 0; i < count; i++) web_search_line(cp1250_to_utf8(lines[i]).c_str());
}

// Hands one queued command to the program, its text in cp1250.
void run(const Queued& c) {
    std::string text = utf8_to_cp1250(c.text);
    DialogSearchCommand command{c.kind, c.bta, c.btb, c.btc, text.c_str(), c.row, c.second};
    if (s_handler) s_handler(&command);
}

}  // namespace

int dialog_search_show(const DialogSearchForm* form, DialogSearchHandler handler) {
    if (!dialog_display_open()) return 0;
    if (!s_open) {
        if (!form || !handler) return 0;
        s_handler = handler;
        build(*form);
        web_search_set_boxes(form->bta, form->btb, form->btc);
        fill_list(form->lines, form->line_count);
    }
    web_search_show();
    s_open = 1;
    return 1;
}

int dialog_search_shown() { return s_open; }

void dialog_search_pump() {
    Queued c;
    while (s_open) {
        if (web_search_take(&c, sizeof c.text)) run(c);
        else if (web_scripted_run()) web_search_wait();
        else break;
    }
}

void dialog_search_set_boxes(int bta, int btb, int btc) {
    if (s_open) web_search_set_boxes(bta, btb, btc);
}

void dialog_search_set_lines(const char* const* lines, int count) {
    if (s_open) fill_list(lines, count);
}

void dialog_search_hide() {
    if (!s_open) return;
    s_open = 0;
    web_search_end();
}

int dialog_search_set_text(const char*) { return 0; }
int dialog_search_click(int) { return 0; }
int dialog_search_key(char) { return 0; }
int dialog_search_click_row(int, int) { return 0; }
int dialog_search_lines(std::vector<std::string>*) { return 0; }
int dialog_search_read_boxes(int*, int*, int*) { return 0; }
int dialog_search_focus() { return -1; }
int dialog_search_capture(std::vector<unsigned char>*, int*, int*) { return 0; }
