// Fonts: the glyph scan, measuring and drawing, wide pictures, the grid font and
// colour rules.
#include "sprite_fixture.h"

#include "sprites/font.h"

namespace {

// Adds nothing to the sprite fixture; each test opens its own archive of pictures and a headless
// 640 by 480 display.
class FontTest : public SpriteTest {};

// Digits take glyphs 0 to 9 and lower case 10 to 35, then punctuation, then upper case from 54; a
// byte with no glyph, such as space, underscore or 0xE9, maps to 255, and two bytes may share one
// glyph, as both quotes share 51.
TEST(FontGlyphMap, OrderAndGaps) {
    struct Case {
        unsigned char c;
        int glyph;
    } cases[] = {{'0', 0}, {'a', 10}, {'z', 35}, {'~', 36}, {'"', 51}, {'\'', 51}, {'.', 53}, {'A', 54},
                 {'Z', 79}, {']', 83}, {0xB9, 84}, {0x9F, 92}, {0xA5, 93}, {0x8F, 101}, {'>', 105},
                 {' ', 255}, {'_', 255}, {'{', 255}, {127, 255}, {0xE9, 255}, {0, 255}};
    // The byte is streamed as a number so a failure names the byte that was wrong.
    for (const Case& c : cases) EXPECT_EQ(g_font_glyph_map[c.c], c.glyph) << (int)c.c;
}

// make_font_bmp gives glyph g (g % 3) + 2 ink columns, so widths run 2, 3, 4 from glyph 0; group
// 255 keeps the font out of panel drawing.
TEST_F(FontTest, CompletePictureGives106GlyphsAndMeasures) {
    open({{"font1.bmp", make_font_bmp(106, 12)}});
    Sprite* font = font_load(display, "font1.bmp", "font1.bmp", 0xFFFFFF, nullptr);
    EXPECT_EQ(font->frame_count, 106);
    EXPECT_EQ(font->kind, SPRITE_FONT);
    EXPECT_EQ(font->height, 12);
    EXPECT_EQ(font->group, 255);
    // Widths cycle 2, 3, 4: 'a' is glyph 10 (width 3), 'b' glyph 11 (width 4).
    EXPECT_EQ(text_width(font, "ab"), 3 + 1 + 4 + 1);
    // Mean width (35 * 9 + 2 + ... ) / 106 = 2: raised to 5 for the space width.
    EXPECT_EQ(font->mode, 5);
    // Each glyph adds its width plus one gap column, while the space, '_' and '{' have no glyph
    // and add the space width 5 with no gap: 4 + 5 + 5 + 5 + 3 + 5 = 27, with 'c' being glyph 12
    // of width 2.
    EXPECT_EQ(text_width(font, "a b_c{"), (3 + 1) + 5 + (4 + 1) + 5 + (2 + 1) + 5);
    // Empty text, a null font and null text all measure 0.
    EXPECT_EQ(text_width(font, ""), 0);
    EXPECT_EQ(text_width(nullptr, "a"), 0);
    EXPECT_EQ(text_width(font, nullptr), 0);
}

TEST_F(FontTest, PolishWordUsesItsGlyphs) {
    open({{"font1.bmp", make_font_bmp(106, 12)}});
    Sprite* font = font_load(display, "font1.bmp", "font1.bmp", 0xFFFFFF, nullptr);
    const unsigned char word[] = "Za\xBF\xF3\xB3\xE6";  // Zażółć
    // The glyph expected for each byte of the word, checked against the map before it is used for
    // widths.
    const int glyphs[] = {79, 10, 91, 89, 87, 85};
    int expected = 0;
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(g_font_glyph_map[word[i]], glyphs[i]) << i;
        // The same rule as above: each glyph's own width plus one gap column.
        expected += font->frame_w[glyphs[i]] + 1;
    }
    EXPECT_EQ(text_width(font, (const char*)word), expected);
}

TEST_F(FontTest, DrawingTintsAndSkipsBlanks) {
    open({{"font1.bmp", make_font_bmp(106, 12)}});
    Sprite* font = font_load(display, "font1.bmp", "font1.bmp", 0xFF0000, nullptr);
    display_clear_target(display);
    // Glyph 0 is 2 columns wide at x 10 and 11, its gap is x 12, and the space moves on 5 more, so
    // the second '0' starts at 10 + 3 + 5 = 18.
    text_draw(font, "0 0", 10, 10, nullptr);
    EXPECT_EQ(screen(10, 10), 0xFE0000u);  // white tinted red: 255 * 255 / 256 = 254
    EXPECT_EQ(screen(12, 10), 0u);          // the blank column after glyph 0
    EXPECT_EQ(screen(13, 10), 0u);          // the space advances 5 and draws nothing
    EXPECT_EQ(screen(10 + 3 + 5, 10), 0xFE0000u);
}

