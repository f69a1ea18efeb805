// The frame tick's page presentation on a two-column article, headless: a steady
// frame (both work surfaces cached: two blits and the panel) and a frame that moves
// one spread, so the exchange rule re-renders exactly one surface.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/settings.h"
#include "display/display.h"
#include "layout/layout.h"
#include "shell/app.h"
#include "skin/skin.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

namespace {

// A bottom-up 24-bit BMP; pixel(x, y) is 0xRRGGBB with y counted from the top.
template <class Pixel>
std::string bmp(int width, int height, Pixel pixel) {
    int row = (width * 3 + 3) & ~3;
    std::string out(54 + (size_t)row * height, '\0');
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) out[at + i] = (char)(v >> (8 * i));
    };
    out[0] = 'B', out[1] = 'M';
    put(2, (uint32_t)out.size(), 4), put(10, 54, 4), put(14, 40, 4), put(18, width, 4), put(22, height, 4);
    put(26, 1, 2), put(28, 24, 2), put(34, (uint32_t)(row * height), 4);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) put(54 + (size_t)(height - 1 - y) * row + x * 3, pixel(x, y), 3);
    return out;
}

// Glyphs of 2 to 4 ink columns and a blank one, 12 rows: the magazine's size of type.
std::string font() {
    std::vector<int> ink;
    for (int g = 0; g < 106; g++) {
        for (int c = 0; c < g % 3 + 2; c++) ink.push_back(1);
        ink.push_back(0);
    }
    return bmp((int)ink.size(), 12, [&](int x, int) { return ink[x] ? 0xFFFFFFu : 0u; });
}

// Twenty pages of full lines of words.
std::string article() {
    std::string text = "<TITLE NAME=\"Benchmark article\">";
    for (int i = 0; i < 700; i++) text += "word" + std::to_string(i % 97) + (i % 9 == 0 ? " " : "") + " text and more words ";
    return text;
}

struct Viewer {
    std::string dir;
    Viewer() {
        char pattern[] = "/tmp/quorle-bench-XXXXXX";
        dir = mkdtemp(pattern);
        if (chdir(dir.c_str()) != 0) std::abort();
        std::vector<std::pair<std::string, std::string>> files = {
            {"panel.sdl", "<BITMAP FILE=tlo0.bmp NAME=tlo0 X=0 Y=0>\n<EMPTY NAME=viewport X=20 Y=40 W=600 H=400>\n"
                          "<EMPTY NAME=title X=20 Y=8 W=600 H=24>\n"},
            {"tlo0.bmp", bmp(640, 480, [](int x, int y) { return (uint32_t)(x * 3 + y * 5) & 0x7F7F7F; })},
            {"font1.bmp", font()},
            {"index.pml", article()},
        };
        std::vector<VDiskSource> sources;
        for (auto& f : files)
            sources.push_back({f.first.c_str(), (const unsigned char*)f.second.data(), (uint32_t)f.second.size()});
        char error[256];
        if (!vdisk_write("quorle.res", sources.data(), (int)sources.size(), error, sizeof error)) std::abort();
        log_open("quorle.log");
        layout_set_trace(nullptr);
        if (!vdisk_open("quorle.res")) std::abort();
        g_settings = SETTINGS_DEFAULTS;
        g_settings.music = g_settings.covers = g_settings.pagefx = g_settings.cursor = g_settings.history = 0;
        Display* d = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
        g_app = App{};
        g_app.display = d;
        g_app.active = 1;
        viewer_use_display(d);
        viewer_state_reset();
        g_surfaces = WorkSurfaces{};
        load_skin(d, "panel.sdl");
        g_surfaces.buf01 = sprite_add_surface(d, "buf01", 0, 0, d->viewport_width, d->viewport_height, 1, 102, nullptr);
        g_surfaces.buf02 = sprite_add_surface(d, "buf02", 0, 0, d->viewport_width, d->viewport_height, 1, 102, nullptr);
        presentation_init(g_surfaces.buf01, g_surfaces.buf02);
        reset_nav_positions();
        open_link("index.pml", 1);
        if (!nav_document() || !nav_document()->paged || nav_document()->page_count < 6) std::abort();
    }
    ~Viewer() {
        NavEntry* top = nav_current();
        doc_free(top->doc);
        top->doc = nullptr;
        reset_nav_positions();
        display_shutdown(g_app.display);
        g_app = App{};
        viewer_use_display(nullptr);
        g_surfaces = WorkSurfaces{};
        vdisk_close();
        log_close();
        std::string command = "rm -rf '" + dir + "'";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", dir.c_str());
    }
};

// What the frame tick does for the page: the panel, then the page presented.
void frame() {
    panel_refresh(g_app.display);
    present_page();
}

void BM_SteadyFrame(benchmark::State& state) {
    Viewer viewer;
    frame();
    long renders = presentation_render_count();
    for (auto _ : state) frame();
    if (presentation_render_count() != renders) state.SkipWithError("a steady frame rendered");
}
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMicrosecond);

// Just the page: the two cached surfaces blitted, the title drawn.
void BM_SteadyPageOnly(benchmark::State& state) {
    Viewer viewer;
    present_page();
    for (auto _ : state) present_page();
}
BENCHMARK(BM_SteadyPageOnly)->Unit(benchmark::kMicrosecond);

// One spread forward, one back, by turns: each frame renders one surface afresh.
void BM_FrameRenderingOneSurface(benchmark::State& state) {
    Viewer viewer;
    int spread = g_app.display->viewport_width;
    frame();
    long renders = presentation_render_count();
    int x = 0;
    for (auto _ : state) {
        x = x == 0 ? spread : 0;
        nav_current()->x_offset = x;
        frame();
    }
    if (presentation_render_count() - renders != (long)state.iterations())
        state.SkipWithError("not exactly one render per frame");
}
BENCHMARK(BM_FrameRenderingOneSurface)->Unit(benchmark::kMicrosecond);

// The whole tick as the loop runs it (scroll step, panel, page, present) while a
// column scroll runs.
void BM_FrameTickScrolling(benchmark::State& state) {
    Viewer viewer;
    g_pointer.mouse_mode = 1;
    for (auto _ : state) {
        if (g_scroll.ticks_left == 0) {
            if (nav_current()->x_offset >= 1200) nav_current()->x_offset = 0;
            g_scroll = ScrollState{32, 10, 0, 0};
        }
        frame_tick();
    }
}
BENCHMARK(BM_FrameTickScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
