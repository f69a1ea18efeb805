// The page's dialog font, measured by the browser that draws it, and whether the page
// can show dialogs at all.
#include <emscripten.h>

#include <string>

#include "platform/codepage.h"
#include "platform/dialogs.h"

namespace {

EM_JS(int, web_dialogs_available, (), { return Module.quorleDialogs ? 1 : 0; });
EM_JS(int, web_measure, (const char* utf8), { return Module.quorleDialogs.textWidth(UTF8ToString(utf8)); });
EM_JS(int, web_line_height, (), { return Module.quorleDialogs.lineHeight(); });

}  // namespace

int dialog_display_open() { return web_dialogs_available(); }

int dialog_text_width(const char* text_cp1250) { return web_measure(cp1250_to_utf8(text_cp1250).c_str()); }

void dialog_font_metrics(int* average_width, int* line_height) {
    int alphabet = web_measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    *average_width = (alphabet / 26 + 1) / 2;
    *line_height = web_line_height();
}
