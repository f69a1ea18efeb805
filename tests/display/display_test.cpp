// The display device without a window: creation in both modes with its log lines and
// depths, the drawing target, presenting into the primary, restore, shutdown, the
// error texts and surface_from_pixels in every depth.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/memory.h"
#include "display/display.h"
#include "display/pixels.h"
#include "sprites/sprite.h"
#include "support/fixtures.h"

namespace {

// Runs `body` with quorle.log open in a fresh directory and returns the log's lines
// with their time stamps removed.
template <typename Body>
std::string logged(Body body) {
    // The temporary directory gives each call its own empty log, so the returned text holds only
    // what `body` wrote.
    TempDir dir;
    std::string path = dir.file("quorle.log");
    log_open(path.c_str());
    body();
    log_close();
    std::string text = read_file(path), out;
    for (size_t i = 0; i < text.size(); i++) {
        // A '[' with a ']' nine characters later counts as a time stamp and becomes "[T]". The
        // bound i + 10 <= size keeps text[i + 9] inside the string. Other brackets, such as the
        // one in "=]", are copied as they are.
        if (text[i] == '[' && i + 10 <= text.size() && text[i + 9] == ']') {
            out += "[T]";
            // Together with the loop's own i++, this skips all ten characters of the stamp.
            i += 9;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Sets or clears QUORLE_DESKTOP_BPP for one test.
struct DesktopDepth {
    // A null value removes the variable, so the display falls back to the depth it assumes when
    // none is given.
    explicit DesktopDepth(const char* value) {
        if (value) setenv("QUORLE_DESKTOP_BPP", value, 1);
        else unsetenv("QUORLE_DESKTOP_BPP");
    }
    // The variable is always removed at the end, so a value set by one case never leaks into the
    // next test.
    ~DesktopDepth() { unsetenv("QUORLE_DESKTOP_BPP"); }
};

TEST(DisplayCreate, WindowedTakesTheDesktopDepthAndSetsUpSurfacesTwice) {
    DesktopDepth depth(nullptr);
    Display* display = nullptr;
    // Only display_create runs while the log is open, so the expected text is exactly its own
    // lines.
    std::string log = logged([&] { display = display_create(DISPLAY_HEADLESS, 640, 480, 16, 0); });
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(log,
              "[T] initializing directdraw\n"
              "[T] setting up surfaces\n"
              "[T] setting up surfaces\n"
              "[T] ddlib was initialized succesfully =]\n");
    // With no variable set, the display is created at 32 bits even though 16 was asked for.
    EXPECT_EQ(display->bits_per_pixel, 32) << "a 32-bit desktop wins over the 16 asked for";
    EXPECT_EQ(display->back_buffer->bytes_per_pixel, 4);
    EXPECT_EQ(display->fullscreen, 0);
    display_shutdown(display);
}

// `env` is the pretended desktop depth; the other fields are the bits, the 5-5-5 flag and the
// palette flag the display should end up with.
struct DepthCase {
    const char* env;
    int bits, layout_555, palette;
};

TEST(DisplayCreate, PretendedDesktopDepths) {
    // "15" still yields 16 bits but in the 5-5-5 layout, "8" turns the palette on, and "24" and an
    // empty value both end at 32 bits.
    const DepthCase cases[] = {
        {"16", 16, 0, 0}, {"15", 16, 1, 0}, {"8", 8, 0, 1}, {"32", 32, 0, 0}, {"24", 32, 0, 0}, {"", 32, 0, 0},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.env);
        DesktopDepth depth(c.env);
        Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 16, 0);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->bits_per_pixel, c.bits);
        EXPECT_EQ(display->layout_555, c.layout_555);
        EXPECT_EQ(display->has_palette, c.palette);
        // In windowed mode both surfaces follow the desktop, so for "15" the expected 16 bits must
        // come out as 2 bytes per pixel.
        EXPECT_EQ(display->back_buffer->bytes_per_pixel * 8, c.bits);
        EXPECT_EQ(display->primary->bytes_per_pixel * 8, c.bits);
        display_shutdown(display);
    }
}

TEST(DisplayCreate, FullScreenUsesTheModesDepthAndOneSurfacesLine) {
    DesktopDepth depth("15");  // the desktop does not matter full-screen
    for (int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        Display* display = nullptr;
        // Full-screen writes a videomode line with the requested depth and only one surfaces line,
        // where windowed mode writes two.
        std::string log = logged([&] { display = display_create(DISPLAY_HEADLESS, 640, 480, bits, 1); });
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(log, "[T] initializing directdraw\n"
                       "[T] setting up videomode 640x480x" + std::to_string(bits) + "\n"
                       "[T] setting up surfaces\n"
                       "[T] ddlib was initialized succesfully =]\n");
        EXPECT_EQ(display->bits_per_pixel, bits);
        // The pretended 15-bit desktop is ignored here, so even 16 bits uses the 5-6-5 layout.
        EXPECT_EQ(display->layout_555, 0);
        EXPECT_EQ(display->fullscreen, 1);
        EXPECT_EQ(display->back_buffer->bytes_per_pixel * 8, bits);
        display_shutdown(display);
    }
}

TEST(DisplayCreate, StartsWithItsFieldsSet) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 8, 1);
    ASSERT_NE(display, nullptr);
    // Sprite ids start at 1, and the sprite list starts empty at both ends.
    EXPECT_EQ(display->next_sprite_id, 1);
    EXPECT_EQ(display->first_sprite, nullptr);
    EXPECT_EQ(display->last_sprite, nullptr);
    EXPECT_EQ(display->color_keying, 1);
    EXPECT_EQ(display->restoring, 0);
    EXPECT_EQ(display->target, display->back_buffer);
    EXPECT_EQ(display->screen_rect.right, 640);
    EXPECT_EQ(display->screen_rect.bottom, 480);
    EXPECT_EQ(display->target_rect.right, 640);
    EXPECT_EQ(display->target_rect.bottom, 480);
    EXPECT_EQ(display->window_rect.right, 640);
    EXPECT_EQ(display->paced, 0) << "a headless display never waits";
    // The palette starts as a grey ramp: entry i is (i, i, i, 0). The checks cover both ends and
    // the middle.
    for (int i : {0, 1, 128, 255}) {
        EXPECT_EQ(display->palette[i][0], i);
        EXPECT_EQ(display->palette[i][1], i);
        EXPECT_EQ(display->palette[i][2], i);
        EXPECT_EQ(display->palette[i][3], 0);
    }
    display_shutdown(display);
}

