// Shots in the page: each presented frame a script shoots becomes a PNG data URL in
// window.quorleShots[NAME] instead of a file, whatever NAME ends in. The page has no
// PNG encoder for files. What the canvas shows at that moment goes beside it, in
// window.quorleCanvasShots[NAME], so a test sees that the changed parts put into the
// canvas add up to the frame.
#include <emscripten.h>

#include <cerrno>

#include "platform/picture_write.h"

namespace {

EM_JS(int, web_store_shot, (const char* name, const unsigned char* rgb, int width, int height), {
    const canvas = document.createElement("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d");
    const image = context.createImageData(width, height);
    for (let i = 0, j = 0; i < width * height * 4; i += 4, j += 3) {
        image.data[i] = HEAPU8[rgb + j];
        image.data[i + 1] = HEAPU8[rgb + j + 1];
        image.data[i + 2] = HEAPU8[rgb + j + 2];
        image.data[i + 3] = 255;
    }
    context.putImageData(image, 0, 0);
    window.quorleShots = window.quorleShots || {};
    window.quorleShots[UTF8ToString(name)] = canvas.toDataURL("image/png");
    window.quorleCanvasShots = window.quorleCanvasShots || {};
    window.quorleCanvasShots[UTF8ToString(name)] = document.getElementById("canvas").toDataURL("image/png");
    return 1;
});

}  // namespace

int png_write_rgb(FILE*, const unsigned char*, int, int) {
    errno = ENOSYS;
    return 0;
}

int shot_kept_by_platform() { return 1; }

int shot_keep(const char* name, const unsigned char* rgb, int width, int height) {
    if (!name || !rgb || width <= 0 || height <= 0) return 0;
    return web_store_shot(name, rgb, width, height);
}
