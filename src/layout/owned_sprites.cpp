// What a document owns through the layout: the sprites its formatter made (a list
// that grows as needed), its section list and its tables, and their release with it.
#include "base/memory.h"
#include "display/display.h"
#include "layout/layout.h"
#include "layout/layout_internal.h"
#include "markup/name_index.h"
#include "sprites/sprite.h"

static uint64_t address_hash(const Sprite* sprite) { return name_hash_mix(0, (uint64_t)(uintptr_t)sprite); }
static int is_sprite(const void* item, const void* key) { return item == key; }

// The owned sprites are indexed by address from the first one on. Once memory runs
// out for the index it is gone (capacity 0 with sprites owned) and the list is
// walked instead.
static int owned_indexed(const Document* doc) { return doc->owned_index.capacity != 0; }

int doc_own_sprite(Document* doc, Sprite* sprite) {
    if (!doc || !sprite) return 1;
    if (doc_owns_sprite(doc, sprite)) return 1;
    if (!layout_room_for_owned(doc)) return 0;
    if ((doc->owned_count == 0 || owned_indexed(doc)) &&
        !name_index_add(&doc->owned_index, address_hash(sprite), sprite))
        name_index_free(&doc->owned_index);
    doc->owned[doc->owned_count++] = sprite;
    return 1;
}

int doc_owns_sprite(const Document* doc, const Sprite* sprite) {
    if (!doc || !sprite) return 0;
    if (owned_indexed(doc)) return name_index_find(&doc->owned_index, address_hash(sprite), is_sprite, sprite) != nullptr;
    for (uint32_t i = 0; i < doc->owned_count; i++) {
        if (record_equal(doc->owned[i], sprite)) return 1;
    }
    return 0;
}

void doc_release_sprites(Document* doc) {
    if (!doc) return;
    Display* display = layout_display();
    for (uint32_t i = 0; doc->owned && i < doc->owned_count && i < doc->owned_capacity; i++) {
        Sprite* sprite = doc->owned[i];
        doc->owned[i] = nullptr;
        // The current font may be one of them; it must not outlive its sprite. A
        // display that was shut down has released every sprite already, and a
        // document may outlive it.
        if (g_layout_font == sprite) g_layout_font = nullptr;
        if (sprite_listed(display, sprite)) sprite_delete(display, sprite);
    }
    doc->owned_count = 0;
    name_index_free(&doc->owned_index);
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
