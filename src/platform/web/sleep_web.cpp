// Sleeping in the page: the C library's usleep would spin the browser's only thread,
// so it hands the time back to the browser instead; and whether a script runs.
#include <emscripten.h>
#include <unistd.h>

#include "platform/web/web_page.h"

extern "C" int usleep(useconds_t microseconds) {
    emscripten_sleep(microseconds / 1000);
    web_yielded();
    return 0;
}

namespace {
EM_JS(int, web_script_flag, (), { return Module.quorleScript ? 1 : 0; });
}  // namespace

int web_scripted_run() { return web_script_flag(); }
