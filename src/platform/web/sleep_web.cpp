// Sleeping in the page: the loop's pause hands the time back to the browser instead of
// spinning its only thread; and whether a script runs.
#include <emscripten.h>

#include "platform/page_article.h"
#include "platform/web/web_page.h"
#include "platform/window.h"
#include "platform/window_queue.h"

void window_wait(int microseconds) {
    emscripten_sleep(microseconds > 0 ? (unsigned)microseconds / 1000 : 0);
    web_yielded();
}

// The page's events arrive while the program sleeps: it looks for them at each of the
// browser's frames (and presents nothing meanwhile, so the browser redraws nothing).
int window_wait_event(int microseconds) {
    double start = emscripten_get_now();
    while (microseconds > 0) {
        int left = microseconds - (int)((emscripten_get_now() - start) * 1000.0);
        if (left <= 0) break;
        emscripten_sleep((unsigned)(left < 16000 ? left : 16000) / 1000 + 1);
        web_yielded();
        web_count_still_frame();
        window_pump_events();
        if (window_queue_waiting() || page_article_pending()) break;
    }
    return (int)((emscripten_get_now() - start) * 1000.0);
}

namespace {
EM_JS(int, web_script_flag, (), { return Module.quorleScript ? 1 : 0; });
}  // namespace

int web_scripted_run() { return web_script_flag(); }
