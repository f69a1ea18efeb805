// The present's cost per frame while something small moves on a still picture: a
// cursor-sized block sliding across, the title band scrolling, nothing at all, and the
// whole picture changing (the yardstick: what every frame cost when each was shown
// whole). In a window of the desktop's depth or full screen at 8, 16 or 32 bits, on
// whatever video driver SDL is given (scripts/bench.sh: offscreen, and an X server).
// Process CPU time, so a renderer's helper threads count too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "display/display.h"
#include "platform/desktop/window_sdl.h"
#include "platform/present.h"
#include "platform/window.h"

namespace {

enum Motion { CURSOR, MARQUEE, NOTHING, EVERYTHING };

// The still picture: something in every byte, so that no change is a change by chance.
void draw_still(Surface* s, int phase) {
    for (int y = 0; y < s->height; y++) {
        unsigned char* row = s->pixels + (size_t)y * s->pitch;
        for (int x = 0; x < s->width * s->bytes_per_pixel; x++) row[x] = (unsigned char)(x * 3 + y * 5 + phase);
    }
}

// Mode 0 a window, 1 to 3 full screen at 8, 16 and 32 bits.
void present_while(benchmark::State& state, Motion motion) {
    int mode = (int)state.range(0);
    const int bits[] = {16, 8, 16, 32};
    if (!window_create("animated bench", 640, 480, mode != 0)) {
        state.SkipWithError("no window");
        return;
    }
    Display* display = display_create(DISPLAY_MAIN_WINDOW, 640, 480, bits[mode], mode != 0);
    if (!display) {
        window_destroy();
        state.SkipWithError("no display");
        return;
    }
    Surface* back = display->back_buffer;
    draw_still(back, 0);
    display_present(display);
    Surface* still = surface_create(640, 480, back->bytes_per_pixel, 0);
    Surface* other = surface_create(640, 480, back->bytes_per_pixel, 0);
    Rect whole{0, 0, 640, 480};
    surface_copy(still, 0, 0, back, &whole, 0);
    draw_still(other, 1);
    int frame = 0;
    for (auto _ : state) {
        frame++;
        if (motion == CURSOR) {
            // A 32 x 32 block moving 3 pixels a frame: the old place is restored.
            int x = (frame * 3) % 600, old_x = ((frame - 1) * 3) % 600;
            Rect old_place{old_x, 200, old_x + 32, 232};
            surface_copy(back, old_x, 200, still, &old_place, 0);
            Rect place{x, 200, x + 32, 232};
            surface_fill_rect(back, &place, 0xFFFFFFFFu);
        } else if (motion == MARQUEE) {
            // The title band (600 x 24) shifted one pixel to the left.
            size_t bytes = (size_t)back->bytes_per_pixel;
            for (int y = 8; y < 32; y++) {
                unsigned char* row = back->pixels + (size_t)y * back->pitch;
                std::memmove(row + 20 * bytes, row + 21 * bytes, 599 * bytes);
            }
            Rect last{619, 8, 620, 32};
            surface_fill_rect(back, &last, (uint32_t)frame * 0x01030507u);
        } else if (motion == EVERYTHING) {
            // Two pictures by turns, each different from the other in every pixel.
            surface_copy(back, 0, 0, frame % 2 ? other : still, &whole, 0);
        }
        display_present(display);
    }
    if (motion == NOTHING && !display->present_same) state.SkipWithError("a still frame changed");
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(window_sdl_handle());
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + " " + (info.name ? info.name : "?"));
    surface_free(still);
    surface_free(other);
    display_shutdown(display);
    window_destroy();
}

void BM_CursorMoving(benchmark::State& state) { present_while(state, CURSOR); }
void BM_MarqueeScrolling(benchmark::State& state) { present_while(state, MARQUEE); }
void BM_NothingMoving(benchmark::State& state) { present_while(state, NOTHING); }
void BM_EverythingChanging(benchmark::State& state) { present_while(state, EVERYTHING); }

}  // namespace

BENCHMARK(BM_CursorMoving)->DenseRange(0, 3)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MarqueeScrolling)->DenseRange(0, 3)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NothingMoving)->DenseRange(0, 3)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EverythingChanging)->DenseRange(0, 3)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
