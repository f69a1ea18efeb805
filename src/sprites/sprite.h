// Sprites: every named drawable of the display (panel pictures, buttons, progress
// bars, empty areas, cursors, work surfaces, article pictures and animations, fonts,
// colour rules), kept in the display's list in creation order.
#pragma once
#include <cstdint>

struct Display;
struct Surface;

enum {
    SPRITE_TEXT_SIZE = 128,
    SPRITE_MAX_SURFACES = 16,
    SPRITE_MAX_FRAMES = 256,
    SPRITE_KEYS = 3,  // the keys sprites are found by: name, name and colour, rule colour
};

// Sprite kinds; the numbers matter, since hit tests select kinds by a bit mask.
enum SpriteKind {
    SPRITE_BITMAP = 0,
    SPRITE_BUTTON = 1,
    SPRITE_FONT = 3,
    SPRITE_EMPTY = 4,
    SPRITE_PROGRESS = 5,
    SPRITE_GRID_FONT = 7,
    SPRITE_SURFACE = 8,
    SPRITE_ANIMATION = 9,
    SPRITE_COLOR_RULE = 10,
};

// One drawable. Owned by the display's list from its creator to sprite_delete. Its
// name, colour and kind are set by its creator, which then files it in the
// display's index under them; nothing else changes them.
struct Sprite {
    char* name;                    // 128 bytes; found by this name (may be empty)
    char* file;                    // 128 bytes; the picture (animations: the list)
    int32_t id;                    // unique for the display's lifetime
    int8_t frame_count;            // valid frames of a strip; fonts: glyphs
    int16_t extra_glyphs;          // fonts: glyphs cut after the 106 of the glyph map (0 or 109)
    int8_t current_frame;          // buttons: fade step; animations: picture shown
    int32_t pressed;               // buttons: 1 while the mouse button is held on it
    Surface* surface;              // the single surface, or none
    int32_t surface_count;         // 0: frames come from `surface`; else table entries used
    Surface* surfaces[SPRITE_MAX_SURFACES];
    uint8_t transparent;           // 1: colour key 0
    int32_t x, y;
    int32_t width, height;
    int32_t frame_surface[SPRITE_MAX_FRAMES];
    int32_t frame_x[SPRITE_MAX_FRAMES];
    int32_t frame_y[SPRITE_MAX_FRAMES];
    int32_t frame_w[SPRITE_MAX_FRAMES];
    int32_t frame_h[SPRITE_MAX_FRAMES];
    int32_t mode;                  // animations: play mode; fonts: the space width
    int32_t value;                 // animations: delay; progress bars: 0..65535; rules: replacement
    int32_t tick_counter;          // animations
    int8_t direction;              // animations: +1 or -1
    uint8_t kind;                  // SpriteKind
    int32_t panel;                 // 1: drawn by the panel refresh
    int16_t group;                 // 255 or more: never drawn by the panel refresh
    int32_t color;                 // fonts: requested colour; rules: colour replaced; -1: none
    Display* display;
    Sprite* next;
    Sprite* previous;
    // The display's index of the list (sprite_index.cpp): for each key it is filed
    // under (bit k of `filed`), the hash and its ring of sprites of the same key in
    // list order.
    uint64_t key_hash[SPRITE_KEYS];
    Sprite* same_next[SPRITE_KEYS];
    Sprite* same_prev[SPRITE_KEYS];
    uint8_t filed;
};

// An empty record appended to the end of the display's list, or none when memory is short.
Sprite* sprite_new(Display* display);
// Unlinks and releases a sprite and its surfaces (logging "deleting bitmap" for
// sprites made from a file). Either argument none: nothing.
void sprite_delete(Display* display, Sprite* sprite);
// The first sprite in list order whose name equals `name` exactly, or none. Takes
// the same time however many sprites there are.
Sprite* sprite_find(Display* display, const char* name);
// 1 when `sprite` is in the display's list, found by its address alone: a sprite
// already deleted (even with its display shut down) is never read.
int sprite_listed(Display* display, const Sprite* sprite);

// The creators. The last argument is none to make a new sprite, or the sprite itself
// when display_restore rebuilds it in place (its own file is read again then). Every
// failure is fatal with the creator's message; only sprite_add_bitmap returns none,
// for a file list with a comma.
Sprite* sprite_load_strip(Display* display, const char* file, int x, int y, int frames,
                          int transparent, int plain, Sprite* record);
Sprite* sprite_add_bitmap(Display* display, const char* file, const char* name, int x, int y,
                          int transparent, int group, Sprite* record);
Sprite* sprite_add_button(Display* display, const char* file, const char* name, int x, int y,
                          int transparent, int group, Sprite* record);
Sprite* sprite_add_progress_bar(Display* display, const char* file, const char* name, int x, int y,
                                int transparent, int group, Sprite* record);
Sprite* sprite_add_empty(Display* display, const char* name, int x, int y, int width, int height);
Sprite* sprite_add_surface(Display* display, const char* name, int x, int y, int width, int height,
                           int transparent, int group, Sprite* record);
Sprite* sprite_add_animation(Display* display, const char* files, const char* name, int x, int y,
                             int transparent, int group, int mode, int delay, Sprite* record);
Sprite* sprite_add_color_rule(Display* display, const char* name, int32_t color, int32_t replacement);

// Rebuilds one sprite's surfaces from its files, in place (used by display_restore).
void sprite_rebuild(Display* display, Sprite* sprite);
// display_restore's walk: every sprite rebuilt in place, first to last.
void sprite_rebuild_all(Display* display);
// display_shutdown's walk: every sprite deleted, first to last.
void sprite_delete_all(Display* display);

// The display's drawing target: the sprite's surface with {0, 0, sprite width, sprite
// height}, or with none the back buffer with {0, 0, display width, display height}.
// 1, or 0 for no display.
int display_set_target(Display* display, Sprite* sprite);
// Fills a sprite's whole surface with value 0. Nothing for none or no surface.
void display_clear_sprite(Sprite* sprite);
