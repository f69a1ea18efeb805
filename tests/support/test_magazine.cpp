// The tiny test magazine and the scripted runs of the viewer on it.
#include "support/test_magazine.h"

#include <vector>

#include "support/bmp_file.h"

using namespace test_skin;

// Glyph g is a solid block (g % 3) + 2 columns wide, 12 rows high, then a blank column.
static std::string font_picture() {
    // ink holds one entry per column: 1 for glyph columns, 0 for the blank after each glyph. The
    // 106 glyphs take 317 ink columns and 106 blanks, 423 columns in all.
    std::vector<int> ink;
    for (int g = 0; g < 106; g++) {
        for (int c = 0; c < g % 3 + 2; c++) ink.push_back(1);
        ink.push_back(0);
    }
    // Every row is the same: white where ink is set, black elsewhere.
    return make_bmp((int)ink.size(), 12, [&](int x, int) { return ink[x] ? 0xFFFFFFu : 0u; });
}

ArchiveFiles test_magazine_files() {
    // The skin's places match the constants of test_skin.
    std::string sdl =
        "<BITMAP FILE=tlo0.bmp NAME=tlo0 X=0 Y=0>\n"
        "<EMPTY NAME=viewport X=20 Y=40 W=600 H=400>\n"
        "<EMPTY NAME=title X=20 Y=8 W=600 H=24>\n"
        "<PROGRESSBAR FILE=bar.bmp NAME=page X=20 Y=452>\n"
        "<BUTTON FILE=exit.bmp NAME=exit X=600 Y=445 T=1>\n"
        "<CURSORNORMAL FILE=cur.bmp,cur.bmp M=1 S=1>\n"
        "<CURSORLINK FILE=cur.bmp>\n"
        "<TITLECOLOR NAME=#FFFF00>\n";
    return {
        {"panel.sdl", sdl},
        {"tlo0.bmp", make_bmp_filled(640, 480, BACKGROUND)},
        {"bar.bmp", make_bmp(PAGE_W, PAGE_H * 2, [](int, int y) { return y < PAGE_H ? BAR_EMPTY : BAR_FULL; })},
        {"exit.bmp", make_bmp(EXIT_W, EXIT_H * 2, [](int, int y) { return y < EXIT_H ? EXIT_UP : 0xFFFFFFu; })},
        {"cur.bmp", make_bmp_filled(8, 8, 0xFF00FF)},
        {"font1.bmp", font_picture()},
    };
}

void write_test_registry(const std::string& path, int history, int format) {
    // Every value is a string; only history and format come from the arguments.
    write_registry(path, {{"panel", "0"}, {"format", std::to_string(format)}, {"music", "0"}, {"mode", "0"},
                          {"cursor", "0"}, {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"},
                          {"history", std::to_string(history)}, {"bta", "1"}, {"btc", "2"}, {"btb", "0"}});
}

int run_viewer_script(const TempDir& dir, const std::string& script, std::string* out) {
    write_file(dir.file("script.txt"), script);
    // The default registry is written only when none can be read, so a registry written by the
    // test is kept.
    if (read_file(dir.file("registry.reg")).empty()) write_test_registry(dir.file("registry.reg"));
    // script.txt is found relative to dir. The environment names the registry file and picks SDL's
    // offscreen video and dummy audio drivers.
    return run_program(dir.path, {QUORLE_BIN, "--script", "script.txt"}, out,
                       {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                        "SDL_AUDIODRIVER=dummy"});
}
