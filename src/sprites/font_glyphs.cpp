// The glyph map of proportional fonts and the column scan that finds the glyphs in
// a font picture.
#include "sprites/font.h"

namespace {

// Builds the 256-entry map from the order in which glyphs stand in a font picture.
struct GlyphMap {
    unsigned char map[256];
    constexpr GlyphMap() : map() {
        for (int i = 0; i < 256; i++) map[i] = FONT_NO_GLYPH;
        const unsigned char order[] =
            "0123456789abcdefghijklmnopqrstuvwxyz~!@#$%^&*()-+\\=\",.ABCDEFGHIJKLMNOPQRSTUVWXYZ:;[]"
            "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\xBF\x9F\xA5\xC6\xCA\xA3\xD1\xD3\x8C\xAF\x8F/?<>";
        for (int i = 0; i < FONT_GLYPH_COUNT; i++) map[order[i]] = (unsigned char)i;
        map[(unsigned char)'\''] = 51;  // the apostrophe shares the double quote's glyph
    }
};

constexpr GlyphMap k_glyph_map;
static_assert(k_glyph_map.map[(unsigned char)'>'] == 105);
static_assert(k_glyph_map.map[(unsigned char)'Z'] == 79);
static_assert(k_glyph_map.map[0x8F] == 101);

}  // namespace

const unsigned char g_font_glyph_map[256] = {
#define ROW(r) k_glyph_map.map[r + 0], k_glyph_map.map[r + 1], k_glyph_map.map[r + 2], k_glyph_map.map[r + 3], \
               k_glyph_map.map[r + 4], k_glyph_map.map[r + 5], k_glyph_map.map[r + 6], k_glyph_map.map[r + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
    ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

// A column is ink when one of its pixels is brighter than 0x020202 as a number.
static int column_has_ink(const uint32_t* pixels, int width, int height, int x) {
    for (int y = 0; y < height; y++) {
        if ((pixels[(long)y * width + x] & 0xFFFFFF) > 0x020202) return 1;
    }
    return 0;
}

int font_scan_glyphs(const uint32_t* pixels, int width, int height, int32_t* starts, int32_t* widths,
                     int capacity) {
    int count = 0, start = -1;
    for (int x = 0; x <= width; x++) {
        int ink = x < width && column_has_ink(pixels, width, height, x);
        if (ink && start < 0) start = x;
        if (!ink && start >= 0) {
            if (count < capacity) {
                starts[count] = start;
                widths[count] = x - start;
            }
            count++;
            start = -1;
        }
    }
    return count;
}
