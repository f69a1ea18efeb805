// The search dialog as HTML over the canvas, modeless: the page queues what the reader
// does in it, and the loop's pump hands each command to the search (search/search.h),
// as the desktop dialog's callbacks do. In a scripted run the pump waits while the
// dialog is open, so that a test can work the dialog at the point the script opened it.
#include <emscripten.h>

#include <string>

#include "platform/codepage.h"
#include "platform/search_dialog_fltk.h"
#include "platform/search_dialog_template.h"
#include "platform/web/web_dialogs.h"
#include "platform/web/web_page.h"
#include "search/search.h"

namespace {

// What the reader did, as the page queued it.
enum Command { COMMAND_NONE = 0, COMMAND_FIND, COMMAND_CHOOSE, COMMAND_CLOSE, COMMAND_BOXES };

// One queued command: its kind, the boxes as shown, and its text (find), row and
// double-click flag (choose) or save flag (close).
struct Queued {
    int kind;
    int bta, btb, btc;
    int row, second;
    char text[(SEARCH_TEXT_MAX + 1) * 4];
};

const int INDICATOR = WEB_DIALOG_FONT_SIZE + 6;
int s_open = 0;

EM_JS(int, web_search_available, (), { return Module.quorleDialogs ? 1 : 0; });
EM_JS(void, web_search_begin, (int width, int height), { Module.quorleDialogs.search.begin(width, height); });
EM_JS(void, web_search_add, (int id, const char* text, int x, int y, int w, int h), {
    Module.quorleDialogs.search.add({id : id, text : UTF8ToString(text), x : x, y : y, w : w, h : h});
});
EM_JS(void, web_search_show, (), { Module.quorleDialogs.search.show(); });
EM_JS(void, web_search_set_boxes, (int bta, int btb, int btc), { Module.quorleDialogs.search.setBoxes(bta, btb, btc); });
EM_JS(void, web_search_clear, (), { Module.quorleDialogs.search.clearList(); });
EM_JS(void, web_search_line, (const char* utf8), { Module.quorleDialogs.search.addLine(UTF8ToString(utf8)); });
EM_JS(void, web_search_end, (), { Module.quorleDialogs.search.end(); });

// Takes the next queued command into *out; COMMAND_NONE when there is none.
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

int measure(const char* text_cp1250, void*) { return web_dialog_text_width(text_cp1250); }

void build() {
    int average = 0, line_height = 0;
    web_dialog_font(&average, &line_height);
    ConfigScale scale = search_dialog_scale(average, line_height, measure, nullptr, INDICATOR);
    web_search_begin(config_pixels_x(scale, SEARCH_DIALOG_W), config_pixels_y(scale, SEARCH_DIALOG_H));
    for (const SearchControl& c : SEARCH_CONTROLS)
        web_search_add(c.id, cp1250_to_utf8(c.text).c_str(), config_pixels_x(scale, c.x), config_pixels_y(scale, c.y),
                       config_pixels_x(scale, c.w), config_pixels_y(scale, c.h));
}

void fill_list(const char* not_found) {
    web_search_clear();
    for (int i = 0; i < g_search_results.count; i++) web_search_line(cp1250_to_utf8(g_search_results.labels[i]).c_str());
    if (not_found) web_search_line(cp1250_to_utf8(not_found).c_str());
}

// The boxes as shown into the options, kept consistent, and the whole-words box shown
// as settled.
void settle_boxes(const Queued& c) {
    g_search_options.bta = c.bta;
    g_search_options.btb = c.btb;
    g_search_options.btc = c.btc;
    if (search_options_settle(&g_search_options))
        web_search_set_boxes(g_search_options.bta, g_search_options.btb, g_search_options.btc);
}

void find(const char* text_utf8) {
    std::string text = utf8_to_cp1250(text_utf8);
    if (text.size() > SEARCH_TEXT_MAX) text.resize(SEARCH_TEXT_MAX);
    web_search_clear();
    search_dialog_find(text.c_str());
    char line[SEARCH_LINE_SIZE];
    search_not_found_line(text.c_str(), line, sizeof line);
    fill_list(!text.empty() && g_search_results.count == 0 ? line : nullptr);
}

void run(const Queued& c) {
    settle_boxes(c);
    switch (c.kind) {
        case COMMAND_FIND: find(c.text); break;
        case COMMAND_CHOOSE: search_dialog_choose(c.row, c.second); break;
        case COMMAND_CLOSE: search_dialog_close(c.second); break;
        default: break;
    }
}

}  // namespace

int dialog_search_show(const SearchOptions* options) {
    if (!web_search_available()) return 0;
    if (!s_open) {
        build();
        web_search_set_boxes(options->bta != 0, options->btb != 0,
                             options->btc >= 0 && options->btc <= 2 ? options->btc : 0);
        fill_list(nullptr);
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

void dialog_search_hide() {
    if (!s_open) return;
    s_open = 0;
    web_search_end();
}
