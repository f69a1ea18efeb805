// The display's sprite list: new records, deletion, and lookup by name and by
// address (through the list's index while it stands).
#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "display/display.h"
#include "display/surface.h"
#include "markup/name_index.h"
#include "sprites/sprite.h"
#include "sprites/sprite_internal.h"

// What the display's restore and shutdown do with the list: the sprite layer's
// walks, installed with the first sprite filed.
static const DisplaySpriteHooks k_list_hooks = {sprite_rebuild_all, sprite_delete_all};

// Name and file get SPRITE_TEXT_SIZE bytes each. If any of the three allocations fails, all are
// freed and null is returned before the sprite joins the list.
Sprite* sprite_new(Display* display) {
    auto* sprite = static_cast<Sprite*>(mem_alloc(sizeof(Sprite)));
    if (!sprite) return nullptr;
    sprite->name = static_cast<char*>(mem_alloc(SPRITE_TEXT_SIZE));
    sprite->file = static_cast<char*>(mem_alloc(SPRITE_TEXT_SIZE));
    if (!sprite->name || !sprite->file) {
        mem_free(sprite->name);
        mem_free(sprite->file);
        mem_free(sprite);
        return nullptr;
    }
    // The hooks are installed on every new sprite, so restore and shutdown walk the list once any
    // sprite exists.
    display->sprite_hooks = &k_list_hooks;
    sprite->display = display;
    sprite->panel = 1;
    // Ids only grow and sprites are only appended, so list order is id order, which the index's
    // rings rely on.
    sprite->id = display->next_sprite_id++;
    sprite->previous = display->last_sprite;
    if (display->last_sprite) display->last_sprite->next = sprite;
    else display->first_sprite = sprite;
    display->last_sprite = sprite;
    // The sprite is filed after it is appended, so a sprite that is the only one in the list
    // starts the index.
    sprite_index_add(display, sprite);
    return sprite;
}

void sprite_delete(Display* display, Sprite* sprite) {
    if (!display || !sprite) return;
    if (g_error_logging > 0 && sprite->kind != SPRITE_EMPTY && sprite->file[0])
        log_write("[%s] deleting bitmap '%s'\n", log_now(), sprite->file);
    // The sprite is taken out of the index while its links are still intact. When the list becomes
    // empty the index is dropped, so the next first sprite starts a fresh one.
    sprite_index_remove(display, sprite);
    if (sprite->previous) sprite->previous->next = sprite->next;
    else display->first_sprite = sprite->next;
    if (sprite->next) sprite->next->previous = sprite->previous;
    else display->last_sprite = sprite->previous;
    if (!display->first_sprite) sprite_index_drop(display);
    surface_free(sprite->surface);
    for (int i = 0; i < sprite->surface_count && i < SPRITE_MAX_SURFACES; i++) surface_free(sprite->surfaces[i]);
    mem_free(sprite->name);
    mem_free(sprite->file);
    mem_free(sprite);
}

void sprite_delete_all(Display* display) {
    while (display && display->first_sprite) sprite_delete(display, display->first_sprite);
}

Sprite* sprite_find(Display* display, const char* name) {
    if (!display || !name) return nullptr;
    // With the index standing, the first sprite in list order that holds the name is returned; the
    // walk below also returns the first match.
    if (sprite_index_ready(display)) return sprite_index_first(display, SPRITE_KEY_NAME, name, 0);
    for (Sprite* sprite = display->first_sprite; sprite; sprite = sprite->next) {
        if (name_equal(sprite->name, name)) return sprite;
    }
    return nullptr;
}

int sprite_listed(Display* display, const Sprite* sprite) {
    if (!display || !sprite) return 0;
    if (sprite_index_ready(display)) return sprite_index_holds(display, sprite);
    for (const Sprite* s = display->first_sprite; s; s = s->next) {
        if (record_equal(s, sprite)) return 1;
    }
    return 0;
}

// Copies text into a sprite's 128-byte field, cut to fit.
void sprite_set_text(char* field, const char* text) {
    // strncpy writes no terminator when the text fills all 127 bytes, so the last byte is set by
    // hand: a 200-byte text keeps its first 127.
    std::strncpy(field, text ? text : "", SPRITE_TEXT_SIZE - 1);
    field[SPRITE_TEXT_SIZE - 1] = 0;
}
