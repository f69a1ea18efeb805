// The display's index of its sprite list, so that finding a sprite does not walk
// the list: for each key a sprite is found by (its name; its name and colour, as
// fonts are found; the colour a colour rule replaces) the first sprite in list order
// that holds it, the others of the same key in a ring after it; and every sprite by
// its address. Sprites are appended to the list and never move, so list order is id
// order. The index stands from the list's first sprite until it is empty again;
// when memory runs out for it, it is dropped and lookups walk the list.
#include <cstdint>
#include <cstring>

#include "base/memory.h"
#include "display/display.h"
#include "markup/name_index.h"
#include "sprites/sprite.h"
#include "sprites/sprite_internal.h"

struct SpriteIndex {
    NameIndex keys[SPRITE_KEYS];
    NameIndex addresses;
};

namespace {

struct Key {
    const char* name;
    int32_t colour;
};

int same_name(const void* item, const void* key) {
    return std::strcmp(static_cast<const Sprite*>(item)->name, static_cast<const Key*>(key)->name) == 0;
}
int same_face(const void* item, const void* key) {
    const Sprite* s = static_cast<const Sprite*>(item);
    return s->color == static_cast<const Key*>(key)->colour && same_name(item, key);
}
int same_rule(const void* item, const void* key) {
    return static_cast<const Sprite*>(item)->color == static_cast<const Key*>(key)->colour;
}
int same_address(const void* item, const void* key) { return item == key; }

const NameMatch k_match[SPRITE_KEYS] = {same_name, same_face, same_rule};

uint64_t hash_of(int k, const Key& key) {
    if (k == SPRITE_KEY_NAME) return name_hash(key.name);
    if (k == SPRITE_KEY_FACE) return name_hash_mix(name_hash(key.name), (uint32_t)key.colour);
    return name_hash_mix(SPRITE_COLOR_RULE, (uint32_t)key.colour);
}

uint64_t address_hash(const void* sprite) { return name_hash_mix(0, (uint64_t)(uintptr_t)sprite); }

// Colour rules alone are found by the colour they replace.
int holds_key(int k, const Sprite* s) { return k != SPRITE_KEY_RULE || s->kind == SPRITE_COLOR_RULE; }

// Puts s into the ring after `before`.
void link_after(int k, Sprite* before, Sprite* s) {
    s->same_prev[k] = before;
    s->same_next[k] = before->same_next[k];
    before->same_next[k]->same_prev[k] = s;
    before->same_next[k] = s;
}

// Files s under key k: first of its key, or in the ring at its place in list order
// (a new sprite is the last, found at once). 1, or 0 when memory runs out.
int file_under(SpriteIndex* index, int k, Sprite* s) {
    Key key = {s->name, s->color};
    uint64_t hash = hash_of(k, key);
    auto* first = static_cast<Sprite*>(name_index_find(&index->keys[k], hash, k_match[k], &key));
    s->key_hash[k] = hash;
    if (!first) {
        if (!name_index_add(&index->keys[k], hash, s)) return 0;
        s->same_next[k] = s->same_prev[k] = s;
    } else {
        Sprite* before = first->same_prev[k];
        while (before != first && before->id > s->id) before = before->same_prev[k];
        if (before == first && first->id > s->id) {
            name_index_replace(&index->keys[k], hash, first, s);
            before = first->same_prev[k];
        }
        link_after(k, before, s);
    }
    s->filed |= (uint8_t)(1 << k);
    return 1;
}

// Takes s out of key k; the next of its ring becomes first when s was.
void unfile(SpriteIndex* index, int k, Sprite* s) {
    if (!(s->filed & (1 << k))) return;
    s->filed &= (uint8_t)~(1 << k);
    Sprite* next = s->same_next[k];
    if (next == s) {
        name_index_remove(&index->keys[k], s->key_hash[k], s);
        return;
    }
    s->same_prev[k]->same_next[k] = next;
    next->same_prev[k] = s->same_prev[k];
    name_index_replace(&index->keys[k], s->key_hash[k], s, next);
}

int file_keys(SpriteIndex* index, Sprite* s) {
    for (int k = 0; k < SPRITE_KEYS; k++) {
        if (holds_key(k, s) && !file_under(index, k, s)) return 0;
    }
    return 1;
}

}  // namespace

void sprite_index_drop(Display* display) {
    SpriteIndex* index = display->sprite_index;
    if (!index) return;
    for (NameIndex& keys : index->keys) name_index_free(&keys);
    name_index_free(&index->addresses);
    mem_free(index);
    display->sprite_index = nullptr;
}

void sprite_index_add(Display* display, Sprite* sprite) {
    sprite->filed = 0;
    // Only an index started on an empty list holds every sprite.
    if (!display->sprite_index && display->first_sprite == sprite && display->last_sprite == sprite)
        display->sprite_index = static_cast<SpriteIndex*>(mem_alloc(sizeof(SpriteIndex)));
    SpriteIndex* index = display->sprite_index;
    if (!index) return;
    if (!name_index_add(&index->addresses, address_hash(sprite), sprite) || !file_keys(index, sprite))
        sprite_index_drop(display);
}

void sprite_index_note(Display* display, Sprite* sprite) {
    SpriteIndex* index = display->sprite_index;
    if (!index) return;
    for (int k = 0; k < SPRITE_KEYS; k++) unfile(index, k, sprite);
    if (!file_keys(index, sprite)) sprite_index_drop(display);
}

void sprite_index_remove(Display* display, Sprite* sprite) {
    SpriteIndex* index = display->sprite_index;
    if (!index) return;
    for (int k = 0; k < SPRITE_KEYS; k++) unfile(index, k, sprite);
    name_index_remove(&index->addresses, address_hash(sprite), sprite);
}

int sprite_index_ready(const Display* display) { return display->sprite_index != nullptr; }

Sprite* sprite_index_first(const Display* display, int k, const char* name, int32_t colour) {
    Key key = {name, colour};
    return static_cast<Sprite*>(name_index_find(&display->sprite_index->keys[k], hash_of(k, key), k_match[k], &key));
}

int sprite_index_holds(const Display* display, const Sprite* sprite) {
    return name_index_find(&display->sprite_index->addresses, address_hash(sprite), same_address, sprite) != nullptr;
}
