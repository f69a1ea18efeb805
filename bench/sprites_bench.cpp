// Drawing a page of text glyph by glyph, and refreshing a typical panel.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "display/display.h"
#include "sprites/font.h"
#include "sprites/panel.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"

namespace {

// Builds an uncompressed 24-bit BMP in memory with a 14-byte file header and a 40-byte info
// header, so the pixels start at byte 54. Each row is padded to a multiple of four bytes: a width
// of 7 gives 21 bytes, rounded up to 24.
std::string bmp(int width, int height, uint32_t (*pixel)(int x, int y)) {
    int row = (width * 3 + 3) & ~3;
    std::string s(54 + (size_t)row * height, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) s[at + i] = (char)(v >> (8 * i));
    };
    s[0] = 'B';
    s[1] = 'M';
    put32(2, (uint32_t)s.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)width);
    put32(22, (uint32_t)height);
    s[26] = 1;
    s[28] = 24;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            // Rows are stored bottom-up, so file row 0 asks the callback for the picture's last
            // row. Each pixel's bytes go blue, green, red, taken from the low byte of the 0xRRGGBB
            // value upward.
            uint32_t v = pixel(x, height - 1 - y);
            size_t at = 54 + (size_t)y * row + x * 3;
            s[at] = (char)v;
            s[at + 1] = (char)(v >> 8);
            s[at + 2] = (char)(v >> 16);
        }
    return s;
}

// A font of 106 glyphs, 3 to 8 columns of ink each, 14 rows high; a 640 x 480
// background, fifteen 32 x 48 buttons and a progress bar.
Display* open_display() {
    // Built once and cached, so every benchmark here shares this display, its archive and its
    // sprites.
    static Display* display = nullptr;
    if (display) return display;
    static std::vector<std::pair<std::string, std::string>> files;
    // Each glyph is 7 columns wide and its last column is black; the other pixels are black where
    // x + y is a multiple of three.
    files.push_back({"font1.bmp", bmp(106 * 7, 14, [](int x, int y) { return (x % 7 == 6 || (x + y) % 3 == 0) ? 0u : 0xFFFFFFu; })});
    files.push_back({"back.bmp", bmp(640, 480, [](int x, int y) { return (uint32_t)(x * 0x100 + y); })});
    files.push_back({"button.bmp", bmp(32, 48, [](int x, int y) { return y < 24 ? 0x404040u + x : 0xC0C0C0u; })});
    files.push_back({"bar.bmp", bmp(200, 20, [](int, int y) { return y < 10 ? 0x202020u : 0xE0E0E0u; })});
    std::vector<VDiskSource> sources;
    for (auto& f : files)
        sources.push_back({f.first.c_str(), (const unsigned char*)f.second.data(), (uint32_t)f.second.size()});
    // The process id keeps the names of concurrent runs apart, and the file is deleted as soon as
    // it has been opened.
    std::string path = "/tmp/quorle-bench-sprites-" + std::to_string(getpid()) + ".res";
    char error[256];
    vdisk_write(path.c_str(), sources.data(), (int)sources.size(), error, sizeof error);
    vdisk_open(path.c_str());
    std::remove(path.c_str());
    display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    sprite_add_bitmap(display, "back.bmp", "tlo0", 0, 0, 0, 1, nullptr);
    for (int i = 0; i < 15; i++) sprite_add_button(display, "button.bmp", "b", 10 + i * 40, 440, 1, 1, nullptr);
    Sprite* bar = sprite_add_progress_bar(display, "bar.bmp", "page", 20, 420, 0, 1, nullptr);
    bar->value = 30000;
    return display;
}

void BM_TextDrawPage(benchmark::State& state) {
    Display* display = open_display();
    Sprite* font = font_load(display, "font1.bmp", "font1.bmp", 0xFFFFFF, nullptr);
    Sprite* page = sprite_add_surface(display, "page", 0, 0, 320, 360, 1, 102, nullptr);
    std::string line = "Zwykly tekst artykulu, z przecinkami i kropkami. ABC 123";  // 56 characters
    for (auto _ : state) {
        // Text goes to the page sprite only for this pass; the target is cleared afterwards so
        // later drawing on the shared display does not land on the page.
        display_set_target(display, page);
        int characters = 0;
        // Each pass draws one 56-character line, moving down 16 rows and wrapping at 344. That
        // takes 36 lines (2016 characters) before the count passes 2000, and y goes 0, 16, …, 336,
        // then 8.
        for (int y = 0; characters < 2000; y = (y + 16) % 344, characters += (int)line.size())
            text_draw(font, line.c_str(), 4, y, nullptr);
        display_set_target(display, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_TextDrawPage)->Unit(benchmark::kMicrosecond);

void BM_PanelRefresh(benchmark::State& state) {
    Display* display = open_display();
    // Clears any target left set on the shared display before the refresh is timed.
    display_set_target(display, nullptr);
    for (auto _ : state) panel_refresh(display);
}
BENCHMARK(BM_PanelRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
