// Leaving the page (reload, another address, closing the tab) ends the run without its
// shutdown: the page calls web_page_leaving, which runs what the program registered
// (the reading history and the log written to the working folder); the page then
// keeps the folder.
#include <emscripten.h>

#include "platform/window.h"

static void (*s_save)() = nullptr;

void window_set_leaving(void (*save)()) { s_save = save; }

extern "C" EMSCRIPTEN_KEEPALIVE void web_page_leaving() {
    if (s_save) s_save();
}
