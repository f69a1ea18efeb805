// What authors bring today: PNG (with alpha, a palette, grey, 16 bits), BMPs with the
// longer headers, 32 bits or rows top row first, and the pictures refused with what to
// do instead (CMYK JPEGs, palette BMPs, pictures above 4096 x 4096).
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "pictures/picture_files.h"
#include "pictures/pictures.h"
#include "support/fixtures.h"

namespace {

using Formats = PictureTest;

uint32_t pattern(int x, int y) {
    return (uint32_t)(((x * 50 + 3) & 255) << 16 | ((y * 70 + 5) & 255) << 8 | ((x + y + 9) & 255));
}

// Every pixel of the bitmap is `expected(x, y)`.
void expect_pixels(const Bitmap* bitmap, int width, int height, const std::function<uint32_t(int, int)>& expected,
                   const char* what) {
    ASSERT_NE(bitmap, nullptr) << what << ": " << picture_failure();
    ASSERT_EQ(bitmap->width, width) << what;
    ASSERT_EQ(bitmap->height, height) << what;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            ASSERT_EQ(bitmap->pixels[y * width + x], expected(x, y)) << what << " at " << x << "," << y;
}

TEST_F(Formats, BmpsWithLongerHeadersThirtyTwoBitsOrTopRowFirst) {
    struct Case {
        const char* what;
        uint32_t info_size, pixel_offset;
        uint16_t bit_count;
        int top_down;
    } cases[] = {
        {"V4 header (pixels at 122)", 108, 122, 24, 0},
        {"V5 header (pixels at 138)", 124, 138, 24, 0},
        {"top-down", 40, 54, 24, 1},
        {"32-bit", 40, 54, 32, 0},
        {"32-bit V5 top-down", 124, 138, 32, 1},
    };
    for (const Case& c : cases) {
        BmpSpec spec;
        spec.width = 5;
        spec.height = 3;
        spec.pixel = pattern;
        spec.info_size = c.info_size;
        spec.pixel_offset = c.pixel_offset;
        spec.bit_count = c.bit_count;
        spec.top_down = c.top_down;
        Bitmap* bitmap = load("p.bmp", make_bmp(spec));
        expect_pixels(bitmap, 5, 3, pattern, c.what);
        bitmap_free(bitmap);
    }
}

TEST_F(Formats, ThirtyTwoBitBmpsWithTheUsualColourMasks) {
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    spec.pixel = pattern;
    spec.bit_count = 32;
    spec.compression = 3;
    spec.info_size = 108;
    spec.pixel_offset = 122;
    std::string bytes = make_bmp(spec);
    const uint32_t masks[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
    for (int m = 0; m < 3; m++)
        for (int i = 0; i < 4; i++) bytes[54 + m * 4 + i] = (char)(masks[m] >> (8 * i));
    Bitmap* bitmap = load("masked.bmp", bytes);
    expect_pixels(bitmap, 2, 2, pattern, "usual masks");
    bitmap_free(bitmap);
    bytes[54] = 0x1F;   // red in other bits
    EXPECT_EQ(load("odd.bmp", bytes), nullptr);
    EXPECT_STREQ(picture_failure(), "32-bit BMP with unusual colour masks: save it as 24-bit or PNG");
}

TEST_F(Formats, PngsOfEveryColourTypeAreComposedOntoBlack) {
    // Opaque colours, a half-transparent white and a transparent red.
    auto rgba = [](int x, int y) {
        const uint32_t colours[4] = {0xFF123456u, 0xFFFFFFFFu, 0x80FFFFFFu, 0x00FF0000u};
        return colours[(x + 2 * y) % 4];
    };
    auto on_black = [&](int x, int y) {
        uint32_t v = rgba(x, y), a = v >> 24;
        auto c = [&](int shift) { return ((v >> shift & 0xFF) * a + 127) / 255 << shift; };
        return c(16) | c(8) | c(0);
    };
    auto grey = [](int x, int y) { return 0xFF000000u | (uint32_t)(x * 60 + y) * 0x010101u; };
    auto opaque = [](int x, int y) { return 0xFF000000u | pattern(x, y); };
    auto without_alpha = [](const std::function<uint32_t(int, int)>& f) {
        return [f](int x, int y) { return f(x, y) & 0x00FFFFFFu; };
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::function<uint32_t(int, int)> expected;
    } cases[] = {
        {"RGBA", make_png(4, 3, rgba), on_black},
        {"RGBA 16-bit", make_png(4, 3, rgba, PNG_COLOR_TYPE_RGB_ALPHA, 16), on_black},
        {"palette with transparency", make_png(4, 3, rgba, PNG_COLOR_TYPE_PALETTE), on_black},
        {"RGB", make_png(4, 3, opaque, PNG_COLOR_TYPE_RGB), without_alpha(opaque)},
        {"grey", make_png(4, 3, grey, PNG_COLOR_TYPE_GRAY), without_alpha(grey)},
        {"grey 16-bit", make_png(4, 3, grey, PNG_COLOR_TYPE_GRAY, 16), without_alpha(grey)},
    };
    for (const Case& c : cases) {
        Bitmap* bitmap = load("p.png", c.bytes);
        expect_pixels(bitmap, 4, 3, c.expected, c.what);
        bitmap_free(bitmap);
    }
    EXPECT_EQ(log_text().find("loading bitmap 'p.png' 4x3\n"), 4u);
}

TEST_F(Formats, RefusalsSayWhatToDo) {
    BmpSpec palette;
    palette.width = 2;
    palette.height = 2;
    palette.bit_count = 8;
    palette.pixel_offset = 54 + 1024;
    std::string palette_bytes = make_bmp(palette);
    palette_bytes.insert(54, std::string(1024, '\0'));
    BmpSpec four_bits = palette;
    four_bits.bit_count = 4;
    BmpSpec huge;
    huge.width = 2;
    huge.height = 2;
    std::string huge_bmp = make_bmp(huge);
    for (int i = 0; i < 4; i++) {
        huge_bmp[18 + i] = (char)(5000 >> (8 * i));
        huge_bmp[22 + i] = (char)(4000 >> (8 * i));
    }
    std::string small_png = make_png(2, 2, [](int, int) { return 0xFF000000u; });
    std::string huge_png = small_png;
    huge_png[16] = 0, huge_png[17] = 0, huge_png[18] = 0x13, huge_png[19] = (char)0x88;   // 5000
    huge_png[20] = 0, huge_png[21] = 0, huge_png[22] = 0x0F, huge_png[23] = (char)0xA0;   // 4000
    // Sides at the format's 32-bit limit, whose product is beyond 64 signed bits.
    std::string widest_png = small_png;
    for (int i = 16; i < 24; i++) widest_png[i] = (char)0xFF;
    std::string huge_jpeg = make_jpeg(8, 8, [](int, int) { return 0u; });
    size_t sof = huge_jpeg.find("\xFF\xC0");
    huge_jpeg[sof + 5] = 0x0F, huge_jpeg[sof + 6] = (char)0xA0;
    huge_jpeg[sof + 7] = 0x13, huge_jpeg[sof + 8] = (char)0x88;
    struct Case {
        const char* name;
        std::string bytes;
        const char* failure;
    } cases[] = {
        {"cmyk.jpg", make_jpeg(8, 8, [](int, int) { return 0xFF8000u; }, 4), "CMYK JPEG: save it as RGB"},
        {"cmyk.JPG", make_jpeg(8, 8, [](int, int) { return 0xFF8000u; }, 4), "CMYK JPEG: save it as RGB"},
        {"palette.bmp", palette_bytes, "8-bit palette BMP: save it as 24-bit or PNG"},
        {"four.bmp", make_bmp(four_bits), "4-bit palette BMP: save it as 24-bit or PNG"},
        {"huge.bmp", huge_bmp, "5000 x 4000 pixels: at most 4096 x 4096"},
        {"huge.png", huge_png, "5000 x 4000 pixels: at most 4096 x 4096"},
        {"widest.png", widest_png, "4294967295 x 4294967295 pixels: at most 4096 x 4096"},
        {"huge.jpg", huge_jpeg, "5000 x 4000 pixels: at most 4096 x 4096"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load(c.name, c.bytes), nullptr) << c.name;
        EXPECT_STREQ(picture_failure(), c.failure) << c.name;
    }
    std::string log = log_text();
    EXPECT_NE(log.find("loading bitmap 'cmyk.jpg' - jpeg error: CMYK JPEG: save it as RGB\n"), std::string::npos) << log;
    EXPECT_NE(log.find("loading bitmap 'huge.png' - png error: cannot hold a picture of 5000x4000 pixels\n"),
              std::string::npos) << log;
}

TEST_F(Formats, BrokenPngsAreRefusedWithTheDecodersMessage) {
    std::string png = make_png(4, 4, [](int x, int) { return 0xFF000000u | (uint32_t)x * 0x404040u; });
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"signature only", png.substr(0, 8)},
        {"cut in its data", png.substr(0, png.size() - 20)},
        {"damaged header", png.substr(0, 12) + "IHDX" + png.substr(16)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(load("broken.png", c.bytes), nullptr) << c.what;
        EXPECT_EQ(std::string(picture_failure()).rfind("a PNG the decoder rejects: ", 0), 0u) << picture_failure();
    }
}

TEST_F(Formats, ExifOrientationIsReadButNotApplied) {
    std::string jpeg = make_jpeg(8, 4, [](int, int) { return 0x404040u; });
    write_file(dir.file("plain.jpg"), jpeg);
    write_file(dir.file("turned.jpg"), with_exif_orientation(jpeg, 6));
    write_file(dir.file("turned_mm.jpg"), with_exif_orientation(jpeg, 8, 1));
    write_file(dir.file("p.png"), make_png(2, 2, [](int, int) { return 0xFF000000u; }));
    EXPECT_EQ(picture_orientation("plain.jpg"), 0);
    EXPECT_EQ(picture_orientation("turned.jpg"), 6);
    EXPECT_EQ(picture_orientation("turned_mm.jpg"), 8);
    EXPECT_EQ(picture_orientation("p.png"), 0);
    EXPECT_EQ(picture_orientation("nowhere.jpg"), 0);
    Bitmap* bitmap = load_bitmap("turned.jpg");
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 8);   // drawn as stored
    bitmap_free(bitmap);
}

}  // namespace
