// Presenting only what changed: the rectangle in which two pictures differ, and a
// display whose primary surface equals the back buffer after every present however
// little or much of it changed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/surface_changes.h"

namespace {

std::string text(const Rect& r) {
    return "{" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + "}";
}

// Sets the pixel at (x, y) to `value` (cut to the pixel size).
void put(Surface* s, int x, int y, uint32_t value) {
    std::memcpy(s->pixels + (size_t)y * s->pitch + (size_t)x * s->bytes_per_pixel, &value, (size_t)s->bytes_per_pixel);
}

// A picture with something in every pixel, so that a change is a change of one value.
void fill_pattern(Surface* s) {
    for (int y = 0; y < s->height; y++)
        for (int x = 0; x < s->width; x++) put(s, x, y, (uint32_t)(x * 7 + y * 13) * 0x01010101u);
}

TEST(SurfaceChangedRect, IsTheSmallestRectangleHoldingEveryChange) {
    struct Case {
        const char* name;
        std::vector<Rect> changes;  // pixels set to a new value, each a rectangle
        Rect expected;
    } cases[] = {
        {"nothing changed", {}, {0, 0, 0, 0}},
        {"top-left pixel", {{0, 0, 1, 1}}, {0, 0, 1, 1}},
        {"bottom-right pixel", {{39, 29, 40, 30}}, {39, 29, 40, 30}},
        {"top-right pixel", {{39, 0, 40, 1}}, {39, 0, 40, 1}},
        {"bottom-left pixel", {{0, 29, 1, 30}}, {0, 29, 1, 30}},
        {"one full row", {{0, 12, 40, 13}}, {0, 12, 40, 13}},
        {"one full column", {{17, 0, 18, 30}}, {17, 0, 18, 30}},
        {"two far corners", {{0, 0, 1, 1}, {39, 29, 40, 30}}, {0, 0, 40, 30}},
        {"a diagonal", {{5, 3, 6, 4}, {9, 8, 10, 9}, {20, 15, 21, 16}}, {5, 3, 21, 16}},
        {"widest in a middle row", {{10, 2, 11, 3}, {3, 10, 30, 11}, {12, 20, 13, 21}}, {3, 2, 30, 21}},
        {"everything", {{0, 0, 40, 30}}, {0, 0, 40, 30}},
    };
    for (int bytes : {1, 2, 4}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(bytes) + " bytes a pixel");
            // Pitches wider than a row: what lies past the row is no pixel and never counts.
            Surface* before = surface_create(40, 30, bytes, 0);
            Surface* now = surface_create(40, 30, bytes, 0);
            ASSERT_TRUE(before && now);
            fill_pattern(before);
            fill_pattern(now);
            for (const Rect& r : c.changes)
                for (int y = r.top; y < r.bottom; y++)
                    for (int x = r.left; x < r.right; x++) put(now, x, y, 0xFFFFFFFFu ^ (uint32_t)(x * 7 + y * 13));
            EXPECT_EQ(text(surface_changed_rect(before, now)), text(c.expected));
            surface_free(before);
            surface_free(now);
        }
    }
}

// A change of one byte of a wider pixel marks that pixel, whichever byte it is.
TEST(SurfaceChangedRect, OneByteOfAPixelMarksThePixel) {
    for (int bytes : {2, 4}) {
        for (int byte = 0; byte < bytes; byte++) {
            Surface* before = surface_create(9, 3, bytes, 0);
            Surface* now = surface_create(9, 3, bytes, 0);
            ASSERT_TRUE(before && now);
            now->pixels[now->pitch + 4 * bytes + byte] = 1;
            EXPECT_EQ(text(surface_changed_rect(before, now)), text(Rect{4, 1, 5, 2})) << bytes << " bytes, byte " << byte;
            surface_free(before);
            surface_free(now);
        }
    }
}

// Nothing to compare with (a first frame) or pictures of another size or depth: all of it.
TEST(SurfaceChangedRect, WithoutAComparablePictureEverythingChanged) {
    Surface* now = surface_create(40, 30, 2, 0);
    Surface* wider = surface_create(41, 30, 2, 0);
    Surface* taller = surface_create(40, 31, 2, 0);
    Surface* deeper = surface_create(40, 30, 4, 0);
    ASSERT_TRUE(now && wider && taller && deeper);
    for (const Surface* before : {(const Surface*)nullptr, (const Surface*)wider, (const Surface*)taller,
                                  (const Surface*)deeper})
        EXPECT_EQ(text(surface_changed_rect(before, now)), text(Rect{0, 0, 40, 30}));
    EXPECT_EQ(text(surface_changed_rect(now, nullptr)), text(Rect{0, 0, 0, 0}));
    for (Surface* s : {now, wider, taller, deeper}) surface_free(s);
}

bool same_pixels(const Surface* a, const Surface* b) {
    for (int y = 0; y < a->height; y++)
        if (std::memcmp(a->pixels + (size_t)y * a->pitch, b->pixels + (size_t)y * b->pitch,
                        (size_t)a->width * a->bytes_per_pixel) != 0)
            return false;
    return true;
}

// Frames that change nothing, a pixel, a band, scattered spots or everything: after
// each present the primary holds exactly the back buffer, and `present_same` says
// whether anything changed.
TEST(DisplayPresent, ThePrimaryEqualsTheBackBufferAfterEveryPresent) {
    for (int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        Display* display = display_create(DISPLAY_HEADLESS, 64, 48, bits, 1);
        ASSERT_NE(display, nullptr);
        Surface* back = display->back_buffer;
        fill_pattern(back);
        display_present(display);
        EXPECT_TRUE(same_pixels(display->primary, back));
        EXPECT_EQ(display->present_same, 0);
        std::srand(27);
        for (int frame = 0; frame < 60; frame++) {
            int kind = frame % 5;
            if (kind == 1) put(back, std::rand() % 64, std::rand() % 48, (uint32_t)std::rand());
            if (kind == 2) {
                Rect band{0, std::rand() % 40, 64, 0};
                band.bottom = band.top + 1 + std::rand() % 8;
                surface_fill_rect(back, &band, (uint32_t)std::rand());
            }
            if (kind == 3)
                for (int i = 0; i < 4; i++) put(back, std::rand() % 64, std::rand() % 48, (uint32_t)std::rand());
            if (kind == 4) surface_fill(back, (uint32_t)std::rand());
            // A spot that was there already does not count as a change.
            std::vector<unsigned char> was(display->primary->pixels,
                                           display->primary->pixels + (size_t)display->primary->pitch * 48);
            display_present(display);
            ASSERT_TRUE(same_pixels(display->primary, back)) << "frame " << frame;
            bool changed = std::memcmp(was.data(), back->pixels, was.size()) != 0;
            EXPECT_EQ(display->present_same, changed ? 0 : 1) << "frame " << frame;
        }
        EXPECT_EQ(display->present_count, 61u);
        display_shutdown(display);
    }
}

// In 8 bits the picture is the pixels and the palette: a new palette is a new frame.
TEST(DisplayPresent, ANewPaletteIsAChangedFrame) {
    Display* display = display_create(DISPLAY_HEADLESS, 16, 16, 8, 1);
    ASSERT_NE(display, nullptr);
    display_present(display);
    display_present(display);
    EXPECT_EQ(display->present_same, 1);
    display->palette[0][0] = 200;
    display_present(display);
    EXPECT_EQ(display->present_same, 0);
    display_present(display);
    EXPECT_EQ(display->present_same, 1);
    display_shutdown(display);
}

}  // namespace
