// The drawing target, the fills of whole surfaces and the colour-key switch.
#include "display/display.h"
#include "sprites/sprite.h"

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

int display_set_target(Display* display, Sprite* sprite) {
    if (!display) return 0;
    if (sprite) return display_set_target_surface(display, sprite->surface, sprite->width, sprite->height);
    return display_set_target_surface(display, nullptr, 0, 0);
}

void display_clear_target(Display* display) {
    if (!display || !display->target) return;
    surface_fill(display->target, 0);
}

void display_clear_sprite(Sprite* sprite) {
    if (sprite && sprite->surface) surface_fill(sprite->surface, 0);
}

void display_set_color_keying(Display* display, int on) {
    if (display) display->color_keying = on;
}
