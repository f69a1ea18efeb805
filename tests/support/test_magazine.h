// A tiny magazine for end-to-end runs of the real viewer: a skin with known colours
// and places, a font, and whatever articles a test adds.
#pragma once
#include <string>

#include "support/fixtures.h"

// Where the test skin puts things, and its colours.
namespace test_skin {
constexpr int VIEW_X = 20, VIEW_Y = 40, VIEW_W = 600, VIEW_H = 400;
constexpr int TITLE_X = 20, TITLE_Y = 8, TITLE_W = 600, TITLE_H = 24;
constexpr int PAGE_X = 20, PAGE_Y = 452, PAGE_W = 200, PAGE_H = 10;  // one frame of the bar
constexpr int EXIT_X = 600, EXIT_Y = 445, EXIT_W = 30, EXIT_H = 20;    // one state of the button
constexpr uint32_t BACKGROUND = 0x204060;
constexpr uint32_t BAR_EMPTY = 0x303030, BAR_FULL = 0xC0C000;
constexpr uint32_t EXIT_UP = 0xA00000;
}  // namespace test_skin

// The skin's files (panel.sdl and its pictures, font1.bmp with every glyph a solid
// block, a cursor), to which a test adds its articles.
ArchiveFiles test_magazine_files();

// Settings for a scripted test run: windowed, no covers, no page turn, the system
// pointer, history as given.
void write_test_registry(const std::string& path, int history = 0, int format = 1);

// Runs the viewer in `dir` on quorle.res with the script text; returns its status.
int run_viewer_script(const TempDir& dir, const std::string& script, std::string* out = nullptr);
