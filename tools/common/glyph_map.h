// The order of the glyphs in a proportional font picture: 106 characters of code
// page 1250, left to right, as the viewer's glyph map expects them, and after them
// the extra glyphs of a font with every printable character (the viewer's own list).
#pragma once

#include "sprites/font.h"

constexpr int GLYPH_COUNT = 106;
constexpr int EXTENDED_GLYPH_COUNT = FONT_EXTENDED_GLYPH_COUNT;

// The code page 1250 byte of glyph i. The double quote stands for both the
// double quote and the apostrophe, which share one glyph.
inline const unsigned char* glyph_order() {
    static const unsigned char order[GLYPH_COUNT + 1] =
        "0123456789abcdefghijklmnopqrstuvwxyz~!@#$%^&*()-+\\=\",."
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ:;[]"
        "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F"
        "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F"
        "/?<>";
    return order;
}

// The code page 1250 byte of glyph i of an extended picture (0 <= i < 215).
inline unsigned char extended_glyph_byte(int i) {
    return i < GLYPH_COUNT ? glyph_order()[i] : g_font_extra_glyph_bytes[i - GLYPH_COUNT];
}

// Glyph index of a code page 1250 byte in the 106 glyphs, or 255 when it has none.
inline int glyph_index(unsigned char c) {
    if (c == '\'') c = '"';
    const unsigned char* order = glyph_order();
    for (int i = 0; i < GLYPH_COUNT; i++)
        if (order[i] == c) return i;
    return 255;
}
