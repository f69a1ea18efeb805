// Bitmap fonts: proportional fonts cut from a picture of glyphs, the fixed-grid
// "dosfont.bmp", colour rules, and measuring and drawing text with them.
#pragma once
#include <cstdint>

#include "display/surface.h"

struct Display;
struct Sprite;

enum { FONT_GLYPH_COUNT = 106, FONT_NO_GLYPH = 255 };

// Glyph index of each code page 1250 character in a proportional font picture, or
// FONT_NO_GLYPH.
extern const unsigned char g_font_glyph_map[256];

// The first font sprite named `name` made in `color`, or none. No display is fatal.
Sprite* font_find(Display* display, const char* name, int32_t color);
// Makes a proportional font from the picture `file` in `color` (the fixed-grid font
// when file is "dosfont.bmp"); `record` is the sprite being rebuilt, or none.
// Failures are fatal.
Sprite* font_load(Display* display, const char* file, const char* name, int32_t color, Sprite* record);
Sprite* font_load_grid(Display* display, const char* file, const char* name, int32_t color, Sprite* record);
// The replacement colour of the first colour rule for `color`, or `color` itself.
int32_t color_rule_apply(Display* display, int32_t color);
// Width of `text` in pixels; 0 for no font or no text.
int text_width(const Sprite* font, const char* text);
// Draws `text` with its top-left corner at (x, y) into the current target, clipped
// to `clip` (none: the target rectangle).
void text_draw(Sprite* font, const char* text, int x, int y, Rect* clip);

// The glyph scan of a font picture (pixels 0x00RRGGBB, rows top first): fills
// starts/widths (room for `capacity`) and returns the number of glyphs found (which
// may exceed capacity; only the first `capacity` are stored).
int font_scan_glyphs(const uint32_t* pixels, int width, int height, int32_t* starts, int32_t* widths,
                     int capacity);
