// Bitmap fonts: proportional fonts cut from a picture of glyphs, the fixed-grid
// "dosfont.bmp", colour rules, and measuring and drawing text with them.
#pragma once
#include <cstdint>

#include "display/surface.h"

struct Display;
struct Sprite;

// Frame counts are signed 8-bit: a picture's glyphs past the 127th are not used
// (except in an extended picture, below).
enum { FONT_GLYPH_COUNT = 106, FONT_NO_GLYPH = 255, FONT_MAX_GLYPHS = 127 };

// Glyph index of each code page 1250 character in a proportional font picture, or
// FONT_NO_GLYPH.
extern const unsigned char g_font_glyph_map[256];

// Fonts with every printable character. A picture may carry, after its 106 glyphs,
// one glyph for each printable byte the map above leaves out, in increasing byte
// order: the apostrophe (which then stops sharing the double quote's glyph), _ ` { | }
// and every assigned byte from 0x80 up except the eighteen Polish letters, the
// no-break space 0xA0 and the soft hyphen 0xAD, which stay blanks. Only a picture of
// exactly FONT_EXTENDED_GLYPH_COUNT glyphs is read so; any other count is cut and
// drawn by the 106-entry map alone, as always.
enum {
    FONT_EXTRA_GLYPH_COUNT = 109,
    FONT_EXTENDED_GLYPH_COUNT = FONT_GLYPH_COUNT + FONT_EXTRA_GLYPH_COUNT,
};
// The byte of each extra glyph, in picture order (extra glyph k is frame 106 + k).
extern const unsigned char g_font_extra_glyph_bytes[FONT_EXTRA_GLYPH_COUNT];
// Frame index (106 and up) of each byte's extra glyph, or FONT_NO_GLYPH.
extern const unsigned char g_font_extra_glyph_map[256];

// The frame a proportional font draws the byte `c` with, or -1 for none (a blank of
// the space width).
int font_glyph(const Sprite* font, unsigned char c);
// How many of `found` scanned glyphs the loader cuts into frames: all of an extended
// picture, else at most 127 (a signed 8-bit count).
int font_cut_count(int found);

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
// The same with the 106 glyphs of the glyph map alone, for the runs the layout
// writes itself: a LINE's rule is a '_' that a font of 106 glyphs leaves blank, and
// it stays blank in a font with the extra glyphs, so rules look as they always have.
int text_width_base(const Sprite* font, const char* text);
void text_draw_base(Sprite* font, const char* text, int x, int y, Rect* clip);

// The glyph scan of a font picture (pixels 0x00RRGGBB, rows top first): fills
// starts/widths (room for `capacity`) and returns the number of glyphs found (which
// may exceed capacity; only the first `capacity` are stored).
int font_scan_glyphs(const uint32_t* pixels, int width, int height, int32_t* starts, int32_t* widths,
                     int capacity);
