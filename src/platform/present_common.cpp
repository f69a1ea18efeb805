// What every presenter shares: the desktop's depth as the display sees it, the part
// of a frame that changed and its columns, the letterbox a picture is shown in, and
// the scaling chosen for it.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/present.h"

// Helpers shared by presenters: the desktop depth, which QUORLE_DESKTOP_BPP can fake, the dirty
// rectangle cut to the frame, a column window into a frame, and letterbox placement. The chosen
// scaling is one file-wide value, smooth until set. present_place falls back to present_fit when
// sharp scaling cannot fit even one whole multiple.
void present_desktop_format(int* bits_per_pixel, uint32_t* green_mask) {
    *bits_per_pixel = 32;
    *green_mask = 0x00FF00;
    const char* pretend = std::getenv("QUORLE_DESKTOP_BPP");
    if (!pretend) return;
    if (std::strcmp(pretend, "16") == 0) *bits_per_pixel = 16, *green_mask = 0x07E0;
    else if (std::strcmp(pretend, "15") == 0) *bits_per_pixel = 16, *green_mask = 0x03E0;
    else if (std::strcmp(pretend, "8") == 0) *bits_per_pixel = 8, *green_mask = 0;
}

void present_changed_part(const PresentFrame* frame, int* x, int* y, int* w, int* h) {
    // Negative corners clamp to 0 but the far edge keeps the raw offset: dirty_x -5 with dirty_w
    // 20 gives x 0, w 15.
    int x0 = frame->dirty_x < 0 ? 0 : frame->dirty_x, y0 = frame->dirty_y < 0 ? 0 : frame->dirty_y;
    int x1 = frame->dirty_w <= 0 ? x0 : frame->dirty_x + frame->dirty_w;
    int y1 = frame->dirty_h <= 0 ? y0 : frame->dirty_y + frame->dirty_h;
    if (x1 > frame->width) x1 = frame->width;
    if (y1 > frame->height) y1 = frame->height;
    if (x0 >= x1 || y0 >= y1) x1 = x0, y1 = y0;
    *x = x0, *y = y0, *w = x1 - x0, *h = y1 - y0;
}

PresentFrame present_frame_columns(const PresentFrame* frame, int x, int w) {
    PresentFrame columns = *frame;
    // Steps by whole bytes per pixel; the pitch stays the parent's, so rows still advance
    // correctly.
    columns.pixels = frame->pixels + (size_t)x * (frame->bits_per_pixel / 8);
    columns.width = w;
    return columns;
}

// Example: a 640x480 picture in 1920x1080: 1920*480 exceeds 1080*640, so height fills: h 1080, w
// 1440, x 240, y 0.
void present_fit(int area_w, int area_h, int width, int height, int* x, int* y, int* w, int* h) {
    *x = *y = *w = *h = 0;
    if (area_w <= 0 || area_h <= 0 || width <= 0 || height <= 0) return;
    // The larger scale that keeps the whole picture inside, compared without rounding.
    if ((int64_t)area_w * height <= (int64_t)area_h * width) {
        *w = area_w;
        *h = (int)((int64_t)area_w * height / width);
    } else {
        *h = area_h;
        *w = (int)((int64_t)area_h * width / height);
    }
    *x = (area_w - *w) / 2;
    *y = (area_h - *h) / 2;
}

static PresentScaling s_scaling = PRESENT_SCALE_SMOOTH;

void present_set_scaling(PresentScaling scaling) { s_scaling = scaling; }

PresentScaling present_scaling() { return s_scaling; }

static const char* const SCALING_NAMES[] = {"smooth", "sharp", "fill"};

const char* present_scaling_name(PresentScaling scaling) {
    // Out-of-range values give "smooth"; parse casts the array index back, so the array order must
    // match the enum.
    return (unsigned)scaling < 3 ? SCALING_NAMES[scaling] : "smooth";
}

int present_scaling_parse(const char* name, PresentScaling* scaling) {
    for (int i = 0; name && i < 3; i++) {
        if (std::strcmp(name, SCALING_NAMES[i]) != 0) continue;
        *scaling = (PresentScaling)i;
        return 1;
    }
    return 0;
}

PresentScaling present_scaling_default(int screen_w, int screen_h, int width, int height) {
    // Integer division makes each axis hold the picture twice over: 1280x800 for 640x400 is sharp,
    // 1279 wide is smooth.
    int twice = width > 0 && height > 0 && screen_w / width >= 2 && screen_h / height >= 2;
    return twice ? PRESENT_SCALE_SHARP : PRESENT_SCALE_SMOOTH;
}

void present_place(int area_w, int area_h, int width, int height, PresentScaling scaling, int* x, int* y, int* w,
                   int* h) {
    // 0 for an empty picture, or an area smaller than it, sends sharp to present_fit.
    int times = width > 0 && height > 0 ? std::min(area_w / width, area_h / height) : 0;
    if (scaling != PRESENT_SCALE_SHARP || times < 1) {
        present_fit(area_w, area_h, width, height, x, y, w, h);
        return;
    }
    *w = width * times;
    *h = height * times;
    *x = (area_w - *w) / 2;
    *y = (area_h - *h) / 2;
}
