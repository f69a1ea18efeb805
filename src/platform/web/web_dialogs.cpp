// The page's dialog font, measured by the browser that draws it.
#include "platform/web/web_dialogs.h"

#include <emscripten.h>

#include <string>

#include "platform/codepage.h"

namespace {

EM_JS(int, web_measure, (const char* utf8), { return Module.quorleDialogs.textWidth(UTF8ToString(utf8)); });
EM_JS(int, web_line_height, (), { return Module.quorleDialogs.lineHeight(); });

}  // namespace

// The text goes to the page as UTF-8, because the browser measures it as a JavaScript string.
int web_dialog_text_width(const char* text_cp1250) { return web_measure(cp1250_to_utf8(text_cp1250).c_str()); }

void web_dialog_font(int* average_width, int* line_height) {
    // Averages the 52 letters with rounding: a 312-pixel alphabet gives 312 / 26 = 12, then (12 +
    // 1) / 2 = 6 pixels.
    int alphabet = web_measure("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    *average_width = (alphabet / 26 + 1) / 2;
    *line_height = web_line_height();
}
