// The presenter's cost per changed frame in full screen under each scaling, on whatever screen
// the window system offers (scripts/bench.sh runs it in X servers of 1920 x 1080 and
// 3840 x 2160). Process CPU time, so a renderer's helper threads count too.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "display/display.h"
#include "platform/present.h"
#include "platform/desktop/window_sdl.h"
#include "platform/window.h"

static void present_in(benchmark::State& state, PresentScaling scaling) {
    if (!window_create("scaling bench", 640, 480, 0)) {
        state.SkipWithError("no window");
        return;
    }
    Display* display = display_create(DISPLAY_MAIN_WINDOW, 640, 480, 32, 1);
    if (!display) {
        window_destroy();
        state.SkipWithError("no display");
        return;
    }
    present_set_scaling(scaling);
    Surface* back = display->back_buffer;
    int screen_w = 0, screen_h = 0;
    present_screen_size(&screen_w, &screen_h);
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(window_sdl_handle());
    if (renderer) SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(std::to_string(screen_w) + "x" + std::to_string(screen_h) + " " + (info.name ? info.name : "?"));
    // Every frame differs from the last in every row: an unchanged frame is not drawn
    // again, and the scaling is what each changed frame pays for.
    int phase = 0;
    for (auto _ : state) {
        state.PauseTiming();
        phase ^= 1;
        for (int y = 0; y < back->height; y++)
            std::memset(back->pixels + (size_t)y * back->pitch, (y * 7 + phase) & 0xFF, (size_t)back->pitch);
        state.ResumeTiming();
        display_present(display);
    }
    display_shutdown(display);
    window_destroy();
}

static void BM_PresentSmooth(benchmark::State& state) { present_in(state, PRESENT_SCALE_SMOOTH); }
static void BM_PresentSharp(benchmark::State& state) { present_in(state, PRESENT_SCALE_SHARP); }
static void BM_PresentFill(benchmark::State& state) { present_in(state, PRESENT_SCALE_FILL); }
BENCHMARK(BM_PresentSmooth)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentSharp)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentFill)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
