// A sprite as the display's drawing target, and clearing a sprite's surface: the
// display's calls that name a sprite, kept with the sprites, which know their surface
// and size.
#include "display/display.h"
#include "display/surface.h"
#include "sprites/sprite.h"

int display_set_target(Display* display, Sprite* sprite) {
    if (!display) return 0;
    if (sprite) return display_set_target_surface(display, sprite->surface, sprite->width, sprite->height);
    return display_set_target_surface(display, nullptr, 0, 0);
}

void display_clear_sprite(Sprite* sprite) {
    if (sprite && sprite->surface) surface_fill(sprite->surface, 0);
}
