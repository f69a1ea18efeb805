// Helpers shared by the sprite layer's files.
#pragma once
#include <cstdint>

struct Display;

// Copies text into a sprite's 128-byte field, cut to fit.
void sprite_set_text(char* field, const char* text);
// The plain strip of sprite_load_strip at 0, 0, transparent, with the picture's
// pixels multiplied by `tint` before the surface is made (the fixed-grid font). Its
// failures are the strip's, fatal with the strip's messages.
Sprite* sprite_load_tinted_strip(Display* display, const char* file, int frames, int32_t tint, Sprite* record);
// fatal_error with `format` filled with one text argument.
[[noreturn]] void sprite_fatal(Display* display, const char* format, const char* argument);
// The fatal "Error while loading bitmap - [named] - probably file not found", with the
// picture loader's real cause for `picture` (the file that failed: `named` itself,
// or one frame of an animation's list) added on standard error.
[[noreturn]] void sprite_fatal_load(Display* display, const char* named, const char* picture);

// The display's index of its sprite list (sprite_index.cpp).
enum SpriteKeyKind {
    SPRITE_KEY_NAME = 0,  // the name (sprite_find)
    SPRITE_KEY_FACE = 1,  // the name and the colour (font_find)
    SPRITE_KEY_RULE = 2,  // the colour a colour rule replaces (color_rule_apply)
};
struct Sprite;
// A sprite just appended to the list: filed under its keys (an index is started
// when it is the only sprite).
void sprite_index_add(Display* display, Sprite* sprite);
// Its creator changed its name, colour or kind: filed again under them.
void sprite_index_note(Display* display, Sprite* sprite);
// A sprite about to leave the list: taken out.
void sprite_index_remove(Display* display, Sprite* sprite);
// Frees the index; lookups walk the list until the list is empty again.
void sprite_index_drop(Display* display);
// 1 while the index stands; without it the lookups below must not be used.
int sprite_index_ready(const Display* display);
// The first sprite in list order that holds the key, or none.
Sprite* sprite_index_first(const Display* display, int key, const char* name, int32_t colour);
// 1 when the sprite (only its address is used) is in the list.
int sprite_index_holds(const Display* display, const Sprite* sprite);
