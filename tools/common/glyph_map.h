// The order of the glyphs in a proportional font picture: 106 characters of code
// page 1250, left to right, as the viewer's glyph map expects them.
#pragma once

constexpr int GLYPH_COUNT = 106;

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

// Glyph index of a code page 1250 byte, or 255 when it has no glyph.
inline int glyph_index(unsigned char c) {
    if (c == '\'') c = '"';
    const unsigned char* order = glyph_order();
    for (int i = 0; i < GLYPH_COUNT; i++)
        if (order[i] == c) return i;
    return 255;
}
