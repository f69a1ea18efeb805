// The viewer tests' display, skin, articles and input helpers.
#include "viewer_fixture.h"

#include <cstdio>

#include "base/log.h"
#include "layout/layout.h"
#include "platform/window.h"
#include "skin/skin.h"
#include "sprites/sprite.h"
#include "support/bmp_file.h"
#include "support/test_magazine.h"
#include "vdisk/vdisk.h"
#include "viewer/input.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"

using namespace viewer_skin;

::testing::AssertionResult colour_near(uint32_t actual, uint32_t expected) {
    // Checks blue, green and red (shifts 0, 8 and 16) and ignores the top byte. Any channel off by
    // more than 2 fails. For example, 0xFDFFFF passes against 0xFFFFFF, while 0xFCFFFF fails on
    // red.
    for (int shift : {0, 8, 16}) {
        int a = (int)(actual >> shift & 0xFF), e = (int)(expected >> shift & 0xFF);
        if (a - e > 2 || e - a > 2) {
            char text[64];
            std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

std::string numbered_lines(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; i++) text += prefix + " " + std::to_string(i) + "<B>\n";
    return text;
}

// The test magazine's font and pictures under a skin of its own.
static ArchiveFiles skin_files() {
    ArchiveFiles files;
    // Every test magazine file except its panel.sdl is kept, so the panel below is the only skin
    // description in the archive.
    for (auto& file : test_magazine_files()) {
        if (file.first != "panel.sdl") files.push_back(file);
    }
    // The viewport and title boxes here must match VIEW_X/VIEW_Y/VIEW_W/VIEW_H and TITLE_* in the
    // header, because link_rect and the tests compute screen positions from those constants.
    files.push_back({"panel.sdl",
                     "<BITMAP FILE=tlo0.bmp NAME=tlo0 X=0 Y=0>\n"
                     "<EMPTY NAME=viewport X=100 Y=80 W=400 H=300>\n"
                     "<EMPTY NAME=title X=100 Y=40 W=200 H=24>\n"
                     "<PROGRESSBAR FILE=bar.bmp NAME=page X=20 Y=452>\n"
                     "<BUTTON FILE=exit.bmp NAME=exit X=600 Y=445 T=1>\n"
                     "<BUTTON FILE=exit.bmp NAME=down X=560 Y=445 T=1>\n"
                     "<BUTTON FILE=exit.bmp NAME=up X=520 Y=445 T=1>\n"
                     "<BUTTON FILE=exit.bmp NAME=menu X=480 Y=445 T=1>\n"
                     "<BUTTON FILE=exit.bmp NAME=left X=440 Y=445 T=1>\n"
                     "<BUTTON FILE=exit.bmp NAME=right X=400 Y=445 T=1>\n"
                     "<BUTTON FILE=exit.bmp NAME=help X=360 Y=445 T=1>\n"
                     "<EMPTY NAME=move X=0 Y=0 W=90 H=30>\n"
                     "<TITLECOLOR NAME=#FFFF00>\n"});
    return files;
}

void ViewerTest::open(const ArchiveFiles& articles, const char* start, int history, int format) {
    // The settings are saved before any are changed, so TearDown can put back what the test
    // process had. The test then starts from the defaults with only the listed overrides.
    saved_settings = g_settings;
    g_settings = SETTINGS_DEFAULTS;
    g_settings.music = 0;
    g_settings.covers = 0;
    g_settings.pagefx = 0;
    g_settings.cursor = 0;
    g_settings.history = history;
    g_settings.format = format;
    dir.cd();
    log_open(dir.file("quorle.log").c_str());
    // The skin files go in first and the test's articles after them, all packed into one archive
    // that the steps below read from.
    ArchiveFiles files = skin_files();
    files.insert(files.end(), articles.begin(), articles.end());
    // ASSERT_* inside this void function returns from open() at the first failure, so the steps
    // after it do not run.
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    ASSERT_EQ(vdisk_open(dir.file("quorle.res").c_str()), 1);
    // Layout tracing is switched off while the fixture is open. TearDown sends it back to stdout.
    layout_set_trace(nullptr);
    display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    ASSERT_NE(display, nullptr);
    g_app = App{};
    g_app.display = display;
    g_app.active = 1;
    // The app, the viewer's display and the viewer state are reset before the skin loads, so a
    // second open() after TearDown starts from the same state as the first.
    app_install_viewer_actions();
    viewer_use_display(display);
    viewer_state_reset();
    g_surfaces = WorkSurfaces{};
    ASSERT_EQ(load_skin(display, "panel.sdl"), 1);
    g_surfaces.page_bar = sprite_find(display, "page");
    // Both work buffers are viewport-sized surfaces and are handed to presentation_init as a pair.
    // This happens after load_skin, so "page" can already be found.
    g_surfaces.buf01 = sprite_add_surface(display, "buf01", 0, 0, VIEW_W, VIEW_H, 1, 102, nullptr);
    g_surfaces.buf02 = sprite_add_surface(display, "buf02", 0, 0, VIEW_W, VIEW_H, 1, 102, nullptr);
    presentation_init(g_surfaces.buf01, g_surfaces.buf02);
    history_load();
    reset_nav_positions();
    presentation_load_info();
    // A null start leaves nothing open, so the test can navigate by itself.
    if (start) open_link(start, 1);
}

void ViewerTest::TearDown() {
    // No display means open() never got as far as creating one, and the rest is skipped.
    if (!display) return;
    if (NavEntry* top = nav_current()) {
        // The shown entry's document is freed and its pointer cleared before the navigation
        // positions are reset.
        doc_free(top->doc);
        top->doc = nullptr;
    }
    reset_nav_positions();
    history_free();
    presentation_free_info();
    // The release order is the reverse of open(): display and app state first, then the archive,
    // then the log. The settings saved in open() are restored last.
    display_shutdown(display);
    display = nullptr;
    g_app = App{};
    viewer_use_display(nullptr);
    g_surfaces = WorkSurfaces{};
    vdisk_close();
    log_close();
    layout_set_trace(stdout);
    g_settings = saved_settings;
}

void ViewerTest::idle(int passes) {
    for (int i = 0; i < passes; i++) {
        frame_tick();
        // The link cursor follows the hovered link only in mouse mode 1. The hover-frame flag is
        // cleared after every pass, not just the last.
        if (g_pointer.mouse_mode == 1) sync_link_cursor(g_view.hover_link);
        g_view.hover_frame = 0;
    }
}

// Builds one window message with unused fields zeroed and delivers it straight to the window
// procedure, with no queue in between.
static void send(int type, int key = 0, int x = 0, int y = 0, int wheel = 0) {
    WinMessage message{};
    message.type = type;
    message.key = key;
    message.x = x;
    message.y = y;
    message.wheel = wheel;
    window_proc(&message);
}

void ViewerTest::key(int vk) {
    key_down(vk);
    key_up(vk);
}
void ViewerTest::key_down(int vk) { send(WM_KEYDOWN, vk); }
void ViewerTest::key_up(int vk) { send(WM_KEYUP, vk); }
void ViewerTest::move(int x, int y) { send(WM_MOUSEMOVE, 0, x, y); }
void ViewerTest::press(int x, int y) {
    // Each button message is preceded by a move to the same point, so hover state is up to date
    // when the press arrives.
    move(x, y);
    send(WM_LBUTTONDOWN, 0, x, y);
}
void ViewerTest::release(int x, int y) {
    move(x, y);
    send(WM_LBUTTONUP, 0, x, y);
}
void ViewerTest::click(int x, int y) {
    press(x, y);
    // The release goes out with no second move, because press has already moved there.
    send(WM_LBUTTONUP, 0, x, y);
}
void ViewerTest::rclick(int x, int y) {
    move(x, y);
    send(WM_RBUTTONDOWN, 0, x, y);
    send(WM_RBUTTONUP, 0, x, y);
}
void ViewerTest::wheel(int delta) { send(WM_MOUSEWHEEL, 0, 0, 0, delta); }

uint32_t ViewerTest::screen(int x, int y) const {
    const Surface* s = display->back_buffer;
    // The row starts at y times the pitch in bytes, and each pixel takes 4 bytes. The mask drops
    // the top byte. For example, with a pitch of 2560, the pixel (10, 2) is read at byte 5160.
    return *reinterpret_cast<const uint32_t*>(s->pixels + (long)y * s->pitch + x * 4) & 0xFFFFFF;
}

int ViewerTest::x_offset() const { return nav_current() ? nav_current()->x_offset : 0; }
int ViewerTest::y_offset() const { return nav_current() ? nav_current()->y_offset : 0; }
Document* ViewerTest::doc() const { return nav_document(); }
const char* ViewerTest::doc_name() const { return nav_current() ? nav_current()->name : ""; }

Rect ViewerTest::link_rect(int i) const {
    const Document* d = doc();
    const LinkArea& link = d->links[i];
    // An unpaged document scrolls vertically, so only y_offset shifts the link.
    if (!d->paged) {
        return {VIEW_X + link.left, VIEW_Y + link.top - y_offset(), VIEW_X + link.right,
                VIEW_Y + link.bottom - y_offset()};
    }
    int page = 0;
    // The page is the last one whose [page_top, page_bottom] range holds the link's top edge. It
    // stays 0 when none does.
    for (uint32_t q = 0; q < d->page_count; q++) {
        if (d->page_top[q] <= link.top && link.top <= d->page_bottom[q]) page = (int)q;
    }
    // Pages sit side by side, half a viewport wide each, and scroll by x_offset. For example, page
    // 3 starts at VIEW_X + 600 - x_offset, and its rows are shifted up by that page's page_top.
    int x = VIEW_X + page * (VIEW_W / 2) - x_offset();
    int y = VIEW_Y - d->page_top[page];
    return {x + link.left, y + link.top, x + link.right, y + link.bottom};
}
int ViewerTest::link_x(int i) const {
    Rect r = link_rect(i);
    return (r.left + r.right) / 2;
}
int ViewerTest::link_y(int i) const {
    Rect r = link_rect(i);
    return (r.top + r.bottom) / 2;
}