TEST(DisplayCreate, AnImpossibleVideoModeIsFatal) {
    // Depth 24 in full-screen and a width of 0 are not refused with a null return: display_create
    // ends the process with exit code 0.
    EXPECT_EXIT(display_create(DISPLAY_HEADLESS, 640, 480, 24, 1), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(display_create(DISPLAY_HEADLESS, 0, 480, 32, 1), ::testing::ExitedWithCode(0), "");
}

TEST(DisplayTarget, PresentSelectsTheBackBufferAgainAndFillsThePrimary) {
    Display* display = display_create(DISPLAY_HEADLESS, 64, 32, 32, 1);
    ASSERT_NE(display, nullptr);
    // The fill value sits in every back-buffer pixel, so the first and last primary pixels show
    // whether present copied the whole frame.
    surface_fill(display->back_buffer, 0x123456);
    Surface* other = surface_create(10, 5, 4, 1);
    // set_target_surface returns 1 and takes the given width and height as the target rectangle.
    ASSERT_EQ(display_set_target_surface(display, other, 10, 5), 1);
    EXPECT_EQ(display->target, other);
    EXPECT_EQ(display->target_rect.right, 10);
    EXPECT_EQ(display->target_rect.bottom, 5);
    // On a headless display this call returns at once, since `paced` is 0.
    display_wait_vblank(display);
    // Presenting also puts the target back to the back buffer and resets the target rectangle to
    // the 64 x 32 screen.
    display_present(display);
    EXPECT_EQ(display->target, display->back_buffer);
    EXPECT_EQ(display->target_rect.right, 64);
    EXPECT_EQ(display->target_rect.bottom, 32);
    const uint32_t* frame = reinterpret_cast<const uint32_t*>(display->primary->pixels);
    EXPECT_EQ(frame[0], 0x123456u);
    // 64 * 32 - 1 is the bottom-right pixel when the primary's rows are read as 64 pixels with no
    // gap between them.
    EXPECT_EQ(frame[64 * 32 - 1], 0x123456u);
    surface_free(other);
    display_shutdown(display);
}

TEST(DisplayTarget, ClearFillsOnlyTheCurrentTargetWithZero) {
    Display* display = display_create(DISPLAY_HEADLESS, 8, 8, 16, 1);
    ASSERT_NE(display, nullptr);
    // Every pixel starts at 0xFFFF, so a 0 shows where a clear reached. Index 5 is pixel (1, 1) of
    // the 4 x 4 surface and pixel (5, 0) of the 8 x 8 back buffer.
    surface_fill(display->back_buffer, 0xFFFF);
    Surface* other = surface_create(4, 4, 2, 0);
    surface_fill(other, 0xFFFF);
    display_set_target_surface(display, other, 4, 4);
    display_clear_target(display);
    EXPECT_EQ(reinterpret_cast<uint16_t*>(other->pixels)[5], 0);
    EXPECT_EQ(reinterpret_cast<uint16_t*>(display->back_buffer->pixels)[5], 0xFFFF);
    // A null surface selects the back buffer again.
    display_set_target(display, nullptr);
    display_clear_target(display);
    EXPECT_EQ(reinterpret_cast<uint16_t*>(display->back_buffer->pixels)[5], 0);
    display_set_color_keying(display, 0);
    EXPECT_EQ(display->color_keying, 0);
    // No display, no sprite: nothing happens.
    display_clear_target(nullptr);
    display_clear_sprite(nullptr);
    // Calls without a display return 0 instead of doing anything.
    EXPECT_EQ(display_set_target(nullptr, nullptr), 0);
    EXPECT_EQ(display_update_screen_rect(nullptr), 0);
    surface_free(other);
    display_shutdown(display);
}

TEST(DisplayRestore, RemakesTheWindowedBackBufferAndKeepsTheTargetValid) {
    DesktopDepth depth("16");
    // With a 16-bit desktop the remade back buffer must again have 2 bytes per pixel.
    Display* display = display_create(DISPLAY_HEADLESS, 16, 16, 16, 0);
    ASSERT_NE(display, nullptr);
    // Restore writes a single line, returns 1 and leaves `restoring` at 0 once it is done.
    std::string log = logged([&] { EXPECT_EQ(display_restore(display), 1); });
    EXPECT_EQ(log, "[T] restoring surfaces\n");
    EXPECT_EQ(display->target, display->back_buffer);
    EXPECT_EQ(display->back_buffer->bytes_per_pixel, 2);
    EXPECT_EQ(display->restoring, 0);
    // This clear writes through `target`, so it uses the pointer restore reset to the new back
    // buffer.
    display_clear_target(display);
    display_shutdown(display);
}

TEST(DisplayShutdown, WritesItsLineAndAcceptsNone) {
    Display* display = display_create(DISPLAY_HEADLESS, 16, 16, 8, 1);
    // The count is taken after creation, so a drop below it comes only from the shutdown.
    int64_t before = mem_outstanding_bytes();
    std::string log = logged([&] {
        // A null display still returns 1 but writes no line, so the one expected line belongs to
        // the real display.
        EXPECT_EQ(display_shutdown(nullptr), 1);
        EXPECT_EQ(display_shutdown(display), 1);
    });
    EXPECT_EQ(log, "[T] shutting down directdraw\n");
    EXPECT_LT(mem_outstanding_bytes(), before) << "the surfaces and the record go back";
}

// Code 0 and two listed codes give fixed texts, and a code outside the table gives "unknown".
TEST(DisplayErrors, TextsOfKnownAndUnknownCodes) {
    EXPECT_STREQ(dd_error_text(0), "The request completed successfully.");
    EXPECT_STREQ(dd_error_text(0x88760078u), "DirectDraw does not support the requested mode. ");
    EXPECT_STREQ(dd_error_text(0x887601C2u),
                 "Access to the surface is refused because the surface memory is gone. Call the "
                 "IDirectDrawSurface7::Restore method on this surface to restore the memory associated with it. ");
    EXPECT_STREQ(dd_error_text(0x88760001u), "unknown");
    // The listed texts end in a full stop and a trailing space, which is checked for three named
    // codes.
    for (uint32_t code : {DDERR_GENERIC, DDERR_OUTOFMEMORY, DDERR_INVALIDPARAMS}) {
        std::string text = dd_error_text(code);
        ASSERT_GE(text.size(), 2u);
        EXPECT_EQ(text.substr(text.size() - 2), ". ") << std::hex << code;
    }
}

// A picture block from mem_alloc, as the loader hands it over.
uint32_t* picture(std::initializer_list<uint32_t> values) {
    // The block comes from mem_alloc because surface_from_pixels takes it over; the out-of-memory
    // test checks that it goes back to the allocator.
    auto* block = static_cast<uint32_t*>(mem_alloc(values.size() * 4));
    size_t i = 0;
    for (uint32_t v : values) block[i++] = v;
    return block;
}

uint32_t pixel(const Surface* s, int x, int y) {
    uint32_t v = 0;
    // This reads the pixel at column x of row y through the surface's pitch, copying only
    // bytes_per_pixel bytes into a zeroed value.
    std::memcpy(&v, s->pixels + (size_t)y * s->pitch + (size_t)x * s->bytes_per_pixel, (size_t)s->bytes_per_pixel);
    return v;
}

struct FromPixelsCase {
    int bits, fullscreen;
    const char* desktop;
    int transparent;
    // These are the stored values expected for the picture pixels 0x000000, 0xFFFFFF and 0x272727.
    uint32_t black, white, near_black;
};

TEST(SurfaceFromPixels, BlackWhiteAndKeyInEveryDepth) {
    // Opaque black becomes the smallest non-zero colour of each format, so it differs from the key
    // 0. Keyed, both black and 0x272727 become 0. Opaque 0x272727 in 5-6-5 is 4 << 11 | 9 << 5 | 4
    // = 0x2124, in 5-5-5 it is 0x1084, and in 8 bits it is 39.
    const FromPixelsCase cases[] = {
        {32, 1, nullptr, 0, 0x010101, 0xFFFFFF, 0x272727}, {32, 1, nullptr, 1, 0, 0xFFFFFF, 0},
        {16, 1, nullptr, 0, 0x0821, 0xFFFF, 0x2124},     {16, 1, nullptr, 1, 0, 0xFFFF, 0},
        {16, 0, "15", 0, 0x0821, 0x7FFF, 0x1084},         {16, 0, "15", 1, 0, 0x7FFF, 0},
        {8, 1, nullptr, 0, 1, 255, 39},                   {8, 1, nullptr, 1, 0, 255, 0},
    };
    for (const FromPixelsCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.desktop ? " 5-5-5" : "") + " transparent " +
                     std::to_string(c.transparent));
        // Windowed with a "15" desktop gives the 5-5-5 layout, where white is 0x7FFF.
        DesktopDepth depth(c.desktop);
        Display* display = display_create(DISPLAY_HEADLESS, 640, 480, c.bits, c.fullscreen);
        ASSERT_NE(display, nullptr);
        Surface* s = surface_from_pixels(display, picture({0x000000, 0xFFFFFF, 0x272727, 0x280000}), 2, 2,
                                         c.transparent, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->bytes_per_pixel * 8, c.bits);
        EXPECT_EQ(s->color_key, c.transparent);
        EXPECT_EQ(pixel(s, 0, 0), c.black);
        EXPECT_EQ(pixel(s, 1, 0), c.white);
        EXPECT_EQ(pixel(s, 0, 1), c.near_black);
        EXPECT_NE(pixel(s, 1, 1), 0u) << "(40, 0, 0) is never the key";
        surface_free(s);
        display_shutdown(display);
    }
}

