// A headless display with a small skin (a 400 x 300 viewport), the test magazine's
// block font and whatever articles a test adds, with the viewer's state set up as
// start-up sets it, for the presentation, navigation, scrolling and input tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "display/display.h"
#include "display/surface.h"
#include "markup/document.h"
#include "platform/window.h"
#include "shell/app.h"
#include "support/fixtures.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"
#include "viewer/work_surfaces.h"

namespace viewer_skin {
constexpr int VIEW_X = 100, VIEW_Y = 80, VIEW_W = 400, VIEW_H = 300;
constexpr int TITLE_X = 100, TITLE_Y = 40, TITLE_W = 200, TITLE_H = 24;
constexpr uint32_t BACKGROUND = 0x204060;
// Buttons, 30 x 20 each, at y 445: their left edges.
constexpr int BUTTON_Y = 445, EXIT_X = 600, DOWN_X = 560, UP_X = 520, MENU_X = 480, LEFT_X = 440,
              RIGHT_X = 400, HELP_X = 360;
constexpr uint32_t TEXT = 0xFFFFFF, LINK = 0x8F8F8F, VISITED = 0x5F5F5F;
}  // namespace viewer_skin

// Fonts are tinted by multiplying, so drawn colours may be a step below the asked
// ones: equal within 2 per channel.
::testing::AssertionResult colour_near(uint32_t actual, uint32_t expected);

// "line N" runs, one per line, enough for `pages` pages of the fixture's viewport.
std::string numbered_lines(int count, const std::string& prefix = "line");

// The window layer's queue, started on the offscreen driver, so that posted quit
// messages can be seen.
struct MessageQueue {
    MessageQueue() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_init();
    }
    ~MessageQueue() { window_destroy(); }
    int quit_posted() {
        WinMessage message;
        int quit = 0;
        while (window_poll(&message)) quit |= message.type == WM_QUIT;
        return quit;
    }
};

class ViewerTest : public ::testing::Test {
public:
    TempDir dir;
    Display* display = nullptr;
    Settings saved_settings;

    // Packs the skin and `articles`, makes the display, loads the skin and the work
    // surfaces, reads history.log (when `history`), loads info.pml when present and
    // opens `start` as start-up does. Settings: no music, covers or page turn.
    void open(const ArchiveFiles& articles, const char* start = "index.pml", int history = 0, int format = 1);
    // Releases everything open() made; a test may call it to open again.
    void TearDown() override;

    // One idle pass of the loop without its sleep: the frame tick, the link cursor
    // following the mouse in mouse mode, the hover-frame flag cleared.
    void idle(int passes = 1);
    // Messages as the window procedure receives them.
    void key(int vk);
    void key_down(int vk);
    void key_up(int vk);
    void move(int x, int y);
    void press(int x, int y);
    void release(int x, int y);
    void click(int x, int y);
    void rclick(int x, int y);
    void wheel(int delta);

    // The 32-bit pixel of the back buffer.
    uint32_t screen(int x, int y) const;
    // The shown entry's positions and document.
    int x_offset() const;
    int y_offset() const;
    Document* doc() const;
    const char* doc_name() const;
    // Where link `i` of the shown document is on the screen at the current position.
    Rect link_rect(int i) const;
    // The centre of that rectangle.
    int link_x(int i) const;
    int link_y(int i) const;
};
