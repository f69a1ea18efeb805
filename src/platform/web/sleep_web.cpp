// Sleeping in the page: the loop's pause hands the time back to the browser instead of
// spinning its only thread; and whether a script runs.
#include <emscripten.h>

#include "platform/web/web_page.h"
#include "platform/window.h"

void window_wait(int microseconds) {
    emscripten_sleep(microseconds > 0 ? (unsigned)microseconds / 1000 : 0);
    web_yielded();
}

namespace {
EM_JS(int, web_script_flag, (), { return Module.quorleScript ? 1 : 0; });
}  // namespace

int web_scripted_run() { return web_script_flag(); }
