// Presenting through SDL on the offscreen video driver: a known pattern in every
// back-buffer format comes back from the renderer, the picture scales with the window
// and in full-screen, and mouse positions map back to 640 x 480.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"
#include "platform/desktop/window_sdl.h"
#include "platform/present.h"
#include "platform/window.h"

namespace {

class Presenting : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(window_create("present test", 640, 480, 0), 1);
    }
    void TearDown() override {
        display_shutdown(display);
        window_destroy();
        unsetenv("QUORLE_DESKTOP_BPP");
        present_set_scaling(PRESENT_SCALE_SMOOTH);
    }
    Display* open(const char* desktop, int bits, int fullscreen) {
        if (desktop) setenv("QUORLE_DESKTOP_BPP", desktop, 1);
        else unsetenv("QUORLE_DESKTOP_BPP");
        display = display_create(DISPLAY_MAIN_WINDOW, 640, 480, bits, fullscreen);
        return display;
    }
    Display* display = nullptr;
};

// The pattern's colour at (x, y) before it is cut to the back buffer's format.
void pattern_rgb(int x, int y, int* r, int* g, int* b) {
    *r = x & 255;
    *g = y & 255;
    *b = (x ^ y) & 255;
}

uint32_t pack(const Display* d, int r, int g, int b) {
    if (d->bits_per_pixel == 32) return (uint32_t)(r << 16 | g << 8 | b);
    if (d->bits_per_pixel == 8) return (uint32_t)((r + g + b) / 3);
    if (d->layout_555) return (uint32_t)((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    return (uint32_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

// What the screen should show for a packed value: each field widened to 8 bits.
void unpack(const Display* d, uint32_t v, int* r, int* g, int* b) {
    auto widen = [](uint32_t field, int bits) { return (int)((field << (8 - bits)) | (field >> (2 * bits - 8))); };
    if (d->bits_per_pixel == 32) *r = v >> 16 & 255, *g = v >> 8 & 255, *b = v & 255;
    else if (d->bits_per_pixel == 8) *r = *g = *b = (int)v;
    else if (d->layout_555) *r = widen(v >> 10 & 31, 5), *g = widen(v >> 5 & 31, 5), *b = widen(v & 31, 5);
    else *r = widen(v >> 11 & 31, 5), *g = widen(v >> 5 & 63, 6), *b = widen(v & 31, 5);
}

void draw_pattern(Display* d) {
    Surface* s = d->back_buffer;
    for (int y = 0; y < s->height; y++) {
        for (int x = 0; x < s->width; x++) {
            int r, g, b;
            pattern_rgb(x, y, &r, &g, &b);
            uint32_t v = pack(d, r, g, b);
            std::memcpy(s->pixels + (size_t)y * s->pitch + (size_t)x * s->bytes_per_pixel, &v, (size_t)s->bytes_per_pixel);
        }
    }
}

// Counts the pixels of the read-back picture off by more than one step in any channel
// from what `expected` gives for their place (format widening may round differently by
// one); *first describes the first of them.
template <typename Expected>
int mismatches_from(const std::vector<uint32_t>& shown, std::string* first, Expected expected) {
    int bad = 0;
    for (int y = 0; y < 480; y++) {
        for (int x = 0; x < 640; x++) {
            int er, eg, eb;
            expected(x, y, &er, &eg, &eb);
            uint32_t got = shown[(size_t)y * 640 + x];
            int gr = got >> 16 & 255, gg = got >> 8 & 255, gb = got & 255;
            if (std::abs(gr - er) > 1 || std::abs(gg - eg) > 1 || std::abs(gb - eb) > 1) {
                if (!bad++) {
                    char text[160];
                    std::snprintf(text, sizeof text, "at %d,%d expected %d,%d,%d, got %d,%d,%d", x, y, er, eg, eb, gr,
                                  gg, gb);
                    *first = text;
                }
            }
        }
    }
    return bad;
}

// Compares the read-back picture with the pattern.
int mismatches(const Display* d, const std::vector<uint32_t>& shown, std::string* first) {
    return mismatches_from(shown, first, [d](int x, int y, int* er, int* eg, int* eb) {
        int r, g, b;
        pattern_rgb(x, y, &r, &g, &b);
        unpack(d, pack(d, r, g, b), er, eg, eb);
    });
}

struct ModeCase {
    const char* desktop;
    int bits, fullscreen;
};

// Reads the shown picture back; it must be the whole 640 x 480 frame, unscaled.
void read_back_whole(std::vector<uint32_t>* shown) {
    shown->assign(640 * 480, 0);
    int w = 0, h = 0;
    ASSERT_EQ(present_read_back(shown->data(), (int)shown->size(), &w, &h), 1);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
}

TEST_F(Presenting, TheBackBufferComesBackInEveryWindowedFormat) {
    const ModeCase cases[] = {{nullptr, 16, 0}, {"16", 16, 0}, {"15", 16, 0}, {"8", 16, 0}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.desktop ? c.desktop : "32");
        ASSERT_NE(open(c.desktop, c.bits, c.fullscreen), nullptr);
        EXPECT_EQ(display->presenter, 1);
        draw_pattern(display);
        display_present(display);
        std::vector<uint32_t> shown;
        ASSERT_NO_FATAL_FAILURE(read_back_whole(&shown));
        std::string first;
        EXPECT_EQ(mismatches(display, shown, &first), 0) << first;
        display_shutdown(display);
        display = nullptr;
    }
}

// Compares the read-back picture with what the back buffer holds, pixel by pixel.
int differences_from_back(const Display* d, const std::vector<uint32_t>& shown, std::string* first) {
    const Surface* s = d->back_buffer;
    return mismatches_from(shown, first, [d, s](int x, int y, int* er, int* eg, int* eb) {
        uint32_t v = 0;
        std::memcpy(&v, s->pixels + (size_t)y * s->pitch + (size_t)x * s->bytes_per_pixel, (size_t)s->bytes_per_pixel);
        if (d->bits_per_pixel == 8) {
            *er = d->palette[v][0], *eg = d->palette[v][1], *eb = d->palette[v][2];
        } else {
            unpack(d, v, er, eg, eb);
        }
    });
}

// Frames that each change a little (a pixel in each corner, a row, a column, a block,
// nothing) are uploaded only where they changed: what the renderer shows after each is
// still the whole back buffer, in every windowed format.
TEST_F(Presenting, FramesChangedInPlacesComeBackWhole) {
    const Rect changes[] = {{0, 0, 1, 1},     {639, 0, 640, 1},   {0, 479, 1, 480},    {639, 479, 640, 480},
                            {0, 200, 640, 201}, {311, 0, 312, 480}, {100, 50, 164, 114}, {0, 0, 0, 0},
                            {5, 5, 6, 6},     {600, 400, 639, 470}};
    for (const char* desktop : {(const char*)nullptr, "16", "15", "8"}) {
        SCOPED_TRACE(desktop ? desktop : "32");
        ASSERT_NE(open(desktop, 16, 0), nullptr);
        draw_pattern(display);
        display_present(display);
        int n = 0;
        for (const Rect& r : changes) {
            SCOPED_TRACE("change " + std::to_string(n++));
            surface_fill_rect(display->back_buffer, &r, pack(display, 250 - 20 * n, 17 * n, 255 - n));
            display_present(display);
            std::vector<uint32_t> shown;
            ASSERT_NO_FATAL_FAILURE(read_back_whole(&shown));
            std::string first;
            EXPECT_EQ(differences_from_back(display, shown, &first), 0) << first;
        }
        display_shutdown(display);
        display = nullptr;
    }
}

// In 8 bits a new palette changes every pixel shown, though no pixel's value changed.
TEST_F(Presenting, ANewPaletteIsShownEverywhere) {
    ASSERT_NE(open("8", 16, 0), nullptr);
    ASSERT_EQ(display->bits_per_pixel, 8);
    draw_pattern(display);
    display_present(display);
    for (int i = 0; i < 256; i++) display->palette[i][0] = (uint8_t)(255 - i);
    display_present(display);
    std::vector<uint32_t> shown(640 * 480);
    int w = 0, h = 0;
    ASSERT_EQ(present_read_back(shown.data(), (int)shown.size(), &w, &h), 1);
    std::string first;
    EXPECT_EQ(differences_from_back(display, shown, &first), 0) << first;
}

// Fills the back buffer's four quadrants with red, green, blue and white.
void draw_quadrants(Display* d) {
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int q = 0; q < 4; q++) {
        Rect r{(q % 2) * 320, (q / 2) * 240, (q % 2) * 320 + 320, (q / 2) * 240 + 240};
        surface_fill_rect(d->back_buffer, &r, pack(d, colours[q][0], colours[q][1], colours[q][2]));
    }
}

// The colour at the centre of each quadrant of a picture shown w x h.
void expect_quadrants(const Display* d, const std::vector<uint32_t>& shown, int w, int h) {
    const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int q = 0; q < 4; q++) {
        int x = (q % 2) * w / 2 + w / 4, y = (q / 2) * h / 2 + h / 4;
        int er, eg, eb;
        unpack(d, pack(d, colours[q][0], colours[q][1], colours[q][2]), &er, &eg, &eb);
        uint32_t got = shown[(size_t)y * w + x];
        // Scaling renderers may widen 5- and 6-bit fields a step differently.
        EXPECT_NEAR((int)(got >> 16 & 255), er, 2) << "quadrant " << q << " shown " << w << "x" << h;
        EXPECT_NEAR((int)(got >> 8 & 255), eg, 2) << "quadrant " << q << " shown " << w << "x" << h;
        EXPECT_NEAR((int)(got & 255), eb, 2) << "quadrant " << q << " shown " << w << "x" << h;
    }
}

// The pixel at (x, y) of what the renderer holds now, without drawing anything.
uint32_t renderer_pixel(int x, int y) {
    SDL_Renderer* renderer = SDL_GetRenderer(window_sdl_handle());
    SDL_Rect one{x, y, 1, 1};
    uint32_t pixel = 0;
    if (!renderer || SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return 0;
    return pixel & 0xFFFFFF;
}

// Paints the renderer's output magenta without showing it: a later read finds magenta
// unless the picture was drawn again.
void paint_over() {
    SDL_Renderer* renderer = SDL_GetRenderer(window_sdl_handle());
    SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
    SDL_RenderClear(renderer);
}

// A frame that changed nothing is not drawn again, unless the window was exposed or
// resized or the scaling changed since the picture was last drawn.
TEST_F(Presenting, AnUnchangedFrameIsDrawnAgainOnlyWhenTheWindowNeedsIt) {
    ASSERT_NE(open(nullptr, 32, 0), nullptr);
    draw_quadrants(display);
    display_present(display);
    WinMessage message;
    while (window_poll(&message)) {}
    EXPECT_EQ(renderer_pixel(160, 120), 0xFF0000u);

    paint_over();
    display_present(display);
    EXPECT_EQ(display->present_same, 1);
    EXPECT_EQ(renderer_pixel(160, 120), 0xFF00FFu) << "drawn though nothing changed";

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = SDL_GetWindowID(window_sdl_handle());
    SDL_PushEvent(&exposed);
    paint_over();
    display_present(display);
    EXPECT_EQ(renderer_pixel(160, 120), 0xFF0000u) << "not drawn after an expose";
    while (window_poll(&message)) {}

    ASSERT_EQ(present_place_window(1280, 960), 1);
    while (window_poll(&message)) {}
    paint_over();
    display_present(display);
    EXPECT_EQ(renderer_pixel(320, 240), 0xFF0000u) << "not drawn after a resize";

    paint_over();
    display_present(display);
    EXPECT_EQ(renderer_pixel(320, 240), 0xFF00FFu) << "drawn again though nothing changed";
    present_set_scaling(PRESENT_SCALE_SHARP);
    display_present(display);
    EXPECT_EQ(renderer_pixel(320, 240), 0xFF0000u) << "not drawn after a change of scaling";
}

TEST_F(Presenting, FullScreenShowsEachDepthScaledIntoTheDesktop) {
    for (int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        ASSERT_NE(open(nullptr, bits, 1), nullptr);
        EXPECT_EQ(display->bits_per_pixel, bits);
        draw_quadrants(display);
        display_present(display);
        int screen_w = 0, screen_h = 0, x, y, w, h;
        ASSERT_EQ(present_screen_size(&screen_w, &screen_h), 1);
        present_fit(screen_w, screen_h, 640, 480, &x, &y, &w, &h);
        std::vector<uint32_t> shown((size_t)screen_w * screen_h);
        int got_w = 0, got_h = 0;
        ASSERT_EQ(present_read_back(shown.data(), (int)shown.size(), &got_w, &got_h), 1);
        EXPECT_EQ(got_w, w);
        EXPECT_EQ(got_h, h);
        expect_quadrants(display, shown, got_w, got_h);
        display_shutdown(display);
        display = nullptr;
    }
}

TEST_F(Presenting, AResizedWindowScalesThePictureAndMapsTheMouseBack) {
    ASSERT_NE(open(nullptr, 16, 0), nullptr);
    draw_quadrants(display);
    display_present(display);
    ASSERT_EQ(present_place_window(1280, 960), 1);
    display_present(display);
    std::vector<uint32_t> shown(1280 * 960);
    int w = 0, h = 0;
    ASSERT_EQ(present_read_back(shown.data(), (int)shown.size(), &w, &h), 1);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 960);
    expect_quadrants(display, shown, w, h);
    ASSERT_EQ(display_update_screen_rect(display), 1);
    EXPECT_EQ(display->window_rect.right - display->window_rect.left, 1280);
    EXPECT_EQ(display->window_rect.bottom - display->window_rect.top, 960);

    // A pointer at window pixel (640, 480) is the picture's centre.
    WinMessage message;
    while (window_poll(&message)) {}
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 640;
    event.motion.y = 480;
    event.motion.windowID = 0;
    SDL_PushEvent(&event);
    int seen = 0;
    while (window_poll(&message)) {
        if (message.type != WM_MOUSEMOVE) continue;
        EXPECT_EQ(message.x, 320);
        EXPECT_EQ(message.y, 240);
        seen = 1;
    }
    EXPECT_EQ(seen, 1);
}

// A display in a window keeps the frame clock unless start-up turns it off (a
// scripted run); a display without a window never waits, whatever it is told.
TEST_F(Presenting, AWindowedDisplayIsPacedUntilToldOtherwise) {
    ASSERT_NE(open(nullptr, 16, 0), nullptr);
    EXPECT_EQ(display->paced, 1);
    display_set_paced(display, 0);
    EXPECT_EQ(display->paced, 0);
    display_wait_vblank(display);
    display_set_paced(display, 1);
    EXPECT_EQ(display->paced, 1);
    display_set_paced(nullptr, 1);
    Display* headless = display_create(DISPLAY_HEADLESS, 16, 16, 32, 1);
    ASSERT_NE(headless, nullptr);
    display_set_paced(headless, 1);
    EXPECT_EQ(headless->paced, 0);
    display_shutdown(headless);
}

TEST(PresentFit, LetterboxKeepsTheShapeAndCentres) {
    struct Case {
        int area_w, area_h, x, y, w, h;
    } cases[] = {
        {640, 480, 0, 0, 640, 480},   {1920, 1080, 240, 0, 1440, 1080}, {1280, 1024, 0, 32, 1280, 960},
        {320, 240, 0, 0, 320, 240},   {0, 480, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int x, y, w, h;
        present_fit(c.area_w, c.area_h, 640, 480, &x, &y, &w, &h);
        EXPECT_EQ(x, c.x) << c.area_w << "x" << c.area_h;
        EXPECT_EQ(y, c.y) << c.area_w << "x" << c.area_h;
        EXPECT_EQ(w, c.w) << c.area_w << "x" << c.area_h;
        EXPECT_EQ(h, c.h) << c.area_w << "x" << c.area_h;
    }
}

// Black and white pixels in a checkerboard; how many shown pixels are neither.
void draw_checkerboard(Display* d) {
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            Rect r{x, y, x + 1, y + 1};
            surface_fill_rect(d->back_buffer, &r, (x + y) % 2 ? pack(d, 255, 255, 255) : 0);
        }
}

int blended_pixels(const std::vector<uint32_t>& shown, int w, int h) {
    int blended = 0;
    for (size_t i = 0; i < (size_t)w * h; i++) {
        uint32_t rgb = shown[i] & 0xFFFFFF;
        blended += rgb != 0 && rgb != 0xFFFFFF;
    }
    return blended;
}

// Sharp shows whole multiples and fill the largest size, both with every shown pixel one
// of the picture's own; smooth filters, which the same checkerboard shows as grey.
TEST_F(Presenting, EachScalingPlacesAndFiltersThePictureAsItSays) {
    struct Case {
        PresentScaling scaling;
        int window_w, window_h, w, h;
        int blends;
    } cases[] = {
        {PRESENT_SCALE_SHARP, 1920, 1080, 1280, 960, 0},
        {PRESENT_SCALE_SHARP, 1000, 750, 640, 480, 0},
        {PRESENT_SCALE_FILL, 1000, 750, 1000, 750, 0},
        {PRESENT_SCALE_SMOOTH, 1000, 750, 1000, 750, 1},
    };
    ASSERT_NE(open(nullptr, 32, 0), nullptr);
    draw_checkerboard(display);
    for (const Case& c : cases) {
        SCOPED_TRACE(present_scaling_name(c.scaling) + std::string(" ") + std::to_string(c.window_w));
        present_set_scaling(c.scaling);
        ASSERT_EQ(present_place_window(c.window_w, c.window_h), 1);
        display_present(display);
        std::vector<uint32_t> shown((size_t)c.window_w * c.window_h);
        int w = 0, h = 0;
        ASSERT_EQ(present_read_back(shown.data(), (int)shown.size(), &w, &h), 1);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        if (c.blends) EXPECT_GT(blended_pixels(shown, w, h), w * h / 4);
        else EXPECT_EQ(blended_pixels(shown, w, h), 0);
    }

    // Sharp at 2x in 1920 x 1080: the picture starts at (320, 60), and the mouse maps back.
    present_set_scaling(PRESENT_SCALE_SHARP);
    ASSERT_EQ(present_place_window(1920, 1080), 1);
    display_present(display);
    WinMessage message;
    while (window_poll(&message)) {}
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 320 + 2 * 100 + 1;
    event.motion.y = 60 + 2 * 50 + 1;
    SDL_PushEvent(&event);
    int seen = 0;
    while (window_poll(&message)) {
        if (message.type != WM_MOUSEMOVE) continue;
        EXPECT_EQ(message.x, 100);
        EXPECT_EQ(message.y, 50);
        seen = 1;
    }
    EXPECT_EQ(seen, 1);
}

TEST(PresentPlace, SharpUsesWholeMultiplesTheOthersTheLargestSize) {
    struct Case {
        PresentScaling scaling;
        int area_w, area_h, x, y, w, h;
    } cases[] = {
        {PRESENT_SCALE_SHARP, 1920, 1080, 320, 60, 1280, 960},   {PRESENT_SCALE_SHARP, 3840, 2160, 640, 120, 2560, 1920},
        {PRESENT_SCALE_SHARP, 1024, 768, 192, 144, 640, 480},    {PRESENT_SCALE_SHARP, 1280, 960, 0, 0, 1280, 960},
        {PRESENT_SCALE_SHARP, 600, 400, 33, 0, 533, 400},        {PRESENT_SCALE_FILL, 1920, 1080, 240, 0, 1440, 1080},
        {PRESENT_SCALE_SMOOTH, 3840, 2160, 480, 0, 2880, 2160},  {PRESENT_SCALE_SHARP, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        int x, y, w, h;
        present_place(c.area_w, c.area_h, 640, 480, c.scaling, &x, &y, &w, &h);
        EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{c.x, c.y, c.w, c.h}))
            << present_scaling_name(c.scaling) << " " << c.area_w << "x" << c.area_h;
    }
}

