// What a document owns through the layout: the sprites its formatter made (a list
// that grows as needed), its section list and its tables, and their release with it.
#include "display/display.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "markup/name_index.h"
#include "shell/memory.h"
#include "sprites/sprite.h"

int doc_own_sprite(Document* doc, Sprite* sprite) {
    if (!doc || !sprite) return 1;
    if (doc_owns_sprite(doc, sprite)) return 1;
    if (!layout_room_for_owned(doc)) return 0;
    doc->owned[doc->owned_count++] = sprite;
    return 1;
}

int doc_owns_sprite(const Document* doc, const Sprite* sprite) {
    for (uint32_t i = 0; doc && sprite && i < doc->owned_count; i++) {
        if (record_equal(doc->owned[i], sprite)) return 1;
    }
    return 0;
}

// 1 when the sprite is still in the display's list (a display that was shut down
// has already released every sprite, and a document may outlive it).
static int still_listed(Display* display, const Sprite* sprite) {
    for (Sprite* s = display ? display->first_sprite : nullptr; s; s = s->next) {
        if (record_equal(s, sprite)) return 1;
    }
    return 0;
}

void doc_release_sprites(Document* doc) {
    if (!doc) return;
    Display* display = layout_display();
    for (uint32_t i = 0; doc->owned && i < doc->owned_count && i < doc->owned_capacity; i++) {
        Sprite* sprite = doc->owned[i];
        doc->owned[i] = nullptr;
        // The current font may be one of them; it must not outlive its sprite.
        if (g_layout_font == sprite) g_layout_font = nullptr;
        if (still_listed(display, sprite)) sprite_delete(display, sprite);
    }
    doc->owned_count = 0;
}

void doc_release_layout(Document* doc) {
    if (!doc) return;
    doc_release_sprites(doc);
    mem_free(doc->owned);
    doc->owned = nullptr;
    doc->owned_capacity = 0;
    doc_free(doc->section_list);
    doc->section_list = nullptr;
    layout_free_tables(doc);
}
