// Presenting: the frame clock and the copy of the back buffer to the screen.
#include "display/display.h"

#include "display/frame_rows.h"
#include "platform/present.h"

void display_wait_vblank(Display* display) {
    if (!display || !display->paced) return;
    present_wait_tick();
}

void display_present(Display* display) {
    if (!display) return;
    Surface* back = display->back_buffer;
    Surface* primary = display->primary;
    if (back && primary) {
        Rect whole{0, 0, back->width, back->height};
        surface_copy(primary, 0, 0, back, &whole, 0);
        PresentFrame frame;
        if (display->presenter && display_frame_of(display, &frame)) present_frame(&frame);
    }
    display_set_target_surface(display, nullptr, 0, 0);
}
