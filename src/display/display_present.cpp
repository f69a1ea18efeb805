// Presenting: the frame clock and the copy of the back buffer to the screen, limited
// to the rectangle that changed since the last frame.
#include "display/display.h"

#include <cstring>

#include "display/frame_rows.h"
#include "display/surface_changes.h"
#include "platform/present.h"

void display_wait_vblank(Display* display) {
    if (!display || !display->paced) return;
    present_wait_tick();
}

// What changed since the last presented frame: the rectangle where the back buffer
// differs from the primary, or all of it for the first frame and when the 8-bit
// palette is not the one the primary was shown with.
static Rect changed_since_last_frame(const Display* display) {
    const Surface* back = display->back_buffer;
    Rect whole{0, 0, back->width, back->height};
    if (display->present_count == 0) return whole;
    if (display->primary->bytes_per_pixel == 1 &&
        std::memcmp(display->presented_palette, display->palette, sizeof display->palette) != 0)
        return whole;
    return surface_changed_rect(display->primary, back);
}

// Hands the presenter the changed rectangle, cut to the frame it shows.
static void set_changed(PresentFrame* frame, Rect changed) {
    if (changed.right > frame->width) changed.right = frame->width;
    if (changed.bottom > frame->height) changed.bottom = frame->height;
    if (changed.left >= changed.right || changed.top >= changed.bottom) changed = Rect{0, 0, 0, 0};
    frame->dirty_x = changed.left, frame->dirty_y = changed.top;
    frame->dirty_w = changed.right - changed.left, frame->dirty_h = changed.bottom - changed.top;
}

void display_present(Display* display) {
    if (!display) return;
    Surface* back = display->back_buffer;
    Surface* primary = display->primary;
    if (back && primary) {
        Rect changed = changed_since_last_frame(display);
        display->present_same = display->present_count > 0 && changed.right == changed.left;
        display->present_count++;
        surface_copy(primary, changed.left, changed.top, back, &changed, 0);
        std::memcpy(display->presented_palette, display->palette, sizeof display->palette);
        PresentFrame frame;
        if (display->presenter && display_frame_of(display, &frame)) {
            set_changed(&frame, changed);
            present_frame(&frame);
        }
    }
    display_set_target_surface(display, nullptr, 0, 0);
}
