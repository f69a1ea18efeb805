// Shots in the page: the presented frame becomes a PNG data URL in
// window.quorleShots[NAME] instead of a file, whatever NAME ends in.
#include <emscripten.h>

#include <cstdlib>

#include "display/display.h"
#include "display/screenshot.h"

namespace {

// Copies the packed RGB bytes into an opaque RGBA image and keeps its PNG data URL under `name`,
// so a second shot with the same name replaces the first.
EM_JS(int, web_store_shot, (const char* name, const uint8_t* rgb, int width, int height), {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    const image = context.createImageData(width, height);
    for (let i = 0, j = 0; i < width * height * 4; i += 4, j += 3) {
        // j advances 3 bytes per pixel while i advances 4: pixel 2 reads rgb+6..8 into
        // data[8..10].
        image.data[i] = HEAPU8[rgb + j];
        image.data[i + 1] = HEAPU8[rgb + j + 1];
        image.data[i + 2] = HEAPU8[rgb + j + 2];
        image.data[i + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    window.quorleShots = window.quorleShots || {};
    window.quorleShots[UTF8ToString(name)] = canvas.toDataURL("image/png");
    return 1;
});

}  // namespace

int screenshot_write(const Display* display, const char* path) {
    if (!display || !display->primary || !path) return 0;
    int width = display->primary->width, height = display->primary->height;
    // Three bytes a pixel, sized from the primary surface, as web_store_shot reads it.
    auto* rgb = static_cast<unsigned char*>(std::malloc((size_t)width * height * 3));
    // The && chain stores the shot only when malloc succeeded and screenshot_frame_rgb returned
    // nonzero; otherwise ok is 0.
    int ok = rgb && screenshot_frame_rgb(display, rgb) && web_store_shot(path, rgb, width, height);
    std::free(rgb);
    return ok;
}
