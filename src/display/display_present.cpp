// Presenting: the frame clock and the copy of the back buffer to the screen.
#include "display/display.h"

#include <cstring>

#include "display/frame_rows.h"
#include "platform/present.h"

void display_wait_vblank(Display* display) {
    if (!display || !display->paced) return;
    present_wait_tick();
}

// Whether two surfaces hold the same picture, row by row.
static int surfaces_equal(const Surface* a, const Surface* b) {
    if (a->width != b->width || a->height != b->height || a->bytes_per_pixel != b->bytes_per_pixel) return 0;
    if (!a->pixels || !b->pixels) return 0;
    size_t row = (size_t)a->width * (size_t)a->bytes_per_pixel;
    for (int y = 0; y < a->height; y++) {
        if (std::memcmp(a->pixels + (size_t)y * a->pitch, b->pixels + (size_t)y * b->pitch, row) != 0) return 0;
    }
    return 1;
}

void display_present(Display* display) {
    if (!display) return;
    Surface* back = display->back_buffer;
    Surface* primary = display->primary;
    if (back && primary) {
        display->present_same = display->present_count > 0 && surfaces_equal(primary, back);
        display->present_count++;
        Rect whole{0, 0, back->width, back->height};
        surface_copy(primary, 0, 0, back, &whole, 0);
        PresentFrame frame;
        if (display->presenter && display_frame_of(display, &frame)) present_frame(&frame);
    }
    display_set_target_surface(display, nullptr, 0, 0);
}
