// The glyph maps of proportional fonts (the 106 glyphs every font has, and the extra
// glyphs of a font with every printable character) and the column scan that finds
// the glyphs in a font picture.
#include "sprites/font.h"

#include "sprites/sprite.h"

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

// A byte that code page 1250 prints with ink: not a control code, not one of the five
// unassigned positions, not the blank, the no-break space or the soft hyphen.
constexpr bool printable_with_ink(int b) {
    if (b <= 0x20 || b == 0x7F) return false;
    if (b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98) return false;
    return b != 0xA0 && b != 0xAD;
}

// The extra glyphs: every printable byte without a glyph of its own in the map above,
// in increasing byte order.
struct ExtraGlyphs {
    unsigned char bytes[FONT_EXTRA_GLYPH_COUNT];
    unsigned char map[256];
    int count;
    constexpr ExtraGlyphs() : bytes(), map(), count(0) {
        for (int b = 0; b < 256; b++) map[b] = FONT_NO_GLYPH;
        for (int b = 0; b < 256; b++) {
            if (!printable_with_ink(b)) continue;
            if (k_glyph_map.map[b] != FONT_NO_GLYPH && b != '\'') continue;
            if (count < FONT_EXTRA_GLYPH_COUNT) {
                bytes[count] = (unsigned char)b;
                map[b] = (unsigned char)(FONT_GLYPH_COUNT + count);
            }
            count++;
        }
    }
};

constexpr ExtraGlyphs k_extra_glyphs;
static_assert(k_extra_glyphs.count == FONT_EXTRA_GLYPH_COUNT);
static_assert((int)FONT_EXTENDED_GLYPH_COUNT <= (int)SPRITE_MAX_FRAMES && (int)FONT_EXTENDED_GLYPH_COUNT < (int)FONT_NO_GLYPH);
static_assert(k_extra_glyphs.map[(unsigned char)'\''] == 106);
static_assert(k_extra_glyphs.map[0xFF] == FONT_EXTENDED_GLYPH_COUNT - 1);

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

const unsigned char g_font_extra_glyph_map[256] = {
#define ROW(r) k_extra_glyphs.map[r + 0], k_extra_glyphs.map[r + 1], k_extra_glyphs.map[r + 2], \
               k_extra_glyphs.map[r + 3], k_extra_glyphs.map[r + 4], k_extra_glyphs.map[r + 5], \
               k_extra_glyphs.map[r + 6], k_extra_glyphs.map[r + 7]
    ROW(0),   ROW(8),   ROW(16),  ROW(24),  ROW(32),  ROW(40),  ROW(48),  ROW(56),
    ROW(64),  ROW(72),  ROW(80),  ROW(88),  ROW(96),  ROW(104), ROW(112), ROW(120),
    ROW(128), ROW(136), ROW(144), ROW(152), ROW(160), ROW(168), ROW(176), ROW(184),
    ROW(192), ROW(200), ROW(208), ROW(216), ROW(224), ROW(232), ROW(240), ROW(248),
#undef ROW
};

const unsigned char g_font_extra_glyph_bytes[FONT_EXTRA_GLYPH_COUNT] = {
#define BYTE(k) k_extra_glyphs.bytes[k]
#define TEN(k) BYTE(k), BYTE(k + 1), BYTE(k + 2), BYTE(k + 3), BYTE(k + 4), BYTE(k + 5), BYTE(k + 6), \
               BYTE(k + 7), BYTE(k + 8), BYTE(k + 9)
    TEN(0), TEN(10), TEN(20), TEN(30), TEN(40), TEN(50), TEN(60), TEN(70), TEN(80), TEN(90),
    BYTE(100), BYTE(101), BYTE(102), BYTE(103), BYTE(104), BYTE(105), BYTE(106), BYTE(107), BYTE(108),
#undef TEN
#undef BYTE
};
static_assert(FONT_EXTRA_GLYPH_COUNT == 109, "the table above lists 109 bytes");

int font_glyph(const Sprite* font, unsigned char c) {
    if (font->extra_glyphs == FONT_EXTRA_GLYPH_COUNT && g_font_extra_glyph_map[c] != FONT_NO_GLYPH)
        return g_font_extra_glyph_map[c];
    int glyph = g_font_glyph_map[c];
    return glyph < font->frame_count ? glyph : -1;
}

int font_cut_count(int found) {
    if (found == FONT_EXTENDED_GLYPH_COUNT) return found;
    return found < FONT_MAX_GLYPHS ? found : FONT_MAX_GLYPHS;
}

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
