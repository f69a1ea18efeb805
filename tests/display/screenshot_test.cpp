// Screenshots of the presented frame in every depth, as 24-bit BMP (read back with the
// picture loader) and as PNG (read back with libpng).
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/screenshot.h"
#include "pictures/pictures.h"
#include "support/fixtures.h"

namespace {

struct ShotCase {
    const char* desktop;
    int bits, fullscreen;
    const char* name;
};

const ShotCase kShotCases[] = {
    {nullptr, 32, 1, "32"}, {nullptr, 16, 1, "565"}, {"15", 16, 0, "555"}, {nullptr, 8, 1, "8"},
};

// The value of full-intensity colour c (0 red, 1 green, 2 blue, 3 white) in d's format.
uint32_t full(const Display* d, int c) {
    if (d->bits_per_pixel == 8) return c == 3 ? 255 : 85;
    if (d->bits_per_pixel == 32) return c == 3 ? 0xFFFFFF : 0xFF0000u >> (8 * c);
    const uint32_t f565[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF}, f555[4] = {0x7C00, 0x03E0, 0x001F, 0x7FFF};
    return d->layout_555 ? f555[c] : f565[c];
}

// The colour the file should hold for colour c: greys on an 8-bit display.
uint32_t expected_rgb(const Display* d, int c) {
    if (d->bits_per_pixel == 8) return c == 3 ? 0xFFFFFF : 0x555555;
    return c == 3 ? 0xFFFFFF : 0xFF0000u >> (8 * c);
}

// Four vertical bands of 10 columns each on a 40 x 6 display, then presented.
Display* banded(const ShotCase& c) {
    if (c.desktop) setenv("QUORLE_DESKTOP_BPP", c.desktop, 1);
    else unsetenv("QUORLE_DESKTOP_BPP");
    Display* d = display_create(DISPLAY_HEADLESS, 40, 6, c.bits, c.fullscreen);
    unsetenv("QUORLE_DESKTOP_BPP");
    for (int band = 0; band < 4; band++) {
        Rect r{band * 10, 0, band * 10 + 10, 6};
        surface_fill_rect(d->back_buffer, &r, full(d, band));
    }
    display_present(d);
    // Drawing after the present does not reach the screenshot.
    surface_fill(d->back_buffer, 0);
    return d;
}

TEST(Screenshot, BmpOfEveryDepthReadsBackAsThePresentedFrame) {
    TempDir dir;
    dir.cd();
    for (const ShotCase& c : kShotCases) {
        SCOPED_TRACE(c.name);
        Display* d = banded(c);
        std::string name = std::string("shot") + c.name + ".bmp";
        ASSERT_EQ(screenshot_write(d, name.c_str()), 1);
        Bitmap* bitmap = load_bitmap(name.c_str());
        ASSERT_NE(bitmap, nullptr);
        ASSERT_EQ(bitmap->width, 40);
        ASSERT_EQ(bitmap->height, 6);
        for (int band = 0; band < 4; band++) {
            EXPECT_EQ(bitmap->pixels[band * 10 + 5], expected_rgb(d, band)) << "band " << band;
            EXPECT_EQ(bitmap->pixels[5 * 40 + band * 10], expected_rgb(d, band)) << "band " << band;
        }
        bitmap_free(bitmap);
        display_shutdown(d);
    }
}

TEST(Screenshot, PngOfEveryDepthReadsBackAsThePresentedFrame) {
    TempDir dir;
    for (const ShotCase& c : kShotCases) {
        SCOPED_TRACE(c.name);
        Display* d = banded(c);
        std::string path = dir.file(std::string("shot") + c.name + ".png");
        ASSERT_EQ(screenshot_write(d, path.c_str()), 1);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
        EXPECT_EQ(image.width, 40u);
        EXPECT_EQ(image.height, 6u);
        image.format = PNG_FORMAT_RGB;
        std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
        for (int band = 0; band < 4; band++) {
            const unsigned char* p = &rgb[(size_t)(3 * 40 + band * 10 + 4) * 3];
            uint32_t got = (uint32_t)(p[0] << 16 | p[1] << 8 | p[2]);
            EXPECT_EQ(got, expected_rgb(d, band)) << "band " << band;
        }
        display_shutdown(d);
    }
}

TEST(Screenshot, FailuresAreReported) {
    EXPECT_EQ(screenshot_write(nullptr, "x.bmp"), 0);
    Display* d = display_create(DISPLAY_HEADLESS, 8, 8, 32, 1);
    EXPECT_EQ(screenshot_write(d, "/nonexistent-dir/x.bmp"), 0);
    EXPECT_EQ(screenshot_write(d, "/nonexistent-dir/x.png"), 0);
    display_shutdown(d);
}

}  // namespace
