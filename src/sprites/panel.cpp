// The panel: drawing every panel sprite each frame, hit tests, button fades and
// animation steps.
#include "sprites/panel.h"

#include "base/log.h"
#include "display/display.h"
#include "sprites/blit.h"
#include "sprites/sprite.h"

// Draws one panel sprite; returns the result that counts towards a restore (1 when
// nothing of its kind is drawn).
static int draw_panel_sprite(Display* display, Sprite* sprite) {
    Rect* screen = &display->screen_rect;
    switch (sprite->kind) {
        case SPRITE_BITMAP:
            // Bitmaps always draw frame 0, and that blit's result is what counts towards a
            // restore.
            return blit_panel_frame(sprite, sprite->x, sprite->y, 0, screen);
        case SPRITE_BUTTON:
            // The fade moves one frame per refresh: while pressed it climbs to the last frame,
            // released it falls back to 0; with 6 frames a press reaches frame 5 after five
            // refreshes.
            if (sprite->pressed) {
                if (sprite->current_frame < sprite->frame_count - 1) sprite->current_frame++;
            } else if (sprite->current_frame > 0) {
                sprite->current_frame--;
            }
            return blit_frame(sprite, sprite->x, sprite->y, sprite->current_frame, screen);
        case SPRITE_PROGRESS:
            // The background blit's result is ignored; only the part of frame 1 sized by `value`
            // counts.
            blit_panel_frame(sprite, sprite->x, sprite->y, 0, screen);
            return blit_panel_frame_part(sprite, sprite->x, sprite->y, sprite->value, 1, screen);
        default:
            return 1;
    }
}

void panel_refresh(Display* display) {
    if (!display) return;
    int failed = 0;
    for (Sprite* sprite = display->first_sprite; sprite; sprite = sprite->next) {
        if (sprite->panel != 1 || sprite->group >= 255) continue;
        // One zero result is enough, but the restore waits until the whole list has been drawn.
        if (!draw_panel_sprite(display, sprite)) failed = 1;
        sprite->panel = 1;
    }
    if (failed) display_restore(display);
}

Sprite* sprite_hit(Display* display, int x, int y, int mask) {
    if (!display) fatal_error(nullptr, "Sprite list not initialized! [find by point and type]");
    for (Sprite* sprite = display->first_sprite; sprite; sprite = sprite->next) {
        // Kinds are tested bitwise, so a bitmap (kind 0) never matches any mask; with mask 5, kind
        // 9 matches too, since 9 & 5 is 1.
        if ((sprite->kind & mask) == 0) continue;
        int f = sprite->current_frame;
        // A negative frame means nothing is shown, so there is nothing to hit.
        if (f < 0) continue;
        // Summed in 64 bits: a skin may place a sprite at the edge of 32 bits.
        if (y >= sprite->y && y <= (int64_t)sprite->y + sprite->frame_h[f] && x >= sprite->x &&
            x <= (int64_t)sprite->x + sprite->frame_w[f])
            return sprite;
    }
    return nullptr;
}

Sprite* button_press(Display* display, int x, int y) {
    Sprite* sprite = sprite_hit(display, x, y, SPRITE_MASK_PANEL);
    // Any kind found is returned, but only a button is marked pressed and queued for its fade.
    if (sprite && sprite->kind == SPRITE_BUTTON) {
        sprite->pressed = 1;
        sprite->panel = 1;
    }
    return sprite;
}

int button_release(Display* display, Sprite* sprite, int x, int y) {
    if (!sprite) return 0;
    sprite->pressed = 0;
    sprite->panel = 1;
    Sprite* under = sprite_hit(display, x, y, SPRITE_MASK_PANEL);
    // Sprites are compared by id, which stays unique for the display's lifetime.
    return under && under->id == sprite->id;
}

int animation_tick(Sprite* sprite) {
    if (!sprite || sprite->kind != SPRITE_ANIMATION) return 0;
    // A delay of 2 gives ticks 1 and 2 with no change; tick 3 resets the counter and steps, so the
    // frame moves every third tick.
    if (++sprite->tick_counter <= sprite->value) return 1;
    sprite->tick_counter = 0;
    sprite->current_frame = (int8_t)(sprite->current_frame + sprite->direction);
    if (sprite->current_frame >= 0 && sprite->current_frame < sprite->surface_count) return 1;
    // Ping-pong: with 4 pictures, frame 3 stepping to 4 flips to -1 and clamps back to 3, so each
    // end picture is shown for two steps.
    if (sprite->mode == 1) {
        sprite->direction = sprite->direction == 1 ? -1 : 1;
        if (sprite->current_frame < 0) sprite->current_frame = 0;
        if (sprite->current_frame >= sprite->surface_count) sprite->current_frame = (int8_t)(sprite->surface_count - 1);
    } else if (sprite->mode == 0) {
        // Loop mode wraps to 0 whichever end was passed.
        sprite->current_frame = 0;
    } else {
        // Other modes stop at the last picture instead of running past the table.
        sprite->current_frame = (int8_t)(sprite->surface_count > 0 ? sprite->surface_count - 1 : 0);
    }
    return 1;
}