TEST(SurfaceFromPixels, NineOpaquePixelsOnA565Display) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 16, 1);
    // The block is handed over to surface_from_pixels, so the test never frees it.
    uint32_t* block = static_cast<uint32_t*>(mem_alloc(9 * 4));
    for (int i = 0; i < 9; i++) block[i] = 0xFFFFFF;
    Surface* s = surface_from_pixels(display, block, 3, 3, 0, nullptr);
    ASSERT_NE(s, nullptr);
    // i % 3 and i / 3 walk the 3 x 3 surface row by row.
    for (int i = 0; i < 9; i++) EXPECT_EQ(pixel(s, i % 3, i / 3), 0xFFFFu) << i;
    surface_free(s);
    display_shutdown(display);
}

TEST(SurfaceFromPixels, OddWidthOnAn8BitDisplayGetsAPadColumn) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 8, 1);
    for (int transparent : {1, 0}) {
        // An odd width of 3 is padded to 4. The pad pixel is 0 when keyed and 1 when opaque, the
        // same values black gets.
        Surface* s = surface_from_pixels(display, picture({0xFFFFFF, 0xFFFFFF, 0xFFFFFF}), 3, 1, transparent, nullptr);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->width, 4);
        EXPECT_EQ(pixel(s, 2, 0), 255u);
        EXPECT_EQ(pixel(s, 3, 0), transparent ? 0u : 1u);
        surface_free(s);
    }
    display_shutdown(display);
}

