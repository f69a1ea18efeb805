// Fonts with every printable character: a picture of exactly 215 glyphs draws the
// extra characters after the 106 of the glyph map; a picture of any other count is
// cut and drawn as it always was.
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "sprite_fixture.h"

#include "sprites/font.h"

namespace {

class FontExtendedTest : public SpriteTest {
protected:
    // The columns of row 0 of the back buffer that hold ink, from x on.
    int ink_from(int x, int to) {
        int count = 0;
        for (int i = x; i < to; i++) count += screen(i, 0) != 0;
        return count;
    }
};

// The printable bytes of code page 1250 that the 106 glyphs leave out, and the
// apostrophe, which the 106 draw with the double quote's glyph.
TEST(FontExtraGlyphs, AreThePrintableBytesWithoutAGlyphInByteOrder) {
    std::set<int> blank_or_unassigned = {0x7F, 0x81, 0x83, 0x88, 0x90, 0x98, 0xA0, 0xAD};
    std::vector<int> expected;
    for (int b = 0x21; b < 0x100; b++) {
        if (blank_or_unassigned.count(b)) continue;
        if (g_font_glyph_map[b] == FONT_NO_GLYPH || b == '\'') expected.push_back(b);
    }
    ASSERT_EQ((int)expected.size(), FONT_EXTRA_GLYPH_COUNT);
    for (int k = 0; k < FONT_EXTRA_GLYPH_COUNT; k++) {
        EXPECT_EQ(g_font_extra_glyph_bytes[k], expected[k]) << k;
        EXPECT_EQ(g_font_extra_glyph_map[expected[k]], FONT_GLYPH_COUNT + k) << expected[k];
    }
    for (int b : {(int)' ', (int)'a', (int)'"', 0xB9, 0xA0, 0xAD, 0x81, 0x00, 0x7F}) EXPECT_EQ(g_font_extra_glyph_map[b], FONT_NO_GLYPH) << b;
    EXPECT_EQ(g_font_extra_glyph_bytes[0], '\'');
    EXPECT_EQ(g_font_extra_glyph_map[0x84], FONT_GLYPH_COUNT + 6 + 2);  // „ after ' _ ` { | } € ‚
}

// Pictures of other glyph counts than 215 keep the frames, the count, the space
// width and the surfaces they had: the extra characters stay blanks.
TEST_F(FontExtendedTest, OtherGlyphCountsReadAsBefore) {
    struct Case {
        int glyphs, frame_count;
    } cases[] = {{106, 106}, {107, 107}, {127, 127}, {128, 127}, {214, 127}, {216, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glyphs);
        // Two rows high. A picture as wide as the display is split, and its 127 cut
        // glyphs fit in one piece.
        int width = 0;
        std::string bmp = make_font_bmp(c.glyphs, 2, &width);
        open({{"f.bmp", bmp}});
        Sprite* font = font_load(display, "f.bmp", "f.bmp", 0xFFFFFF, nullptr);
        EXPECT_EQ(font->frame_count, c.frame_count);
        EXPECT_EQ(font->extra_glyphs, 0);
        int total = 0, x = 0;
        for (int g = 0; g < c.frame_count; g++) {
            EXPECT_EQ(font->frame_x[g], x) << g;
            EXPECT_EQ(font->frame_w[g], g % 3 + 2) << g;
            x += g % 3 + 3;
            total += g % 3 + 2;
        }
        EXPECT_EQ(font->mode, std::max(5, total / c.frame_count));
        EXPECT_EQ(font->surface_count, width < 640 ? 0 : 1);
        for (const char* text : {"_", "\x84", "\x96", "{|}"})
            EXPECT_EQ(text_width(font, text), font->mode * (int)std::strlen(text)) << text;
        EXPECT_EQ(text_width(font, "'"), font->frame_w[51] + 1) << "the apostrophe is the double quote";
        display_clear_target(display);
        text_draw(font, "_\x84\x85", 0, 0, nullptr);
        EXPECT_EQ(ink_from(0, 100), 0);
        TearDown();
    }
    display = nullptr;
}

// A 215-glyph picture wider than the display: the 106 keep their count and space
// width, and every extra byte draws its own glyph, from whichever piece holds it.
TEST_F(FontExtendedTest, ExtendedPictureDrawsEveryExtraCharacter) {
    int width = 0;
    open({{"f.bmp", make_font_bmp(FONT_EXTENDED_GLYPH_COUNT, 12, &width)}});
    ASSERT_GT(width, 640);
    Sprite* font = font_load(display, "f.bmp", "f.bmp", 0xFFFFFF, nullptr);
    EXPECT_EQ(font->frame_count, FONT_GLYPH_COUNT);
    EXPECT_EQ(font->extra_glyphs, FONT_EXTRA_GLYPH_COUNT);
    EXPECT_EQ(font->mode, 5);  // the 106's mean width (2), raised to 5, as with a plain picture
    ASSERT_GE(font->surface_count, 2);
    EXPECT_EQ(font->frame_surface[FONT_EXTENDED_GLYPH_COUNT - 1], font->surface_count - 1);
    for (int k = 0; k < FONT_EXTRA_GLYPH_COUNT; k++) {
        int glyph = FONT_GLYPH_COUNT + k;
        char text[2] = {(char)g_font_extra_glyph_bytes[k], 0};
        SCOPED_TRACE(glyph);
        EXPECT_EQ(text_width(font, text), glyph % 3 + 2 + 1);
        display_clear_target(display);
        text_draw(font, text, 10, 0, nullptr);
        EXPECT_EQ(ink_from(0, 40), glyph % 3 + 2);
        EXPECT_EQ(screen(10, 0), 0xFEFEFEu);
        EXPECT_EQ(screen(10, 11), 0xFEFEFEu);
    }
    // The 106 draw as before; the apostrophe now has a glyph of its own.
    EXPECT_EQ(text_width(font, "ab"), 3 + 1 + 4 + 1);
    EXPECT_EQ(text_width(font, "\""), font->frame_w[51] + 1);
    EXPECT_EQ(text_width(font, "'"), font->frame_w[106] + 1);
    EXPECT_EQ(text_width(font, "a\xA0" "b\xAD"), 3 + 1 + 5 + 4 + 1 + 5) << "the no-break space and soft hyphen stay blanks";
    // A line mixing both: „a_b” is four glyphs and one of the 106.
    display_clear_target(display);
    text_draw(font, "\x84" "a_b\x94", 0, 0, nullptr);
    int expected = 0;
    for (int c : {0x84, (int)'a', (int)'_', (int)'b', 0x94}) {
        int glyph = font_glyph(font, (unsigned char)c);
        ASSERT_GE(glyph, 0) << c;
        expected += font->frame_w[glyph];
    }
    EXPECT_EQ(ink_from(0, 100), expected);
}

// The layout's own runs are measured and drawn with the 106 glyphs alone: the '_'
// of a rule stays the blank it is in every font of 106 glyphs.
TEST_F(FontExtendedTest, BaseGlyphsLeaveTheExtraCharactersBlank) {
    open({{"f.bmp", make_font_bmp(FONT_EXTENDED_GLYPH_COUNT, 12)}});
    Sprite* font = font_load(display, "f.bmp", "f.bmp", 0xFFFFFF, nullptr);
    ASSERT_GE(font_glyph(font, '_'), 0);
    EXPECT_EQ(text_width_base(font, "_"), font->mode);
    EXPECT_EQ(text_width(font, "_"), font->frame_w[font_glyph(font, '_')] + 1);
    EXPECT_EQ(text_width_base(font, "..."), text_width(font, "..."));
    EXPECT_EQ(text_width_base(font, "'"), font->frame_w[51] + 1);
    display_clear_target(display);
    text_draw_base(font, "_", 0, 0, nullptr);
    EXPECT_EQ(ink_from(0, 20), 0);
    text_draw_base(font, ".", 0, 0, nullptr);
    EXPECT_EQ(ink_from(0, 20), font->frame_w[53]);
}

// A display restore cuts an extended font again into the same frames.
TEST_F(FontExtendedTest, RestoreKeepsTheExtraGlyphs) {
    open({{"f.bmp", make_font_bmp(FONT_EXTENDED_GLYPH_COUNT, 12)}});
    Sprite* font = font_load(display, "f.bmp", "f.bmp", 0xFFFFFF, nullptr);
    int before = text_width(font, "\x84_\x94");
    display_restore(display);
    EXPECT_EQ(font->extra_glyphs, FONT_EXTRA_GLYPH_COUNT);
    EXPECT_EQ(text_width(font, "\x84_\x94"), before);
    display_clear_target(display);
    text_draw(font, "_", 0, 0, nullptr);
    ASSERT_GE(font_glyph(font, '_'), 0);
    EXPECT_EQ(ink_from(0, 20), font->frame_w[font_glyph(font, '_')]);
}

}  // namespace