// A width of 900 gives 8 columns per glyph and needs 2 pieces; 640 gives 6 per glyph and fits in
// one.
TEST_F(FontTest, WideFontIsSplitIntoPieces) {
    // Glyph g takes width / 106 columns, the last of them blank. A picture as wide as
    // the display goes through the split too, and then fits in one piece.
    struct Case {
        int width, pieces;
    } cases[] = {{900, 2}, {640, 1}};
    for (const Case& c : cases) {
        int width = c.width;
        SCOPED_TRACE(width);
        std::vector<int> ink(width, 0);
        // 900 / 106 = 8 and 640 / 106 = 6; the columns past 106 * per (52 and 4 of them) stay
        // blank.
        int per = width / 106;
        for (int g = 0; g < 106; g++)
            for (int c = 0; c < per - 1; c++) ink[g * per + c] = 1;
        std::string bmp = make_bmp(width, 4, [&](int x, int) { return ink[x] ? 0xFFFFFFu : 0u; });
        open({{"wide.bmp", bmp}});
        Sprite* font = font_load(display, "wide.bmp", "wide.bmp", 0xFFFFFF, nullptr);
        ASSERT_EQ(font->frame_count, 106);
        ASSERT_EQ(font->surface_count, c.pieces);
        // Even when the font is in one piece, its pictures are reached only through surfaces and
        // frame_surface, and the single surface field stays null.
        EXPECT_EQ(font->surface, nullptr);
        EXPECT_EQ(font->frame_surface[0], 0);
        EXPECT_EQ(font->frame_surface[105], c.pieces - 1);
        EXPECT_EQ(font->frame_x[0], 0);
        for (int g = 0; g < 106; g++) {
            const Surface* piece = font->surfaces[font->frame_surface[g]];
            // Every glyph lies wholly inside the piece it is assigned to.
            EXPECT_LE(font->frame_x[g] + font->frame_w[g], piece->width) << g;
            EXPECT_GE(font->frame_x[g], 0) << g;
        }
        EXPECT_LE(font->surfaces[0]->width, 640);
        display_clear_target(display);
        // '>' maps to glyph 105, the last one, so it comes from the last piece; white tinted white
        // gives 255 * 255 / 256 = 254 in each channel.
        text_draw(font, ">", 0, 0, nullptr);
        EXPECT_EQ(screen(0, 0), 0xFEFEFEu);
        // The glyph is per - 1 columns wide, so column per - 1 is past its ink.
        EXPECT_EQ(screen(per - 1, 0), 0u);
        // Each case shuts down its own display and archive before the next case opens new ones.
        TearDown();
    }
    // Cleared so the closing TearDown is not handed the display the last case already shut down.
    display = nullptr;
}

// Fourteen glyphs 100 columns wide, each followed by one blank column, on the
// 640-column display. Piece 0 takes glyphs 0 to 5 (glyph 6 would end at column 706);
// the next piece starts at glyph 6's own column, 606, and takes glyphs 6 to 11
// (glyph 12 would end at 1312 - 606 = 706); the last piece starts at 1212.
TEST_F(FontTest, WideFontPiecesStartAtTheNextGlyph) {
    // The picture is 14 * 101 = 1414 columns wide; each 101-column block holds 100 ink columns and
    // then 1 blank one.
    std::string bmp = make_bmp(14 * 101, 4, [](int x, int) { return x % 101 < 100 ? 0xFFFFFFu : 0u; });
    open({{"wide.bmp", bmp}});
    Sprite* font = font_load(display, "wide.bmp", "wide.bmp", 0xFFFFFF, nullptr);
    ASSERT_EQ(font->frame_count, 14);
    ASSERT_EQ(font->surface_count, 3);
    // Pieces 0 and 1 end at their sixth glyph's last ink column, 5 * 101 + 100 = 605; piece 2
    // holds glyphs 12 and 13, so it is 101 + 100 = 201 wide.
    const int widths[] = {605, 605, 201};
    for (int p = 0; p < 3; p++) EXPECT_EQ(font->surfaces[p]->width, widths[p]) << "piece " << p;
    for (int g = 0; g < 14; g++) {
        EXPECT_EQ(font->frame_surface[g], g < 6 ? 0 : g < 12 ? 1 : 2) << g;
        // frame_x is counted from the start of the glyph's own piece, not from the start of the
        // whole picture.
        EXPECT_EQ(font->frame_x[g], g < 12 ? (g % 6) * 101 : (g - 12) * 101) << g;
        EXPECT_EQ(font->frame_w[g], 100) << g;
    }
    // Every piece begins with a glyph's first ink column and ends with a glyph's last.
    for (int p = 0; p < 3; p++) {
        // Only the low 24 bits are compared, so the top byte of the pixel does not matter.
        EXPECT_EQ(pixel(font->surfaces[p], 0, 0) & 0xFFFFFF, 0xFEFEFEu) << "piece " << p;
        EXPECT_EQ(pixel(font->surfaces[p], widths[p] - 1, 0) & 0xFFFFFF, 0xFEFEFEu) << "piece " << p;
    }
    // The text is drawn as from the whole picture: glyph 6 ('6') and 13 ('d').
    display_clear_target(display);
    // '6' covers columns 0 to 99 with its gap at 100, and 'd' covers 101 to 200, leaving 201
    // blank.
    text_draw(font, "6d", 0, 0, nullptr);
    EXPECT_EQ(screen(0, 0), 0xFEFEFEu);
    EXPECT_EQ(screen(99, 0), 0xFEFEFEu);
    EXPECT_EQ(screen(100, 0), 0u);
    EXPECT_EQ(screen(101, 0), 0xFEFEFEu);
    EXPECT_EQ(screen(200, 0), 0xFEFEFEu);
    EXPECT_EQ(screen(201, 0), 0u);
}

