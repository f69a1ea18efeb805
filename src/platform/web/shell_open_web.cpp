// External addresses open in a new tab of the browser, never in the viewer's own page.
#include <emscripten.h>

#include "platform/shell_open.h"

namespace {

// "noopener": the new page gets no handle back to this one.
EM_JS(int, web_open_tab, (const char* address), {
    const url = UTF8ToString(address);
    if (Module.quorleOpened) Module.quorleOpened.push(url);
    window.open(url, "_blank", "noopener");
    return 1;
});

}  // namespace

int shell_open_address(const char* address) {
    if (!address || !address[0]) return 0;
    return web_open_tab(address);
}
