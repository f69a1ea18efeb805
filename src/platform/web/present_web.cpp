// The presenter of the page: the part of each frame that changed put into the 640 x
// 480 canvas as RGBA (the page scales the canvas; an unchanged frame leaves it alone,
// so the browser redraws nothing), and the 60 Hz clock on the browser's frames.
// Frames of 8 and 16 bits come through the display's own conversion to 32 bits first.
#include <emscripten.h>

#include <cstdlib>

#include "platform/present.h"
#include "platform/web/web_page.h"

namespace {

uint8_t* s_rgba = nullptr;   // the last frame, 4 bytes a pixel, red first
uint32_t* s_row = nullptr;   // one row of an 8- or 16-bit frame in 32 bits
int s_width = 0, s_height = 0;
int s_shown = 0;   // whether the canvas holds the last frame (else the next goes in whole)

EM_JS(void, web_canvas_open, (int width, int height), {
    const canvas = document.getElementById("canvas");
    canvas.width = width;
    canvas.height = height;
    const context = canvas.getContext("2d", {alpha : false});
    context.fillStyle = "#000";
    context.fillRect(0, 0, width, height);
    if (Module.quorleLayout) Module.quorleLayout();
});

// Puts the part x, y, w, h of the width x height picture at `rgba` into the canvas.
EM_JS(void, web_canvas_put, (const uint8_t* rgba, int width, int height, int x, int y, int w, int h), {
    const canvas = document.getElementById("canvas");
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext("2d", {alpha : false}).putImageData(new ImageData(pixels, width, height), 0, 0, x, y, w, h);
    // When the first frame was shown, in milliseconds from the page's start, and how
    // many have been shown.
    if (window.quorleFirstFrame === undefined) {
        window.quorleFirstFrame = performance.now();
        if (Module.quorleStarted) Module.quorleStarted();
    }
    window.quorleFrames = (window.quorleFrames || 0) + 1;
});

EM_JS(void, web_count_frame, (), { window.quorleFrames = (window.quorleFrames || 0) + 1; });

// Waits for the browser's next frame at or after `due` (milliseconds on the
// performance clock) and returns the frame's time.
EM_ASYNC_JS(double, web_next_frame, (double due), {
    for (;;) {
        const time = await new Promise(resolve => requestAnimationFrame(resolve));
        if (time >= due) return time;
    }
});

// One row of 0x00RRGGBB pixels, as their bytes lie in the page's little-endian memory
// (blue, green, red, pad), into red, green, blue, opaque.
void put_row(const uint8_t* in, uint8_t* out, int width) {
    for (int x = 0; x < width; x++, in += 4, out += 4) {
        out[0] = in[2], out[1] = in[1], out[2] = in[0];
        out[3] = 255;
    }
}

}  // namespace

void web_count_still_frame() { web_count_frame(); }

// The page decides the canvas's size on the screen; a window and a full screen
// differ only in that the page fills the browser's window either way.
int present_place_window(int, int) { return 1; }
int present_set_fullscreen() { return 1; }

int present_open(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    present_close();
    s_rgba = static_cast<uint8_t*>(std::calloc((size_t)width * height, 4));
    s_row = static_cast<uint32_t*>(std::malloc((size_t)width * 4));
    if (!s_rgba || !s_row) {
        present_close();
        return 0;
    }
    s_width = width;
    s_height = height;
    s_shown = 0;
    web_canvas_open(width, height);
    return 1;
}

void present_close() {
    std::free(s_rgba);
    std::free(s_row);
    s_rgba = nullptr;
    s_row = nullptr;
    s_width = s_height = 0;
    s_shown = 0;
}

EM_JS(void, web_canvas_box, (int* out), {
    const r = document.getElementById("canvas").getBoundingClientRect();
    HEAP32[out >> 2] = Math.round(r.left + window.screenX);
    HEAP32[(out >> 2) + 1] = Math.round(r.top + window.screenY);
    HEAP32[(out >> 2) + 2] = Math.round(r.right + window.screenX);
    HEAP32[(out >> 2) + 3] = Math.round(r.bottom + window.screenY);
    HEAP32[(out >> 2) + 4] = window.screen.width;
    HEAP32[(out >> 2) + 5] = window.screen.height;
});

int present_window_rect(int* left, int* top, int* right, int* bottom) {
    if (!s_rgba) return 0;
    int box[6];
    web_canvas_box(box);
    *left = box[0], *top = box[1], *right = box[2], *bottom = box[3];
    return 1;
}

int present_screen_size(int* width, int* height) {
    int box[6];
    web_canvas_box(box);
    *width = box[4];
    *height = box[5];
    return 1;
}

int present_frame(const PresentFrame* frame) {
    if (!s_rgba || !frame || !frame->pixels || frame->width != s_width || frame->height != s_height) return 0;
    if (frame->bits_per_pixel != 32 && !frame->row_to_xrgb) return 0;
    int x = 0, y = 0, w = s_width, h = s_height;
    if (s_shown) present_changed_part(frame, &x, &y, &w, &h);
    if (w == 0) {
        web_count_frame();
        return 1;
    }
    PresentFrame columns = present_frame_columns(frame, x, w);
    uint32_t* row = frame->bits_per_pixel == 32 ? nullptr : s_row;
    for (int line = y; line < y + h; line++) {
        const uint8_t* xrgb = columns.pixels + (size_t)line * frame->pitch;
        if (row) {
            frame->row_to_xrgb(&columns, line, row);
            xrgb = reinterpret_cast<const uint8_t*>(row);
        }
        put_row(xrgb, s_rgba + ((size_t)line * s_width + x) * 4, w);
    }
    web_canvas_put(s_rgba, s_width, s_height, x, y, w, h);
    s_shown = 1;
    return 1;
}

int present_read_back(uint32_t* pixels, int capacity, int* width, int* height) {
    if (!s_rgba || !pixels) return 0;
    *width = s_width;
    *height = s_height;
    if ((int64_t)s_width * s_height > capacity) return 0;
    for (int i = 0; i < s_width * s_height; i++) {
        const uint8_t* p = s_rgba + (size_t)i * 4;
        pixels[i] = 0xFF000000u | (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
    }
    return 1;
}

void present_wait_tick() {
    static double next_tick = 0;
    const double period = 1000.0 / 60.0;
    double now = emscripten_get_now();
    if (next_tick == 0 || now > next_tick + period) next_tick = now;
    // A frame a little early counts: the browser's frames on a 60 Hz screen jitter
    // around the clock's ticks. Faster screens skip the frames between ticks.
    web_next_frame(next_tick - period / 4);
    web_yielded();
    next_tick += period;
}