TEST(PresentScalingChoice, NamesAndTheDefaultByScreen) {
    for (PresentScaling s : {PRESENT_SCALE_SMOOTH, PRESENT_SCALE_SHARP, PRESENT_SCALE_FILL}) {
        PresentScaling back = PRESENT_SCALE_FILL == s ? PRESENT_SCALE_SMOOTH : PRESENT_SCALE_FILL;
        EXPECT_EQ(present_scaling_parse(present_scaling_name(s), &back), 1);
        EXPECT_EQ(back, s);
    }
    PresentScaling untouched = PRESENT_SCALE_FILL;
    for (const char* bad : {"", "Sharp", "linear", "sharp ", (const char*)nullptr})
        EXPECT_EQ(present_scaling_parse(bad, &untouched), 0) << (bad ? bad : "(none)");
    EXPECT_EQ(untouched, PRESENT_SCALE_FILL);
    EXPECT_EQ(present_scaling_default(1920, 1080, 640, 480), PRESENT_SCALE_SHARP);
    EXPECT_EQ(present_scaling_default(1280, 960, 640, 480), PRESENT_SCALE_SHARP);
    EXPECT_EQ(present_scaling_default(1280, 959, 640, 480), PRESENT_SCALE_SMOOTH);
    EXPECT_EQ(present_scaling_default(1024, 768, 640, 480), PRESENT_SCALE_SMOOTH);
}

TEST(DisplayCreate, WithoutTheWindowItWasAskedForThereIsNoDisplay) {
    EXPECT_EQ(display_create(DISPLAY_MAIN_WINDOW, 640, 480, 16, 0), nullptr);
}

}  // namespace
