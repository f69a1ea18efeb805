// Leaving the page (reload, another address, closing the tab) ends the run without its
// shutdown: the reading history and the log are written to the working folder here,
// and the page then keeps the folder in IndexedDB.
#include <emscripten.h>

#include "base/log.h"
#include "base/settings.h"
#include "viewer/navigation.h"

extern "C" EMSCRIPTEN_KEEPALIVE void web_page_leaving() {
    if (g_settings.history) history_write();
    log_flush();
}
