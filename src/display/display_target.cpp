// The drawing target, the fill of the whole target and the colour-key switch.
#include "display/display.h"

int display_set_target_surface(Display* display, Surface* surface, int width, int height) {
    if (!display) return 0;
    if (!surface) {
        surface = display->back_buffer;
        width = display->width;
        height = display->height;
    }
    display->target = surface;
    display->target_rect = Rect{0, 0, width, height};
    return 1;
}

void display_clear_target(Display* display) {
    if (!display || !display->target) return;
    surface_fill(display->target, 0);
}

void display_set_color_keying(Display* display, int on) {
    if (display) display->color_keying = on;
}
