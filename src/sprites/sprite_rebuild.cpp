// Rebuilding the sprites' surfaces in place from their own records, for display_restore.
#include "display/display.h"
#include "sprites/font.h"
#include "sprites/sprite.h"

// Each kind goes back to its own creator with its record's fields and the record itself. The
// surfaces are rebuilt in place, and names and index filing stay as they were.
void sprite_rebuild(Display* display, Sprite* s) {
    switch (s->kind) {
        case SPRITE_BITMAP:
            sprite_add_bitmap(display, s->file, s->name, s->x, s->y, s->transparent, s->group, s);
            // The creator sets panel to 1; for groups above 200 it is set back to 0 here, as for
            // animations below.
            if (s->group > 200) s->panel = 0;
            break;
        case SPRITE_BUTTON:
            sprite_add_button(display, s->file, s->name, s->x, s->y, s->transparent, s->group, s);
            break;
        case SPRITE_PROGRESS:
            sprite_add_progress_bar(display, s->file, s->name, s->x, s->y, s->transparent, s->group, s);
            break;
        case SPRITE_SURFACE:
            sprite_add_surface(display, s->name, s->x, s->y, s->width, s->height, s->transparent, s->group, s);
            break;
        case SPRITE_ANIMATION:
            sprite_add_animation(display, s->file, s->name, s->x, s->y, s->transparent, s->group, s->mode, s->value, s);
            if (s->group > 200) s->panel = 0;
            break;
        case SPRITE_FONT:
            // Fonts are remade by the font loaders with their own colour and record.
            font_load(display, s->file, s->name, s->color, s);
            break;
        case SPRITE_GRID_FONT:
            font_load_grid(display, s->file, s->name, s->color, s);
            break;
        default:
            break;  // empty areas and colour rules have no surface
    }
}

void sprite_rebuild_all(Display* display) {
    // Walks the list in order; a null display rebuilds nothing.
    for (Sprite* sprite = display ? display->first_sprite : nullptr; sprite; sprite = sprite->next)
        sprite_rebuild(display, sprite);
}