// Both failures end the process with status 0, and the log then holds the line that names the
// picture.
TEST_F(FontTest, GridFontFailuresGiveTheStripsMessages) {
    struct Case {
        const char* what;
        ArchiveFiles files;
        const char* line;
    } cases[] = {
        {"a missing picture", {}, "ERROR: Error while loading bitmap - [dosfont.bmp] - probably file not found\n"},
        {"a picture too tall for a surface", {{"dosfont.bmp", make_bmp_filled(1, 16400, 0xFFFFFF)}},
         "ERROR: Error while creating surface - [dosfont.bmp]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.files);
        EXPECT_EXIT(font_load(display, "dosfont.bmp", "dosfont.bmp", 0xFFFFFF, nullptr), ::testing::ExitedWithCode(0), "");
        EXPECT_NE(log().find(c.line), std::string::npos) << log();
        // Each case tears down its own display so the next case can open a fresh archive.
        TearDown();
    }
    display = nullptr;
}

TEST_F(FontTest, GridFontIsEightWideSixteenHigh) {
    // An 8-column picture with a 16-row cell for each byte value k, at rows 16k to 16k + 15; only
    // the cell for 'A' is lit.
    open({{"dosfont.bmp", make_bmp(8, 256 * 16, [](int, int y) { return (y / 16) == 'A' ? 0xFFFFFFu : 0u; })}});
    Sprite* font = font_load(display, "dosfont.bmp", "dosfont.bmp", 0x00FF00, nullptr);
    EXPECT_EQ(font->kind, SPRITE_GRID_FONT);
    EXPECT_EQ(font->height, 16);
    EXPECT_EQ(font->mode, 8);
    // The grid font keeps no frames: each cell is picked by its byte value, and every byte, the
    // space included, advances 8, so "ab cd" measures 5 * 8 = 40.
    EXPECT_EQ(font->frame_count, 0);
    EXPECT_EQ(text_width(font, "ab cd"), 40);
    display_clear_target(display);
    text_draw(font, "A A", 0, 0, nullptr);
    EXPECT_EQ(screen(0, 0), 0x00FE00u);
    // The second 'A' starts at x 16, and row 15 is the last row of its cell.
    EXPECT_EQ(screen(16, 15), 0x00FE00u);
    // Column 8 is in the space's cell, which is unlit.
    EXPECT_EQ(screen(8, 0), 0u);
}

TEST_F(FontTest, ColourRulesReplaceButFindKeepsTheRequestedColour) {
    open({{"font1.bmp", make_font_bmp(106, 12)}});
    sprite_add_color_rule(display, "color", 0xFFFFFF, 0xFF0000);
    sprite_add_color_rule(display, "color", 0xFFFFFF, 0x0000FF);
    EXPECT_EQ(color_rule_apply(display, 0xFFFFFF), 0xFF0000);
    // A colour that has no rule comes back unchanged.
    EXPECT_EQ(color_rule_apply(display, 0x123456), 0x123456);
    Sprite* white = font_load(display, "font1.bmp", "font1.bmp", 0xFFFFFF, nullptr);
    Sprite* green = font_load(display, "font1.bmp", "font1.bmp", 0x00FF00, nullptr);
    // The white font is drawn red by the rule, yet it is still found under the colour it was asked
    // for; 0x0000FF, the second rule's target, finds no font.
    EXPECT_EQ(font_find(display, "font1.bmp", 0xFFFFFF), white);
    EXPECT_EQ(font_find(display, "font1.bmp", 0x00FF00), green);
    EXPECT_EQ(font_find(display, "font1.bmp", 0x0000FF), nullptr);
    display_clear_target(display);
    text_draw(white, "0", 0, 0, nullptr);
    // Drawn as 0xFF0000 tinted: 255 * 255 / 256 = 254 in the red channel.
    EXPECT_EQ(screen(0, 0), 0xFE0000u);
}

TEST_F(FontTest, EmptyPictureIsFatal) {
    // The picture is filled with a colour this dark, and no glyph column is found in it, so
    // loading ends the process with the empty-bitmap error.
    open({{"dark.bmp", make_bmp_filled(30, 10, 0x020202)}});
    EXPECT_EXIT(font_load(display, "dark.bmp", "dark.bmp", 0xFFFFFF, nullptr), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(log().find("ERROR: Trying to load empty bitmap [dark.bmp] as a font!\n"), std::string::npos);
}

}  // namespace
