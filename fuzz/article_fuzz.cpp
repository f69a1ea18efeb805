// Fuzz target for the whole reading path: the input is an article opened as a link,
// formatted and laid out in two columns or one, drawn at several positions in both
// layouts, scrolled, switched with F1 and searched for links.
// Build: cmake -S . -B build-fuzz -DQUORLE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
//        -DCMAKE_C_COMPILER=clang && cmake --build build-fuzz --target fuzz_article
// Run from any directory (it works in a temporary one): build-fuzz/fuzz_article CORPUS
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "shell/app.h"
#include "shell/settings.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"

namespace {

std::string bmp(int width, int height, uint32_t (*pixel)(int x, int y)) {
    int row = (width * 3 + 3) & ~3;
    std::string s(54 + (size_t)row * height, '\0');
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; i++) s[at + i] = (char)(v >> (8 * i));
    };
    s[0] = 'B';
    s[1] = 'M';
    put(2, (uint32_t)s.size());
    put(10, 54);
    put(14, 40);
    put(18, (uint32_t)width);
    put(22, (uint32_t)height);
    s[26] = 1;
    s[28] = 24;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, height - 1 - y);
            for (int c = 0; c < 3; c++) s[54 + (size_t)y * row + x * 3 + c] = (char)(v >> (8 * c));
        }
    return s;
}

// A working directory with the archive, a display with a 400 x 300 viewport and the
// work surfaces: made once for the whole run.
void set_up() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    char pattern[] = "/tmp/quorle-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made || chdir(made) != 0) std::abort();
    static std::vector<std::pair<std::string, std::string>> files = {
        {"font1.bmp", bmp(106 * 4, 10, [](int x, int) { return x % 4 == 3 ? 0u : 0xFFFFFFu; })},
        {"big.bmp", bmp(106 * 9, 20, [](int x, int) { return x % 9 == 8 ? 0u : 0xFFFF00u; })},
        {"a.bmp", bmp(60, 40, [](int x, int y) { return (uint32_t)((x * 4 + 3) << 16 | y * 6); })},
        {"b1.bmp", bmp(20, 20, [](int, int) { return 0xFF0000u; })},
        {"b2.bmp", bmp(20, 20, [](int, int) { return 0x00FF00u; })},
        {"error.pml", "<TITLE>Missing</TITLE>Not here."},
    };
    std::vector<VDiskSource> sources;
    for (auto& f : files) sources.push_back({f.first.c_str(), (const unsigned char*)f.second.data(), (uint32_t)f.second.size()});
    char error[256];
    if (!vdisk_write("quorle.res", sources.data(), (int)sources.size(), error, sizeof error)) std::abort();
    if (!vdisk_open("quorle.res")) std::abort();
    g_settings = SETTINGS_DEFAULTS;
    g_settings.history = 0;
    g_settings.music = 0;
    layout_set_trace(nullptr);
    Display* d = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    d->viewport_x = 100;
    d->viewport_y = 80;
    d->viewport_width = 400;
    d->viewport_height = 300;
    d->viewport_rect = {100, 80, 500, 380};
    d->title_right = 300;
    d->title_bottom = 20;
    std::snprintf(d->title_font, sizeof d->title_font, "font1.bmp");
    g_app.display = d;
    presentation_init(sprite_add_surface(d, "buf01", 0, 0, 400, 300, 1, 102, nullptr),
                      sprite_add_surface(d, "buf02", 0, 0, 400, 300, 1, 102, nullptr));
}

// Draws the current view at a few positions of either layout.
void draw_around(uint32_t seed) {
    NavEntry* entry = nav_current();
    if (!entry) return;
    const int positions[] = {0, 1, 199, 200, 400, 401, 100000, -5};
    for (int p : positions) {
        entry->x_offset = p + (int)(seed % 97);
        entry->y_offset = p + (int)(seed % 89);
        g_app.mouse_mode = (seed >> 3) & 1;
        g_app.mouse_x = 100 + (int)(seed % 400);
        g_app.mouse_y = 80 + (int)((seed >> 8) % 300);
        present_page();
        draw_keyboard_highlight((int)(seed % 7));
        g_view.hover_frame = 0;
    }
}

void scroll_around() {
    for (int kind : {SCROLL_PAGE, SCROLL_LINE, SCROLL_END}) {
        scroll_forward(kind);
        for (int t = 0; t < 40; t++) scroll_step(), present_page();
        scroll_backward(kind);
        for (int t = 0; t < 40; t++) scroll_step(), present_page();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    set_up();
    FILE* file = std::fopen("article.pml", "wb");
    if (!file) return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // Articles that name fonts or pictures the archive lacks end the viewer by design.
    Document* probe = doc_load("article.pml");
    if (!probe) return 0;
    int missing = doc_find_missing_file(g_app.display, probe, nullptr, 0);
    doc_free(probe);
    if (missing) return 0;

    uint32_t seed = 2166136261u;
    for (size_t i = 0; i < size; i++) seed = (seed ^ data[i]) * 16777619u;
    viewer_state_reset();
    reset_nav_positions();
    g_settings.format = (int)(seed & 1);
    open_link("article.pml", 1);
    draw_around(seed);
    scroll_around();
    if (Document* doc = nav_document()) {
        reset_page_state();
        doc_switch_columns(doc);
        nav_current()->paged = doc->paged;
        draw_around(seed >> 4);
        sync_link_cursor((int)(seed % 5));
        scroll_around();
    }
    if (NavEntry* top = nav_current()) {
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();
    return 0;
}
