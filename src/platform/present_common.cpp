// What every presenter shares: the desktop's depth as the display sees it, and the
// letterbox a picture is shown in.
#include <cstdlib>
#include <cstring>

#include "platform/present.h"

void present_desktop_format(int* bits_per_pixel, uint32_t* green_mask) {
    *bits_per_pixel = 32;
    *green_mask = 0x00FF00;
    const char* pretend = std::getenv("QUORLE_DESKTOP_BPP");
    if (!pretend) return;
    if (std::strcmp(pretend, "16") == 0) *bits_per_pixel = 16, *green_mask = 0x07E0;
    else if (std::strcmp(pretend, "15") == 0) *bits_per_pixel = 16, *green_mask = 0x03E0;
    else if (std::strcmp(pretend, "8") == 0) *bits_per_pixel = 8, *green_mask = 0;
}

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