TEST(SurfaceFromPixels, ReusesAFittingSurfaceAndReplacesOneThatDoesNot) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    // A 2 x 1 surface with 4 bytes per pixel matches a 32-bit 2 x 1 picture, so the same pointer
    // comes back with the new pixels.
    Surface* fitting = surface_create(2, 1, 4, 1);
    Surface* s = surface_from_pixels(display, picture({0xFFFFFF, 0x808080}), 2, 1, 1, fitting);
    EXPECT_EQ(s, fitting);
    EXPECT_EQ(pixel(s, 1, 0), 0x808080u);
    // A surface of the wrong size is released and a new one made.
    Surface* replaced = surface_from_pixels(display, picture({1, 2, 3, 4, 5, 6}), 3, 2, 0, s);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->width, 3);
    EXPECT_EQ(replaced->height, 2);
    EXPECT_EQ(pixel(replaced, 2, 1), 6u);
    surface_free(replaced);
    display_shutdown(display);
}

TEST(SurfaceFromPixels, RunningOutOfMemoryGivesNoneAndReleasesThePicture) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 16, 1);
    int64_t before = mem_outstanding_bytes();
    uint32_t* block = picture({1, 2, 3, 4});
    // mem_fail_after(0) makes the next allocation fail, and -1 turns failures off again.
    mem_fail_after(0);
    Surface* s = surface_from_pixels(display, block, 2, 2, 0, nullptr);
    mem_fail_after(-1);
    EXPECT_EQ(s, nullptr);
    // Equal to `before` means the picture block taken over was freed as well.
    EXPECT_EQ(mem_outstanding_bytes(), before);
    // A null display ends the process with exit code 0 rather than returning null.
    EXPECT_EXIT(surface_from_pixels(nullptr, picture({1}), 1, 1, 0, nullptr), ::testing::ExitedWithCode(0), "");
    display_shutdown(display);
}

}  // namespace
