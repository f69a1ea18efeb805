// The display device: the one 640 x 480 picture, its mode and pixel format, the
// drawing target, presenting, and the places the skin fills in. It owns the sprite list.
#pragma once
#include <cstdint>

#include "display/surface.h"

struct Sprite;
struct Display;

// What restoring and shutting down do with the sprite list. The display holds the list
// but knows no sprite kind: the sprite layer installs these with the first sprite it
// files (sprite_new), so a display without sprites has none and needs none.
struct DisplaySpriteHooks {
    void (*rebuild_all)(Display* display);  // re-creates every sprite in place, first to last
    void (*delete_all)(Display* display);   // deletes every sprite, first to last
};

// Where a display shows its picture: the main window, or nowhere (tests, benchmarks
// and quorle-tool). A headless display behaves the same in every other respect.
enum { DISPLAY_HEADLESS = 0, DISPLAY_MAIN_WINDOW = 1 };

// Result codes of the display's platform operations, for dd_error_text.
enum : uint32_t {
    DD_OK = 0,
    DDERR_GENERIC = 0x80004005u,       // the window system refused an operation
    DDERR_OUTOFMEMORY = 0x8007000Eu,   // no memory for a surface
    DDERR_INVALIDPARAMS = 0x80070057u, // a size or depth that cannot be made
    DDERR_INVALIDMODE = 0x88760078u,
    DDERR_SURFACELOST = 0x887601C2u,   // never reported by software surfaces
};

// One instance, from display_create to display_shutdown. Zero-filled at creation.
struct Display {
    // The sprite list, owned by the display and kept by the sprite layer.
    Sprite* first_sprite;
    Sprite* last_sprite;
    struct SpriteIndex* sprite_index;  // lookups by name (sprites/sprite_index.cpp), or none
    int32_t next_sprite_id;        // starts at 1; each new sprite takes it and increments it
    Rect screen_rect;              // {0, 0, width, height}: the clip of panel drawing
    int32_t width, height;
    int32_t bits_per_pixel;        // 8, 16 or 32; windowed: the desktop's depth
    int32_t layout_555;            // 16 bits only: 0 = 5-6-5 pixels, 1 = 5-5-5
    int32_t restoring;             // 1 while display_restore re-creates the sprites
    int32_t device;                // 1 once the device stands (the surfaces can be made)
    Surface* primary;              // the last presented frame
    Surface* back_buffer;          // what every frame is drawn into
    int32_t has_palette;           // 8 bits only: the grey palette is attached
    uint8_t palette[256][4];       // red, green, blue, flags
    Surface* target;               // where blits draw: the back buffer or a sprite's surface
    Rect target_rect;              // {0, 0, target width, target height}
    Rect viewport_rect;            // the text viewport on the screen (skin, page turn)
    Rect window_rect;              // windowed: the client area on the desktop; full-screen: the screen
    int32_t fullscreen;
    int32_t window;                // DISPLAY_MAIN_WINDOW or DISPLAY_HEADLESS
    // Filled in by the skin loader.
    int32_t viewport_x, viewport_y, viewport_width, viewport_height;
    int32_t title_x, title_y, title_right, title_bottom;
    uint32_t title_colour;         // 0x00RRGGBB
    char title_font[256];
    char start_music[256];
    char start_cover[256];
    char end_cover[256];
    Sprite* background;            // "tlo0", remembered by start-up for the covers
    int32_t color_keying;          // 1: the frame blit honours transparency; set to 1 at creation
    int32_t presenter;             // 1 while the window's presenter is open
    int32_t paced;                 // 1: display_wait_vblank waits for the 60 Hz tick
    const DisplaySpriteHooks* sprite_hooks;  // the sprite layer's, once it filed a sprite
    uint32_t present_count;        // frames presented so far
    int32_t present_same;          // 1 when the last frame presented equalled the one before it
    uint8_t presented_palette[256][4];  // 8 bits only: the palette the last frame was presented with
};

// Creates the display of width x height. Windowed: the depth is the desktop's (32,
// or what QUORLE_DESKTOP_BPP pretends: 16, 15 for 5-5-5, 8), the window is sized
// and placed. Full-screen: `bits_per_pixel` (8, 16 or 32). Writes the creation's log
// lines. Returns the display, or none when the device cannot start; a surface or mode
// that cannot be made is fatal.
Display* display_create(int window, int width, int height, int bits_per_pixel, int fullscreen);
// Whether display_wait_vblank waits for the 60 Hz tick: a display in a window is made
// paced, and start-up turns that off for a scripted run. A display without a window
// never waits. Nothing for none.
void display_set_paced(Display* display, int paced);
// Re-reads the window rectangle (window moved or resized). 1, or 0 for none.
int display_update_screen_rect(Display* display);
// Selects the drawing target: `surface` with {0, 0, width, height}, or with none the
// back buffer with {0, 0, display width, display height}. 1, or 0 for no display.
// (display_set_target, which names a sprite, is the sprite layer's: sprites/sprite.h.)
int display_set_target_surface(Display* display, Surface* surface, int width, int height);
// Fills the whole current target with value 0. Nothing without a display or target.
void display_clear_target(Display* display);
// Sets the colour-key switch the frame blit reads (1 honour transparency, 0 not).
void display_set_color_keying(Display* display, int on);
// Returns at the next tick of the steady 60 Hz clock; at once for scripted runs
// and headless displays. Nothing for none.
void display_wait_vblank(Display* display);
// Copies the back buffer to the screen (and into `primary`) and selects the back
// buffer as drawing target again; counts the frame and notes whether it equalled the
// one before (`present_same`). Only the rectangle that changed since the last frame is
// copied and handed to the presenter (the whole picture for the first frame and after
// a change of size, depth or palette). Nothing for none.
void display_present(Display* display);
// Re-creates the back buffer and rebuilds every sprite from its source (through the
// sprite layer's hooks). Returns 1.
int display_restore(Display* display);
// Writes "shutting down directdraw", deletes every sprite (through the sprite layer's
// hooks), releases the surfaces and the presenter. Accepts none and a half-made
// display. Returns 1.
int display_shutdown(Display* display);
// The description of a result code for fatal messages; "unknown" for codes it does
// not know.
const char* dd_error_text(uint32_t code);
