// Picture pixels into every display format: black, the near-black key, full white,
// odd counts, the padded 8-bit rows, tint and cross-fade.
#include <gtest/gtest.h>

#include <vector>

#include "base/memory.h"
#include "display/pixels.h"

namespace {

// One picture pixel is converted with the given key flag; the three expected values are for 5-6-5,
// 5-5-5 and 8-bit grey.
struct ConvertCase {
    const char* name;
    uint32_t picture;
    int transparent;
    uint32_t expect_565, expect_555, expect_grey;
};

// Worked rows: pure red keeps its top 5 bits, giving 0x1F << 11 = 0xF800 and 0x1F << 10 = 0x7C00,
// while grey is (255 + 0 + 0) / 3 = 85. For 0x070307 every channel drops to 0, so opaque it
// becomes 0x0821 and keyed it becomes 0. Grey is (7 + 3 + 7) / 3 = 5 either way.
const ConvertCase kConvertCases[] = {
    {"opaque black", 0x000000, 0, 0x0821, 0x0821, 1},
    {"transparent black", 0x000000, 1, 0, 0, 0},
    {"white", 0xFFFFFF, 0, 0xFFFF, 0x7FFF, 255},
    {"white keyed", 0xFFFFFF, 1, 0xFFFF, 0x7FFF, 255},
    {"red 40", 0x280000, 1, 0x2800, 0x1400, 13},
    {"pure red", 0xFF0000, 0, 0xF800, 0x7C00, 85},
    {"pure green", 0x00FF00, 0, 0x07E0, 0x03E0, 85},
    {"pure blue", 0x0000FF, 0, 0x001F, 0x001F, 85},
    {"below one step opaque", 0x070307, 0, 0x0821, 0x0821, 5},
    {"below one step keyed", 0x070307, 1, 0, 0, 5},
    {"grey truncates", 0x010101, 0, 0x0821, 0x0821, 1},
    {"grey 2 of 3", 0x000002, 1, 0, 0, 0},
};

TEST(PixelConverters, EveryFormatAgreesWithTheTable) {
    for (const ConvertCase& c : kConvertCases) {
        SCOPED_TRACE(c.name);
        uint32_t in = c.picture;
        uint16_t* p565 = pixels_to_565(&in, 1, c.transparent);
        uint16_t* p555 = pixels_to_555(&in, 1, c.transparent);
        uint8_t* grey = pixels_to_grey8(&in, 1, c.transparent);
        ASSERT_TRUE(p565 && p555 && grey);
        EXPECT_EQ(p565[0], c.expect_565);
        EXPECT_EQ(p555[0], c.expect_555);
        EXPECT_EQ(grey[0], c.expect_grey);
        // The converters write into new blocks and leave the input unchanged.
        EXPECT_EQ(in, c.picture) << "the input is left alone";
        mem_free(p565);
        mem_free(p555);
        mem_free(grey);
    }
}

TEST(PixelConverters, OddCountsConvertTheLastPixel) {
    // These odd counts check that the last pixel is converted too.
    for (int count : {1, 3, 9, 17}) {
        std::vector<uint32_t> in(count, 0xFFFFFF);
        uint16_t* p565 = pixels_to_565(in.data(), count, 0);
        uint16_t* p555 = pixels_to_555(in.data(), count, 0);
        uint8_t* grey = pixels_to_grey8(in.data(), count, 0);
        ASSERT_TRUE(p565 && p555 && grey);
        EXPECT_EQ(p565[count - 1], 0xFFFF) << count;
        EXPECT_EQ(p555[count - 1], 0x7FFF) << count;
        EXPECT_EQ(grey[count - 1], 255) << count;
        // The block's slack stays untouched: nothing is written past the last element.
        EXPECT_EQ(p565[count], 0) << count;
        mem_free(p565);
        mem_free(p555);
        mem_free(grey);
    }
}

TEST(PixelConverters, NegativeCountGivesNone) {
    uint32_t in = 0;
    // A negative count returns null instead of a block.
    EXPECT_EQ(pixels_to_565(&in, -1, 0), nullptr);
    EXPECT_EQ(pixels_to_grey8_padded(&in, -1, 1, 0), nullptr);
}

TEST(PixelConverters, PaddedGreyRowsEndInAPadByte) {
    // 3 x 2 picture: rows of 4 bytes, the fourth 0 when keyed and 1 when opaque.
    uint32_t in[6] = {0xFFFFFF, 0x000000, 0x303030, 0x0000FF, 0xFFFFFF, 0x000000};
    for (int transparent : {1, 0}) {
        uint8_t* out = pixels_to_grey8_padded(in, 3, 2, transparent);
        ASSERT_NE(out, nullptr);
        uint8_t black = transparent ? 0 : 1;
        uint8_t expect[8] = {255, black, 48, black, 85, 255, black, black};
        for (int i = 0; i < 8; i++) EXPECT_EQ(out[i], expect[i]) << "byte " << i << " transparent " << transparent;
        mem_free(out);
    }
}

TEST(PixelKeying, NearBlackBelowTheThresholdBecomesTheKey) {
    // Judging by the expected values, a pixel becomes 0 only when all three channels are below
    // 0x28. One channel at 0x28, as in 0x272728, keeps the pixel.
    uint32_t pixels[] = {0x272727, 0x280000, 0x002800, 0x000028, 0x000000, 0x101010, 0x272728};
    pixels_key_near_black(pixels, 7, PIXELS_KEY_THRESHOLD);
    uint32_t expect[] = {0, 0x280000, 0x002800, 0x000028, 0, 0, 0x272728};
    for (int i = 0; i < 7; i++) EXPECT_EQ(pixels[i], expect[i]) << i;
}

TEST(PixelKeying, ProtectBlackTouchesOnlyZero) {
    // Only an exact 0 turns into 0x010101; 1 and other values stay.
    uint32_t pixels[] = {0, 1, 0x010101, 0xFFFFFF, 0};
    pixels_protect_black(pixels, 5);
    uint32_t expect[] = {0x010101, 1, 0x010101, 0xFFFFFF, 0x010101};
    for (int i = 0; i < 5; i++) EXPECT_EQ(pixels[i], expect[i]) << i;
}

TEST(PixelTint, ChannelsScaleByColourOver256) {
    // Each channel becomes channel x colour channel / 256, truncated. For example, 0xFF x 0x80 /
    // 256 = 0x7F and 2 x 0x80 / 256 = 1. The top byte 0xAB is dropped.
    struct Case {
        uint32_t colour, pixel, expect;
    } cases[] = {
        {0xFFFFFF, 0xFFFFFF, 0xFEFEFE}, {0xFFFFFF, 0x010101, 0x000000}, {0xFF0000, 0xFFFFFF, 0xFE0000},
        {0x808080, 0xFF4002, 0x7F2001}, {0x000000, 0xFFFFFF, 0x000000}, {0xFFFFFF, 0xAB123456, 0x113355},
    };
    for (const Case& c : cases) {
        uint32_t pixel = c.pixel;
        pixels_tint(&pixel, c.colour, 1);
        EXPECT_EQ(pixel, c.expect) << std::hex << c.colour << " x " << c.pixel;
    }
}

TEST(PixelCrossfade, SixStepsFromBlackToWhite) {
    uint32_t black[2] = {0, 0}, white[2] = {0xFFFFFF, 0xFFFFFF};
    // This makes 6 pictures of 2 pixels each, stored one after another. The expected levels fit
    // steps of 42 (256 / 6 truncated) scaled by 255 / 256: 42 x 255 / 256 = 41.8, giving 41. The
    // last picture is 209, so white is never reached.
    uint32_t* out = pixels_crossfade(black, white, 2, 1, 6);
    ASSERT_NE(out, nullptr);
    int levels[6] = {0, 41, 83, 125, 167, 209};
    for (int i = 0; i < 6; i++) {
        uint32_t grey = (uint32_t)levels[i] * 0x010101;
        EXPECT_EQ(out[i * 2], grey) << "picture " << i;
        EXPECT_EQ(out[i * 2 + 1], grey) << "picture " << i;
    }
    mem_free(out);
}

TEST(PixelCrossfade, DownwardsRoundsTowardsMinusInfinity) {
    // White to black: 255 + floor(level x -255 / 256).
    uint32_t white = 0xFFFFFF, black = 0;
    uint32_t* out = pixels_crossfade(&white, &black, 1, 1, 6);
    ASSERT_NE(out, nullptr);
    int levels[6] = {255, 213, 171, 129, 87, 45};
    for (int i = 0; i < 6; i++) EXPECT_EQ(out[i], (uint32_t)levels[i] * 0x010101) << i;
    mem_free(out);
    // Zero steps or zero pixels give null.
    EXPECT_EQ(pixels_crossfade(&white, &black, 1, 1, 0), nullptr);
    EXPECT_EQ(pixels_crossfade(&white, &black, 0, 1, 6), nullptr);
}

TEST(PixelExtract, CutsColumnsOfEveryRowAndZeroesWhatLiesOutside) {
    // 4 x 2 picture with value = row * 10 + column.
    uint32_t picture[8] = {0, 1, 2, 3, 10, 11, 12, 13};
    // Columns 1 and 2 of each row of the 4 x 2 picture are cut out.
    uint32_t* inside = pixels_extract(picture, 4, 2, 1, 2);
    ASSERT_NE(inside, nullptr);
    uint32_t expect_inside[4] = {1, 2, 11, 12};
    for (int i = 0; i < 4; i++) EXPECT_EQ(inside[i], expect_inside[i]) << i;
    mem_free(inside);
    // Starting at column 3, three columns run two past the width, and those come back as 0.
    uint32_t* overhang = pixels_extract(picture, 4, 2, 3, 3);
    ASSERT_NE(overhang, nullptr);
    uint32_t expect_overhang[6] = {3, 0, 0, 13, 0, 0};
    for (int i = 0; i < 6; i++) EXPECT_EQ(overhang[i], expect_overhang[i]) << i;
    mem_free(overhang);
    // Zero width and height give null.
    EXPECT_EQ(pixels_extract(picture, 4, 2, 0, 0), nullptr);
}

}  // namespace
