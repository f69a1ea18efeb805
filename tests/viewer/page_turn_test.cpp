// The page-turn effect: the 32 squeezing steps both ways, the two snapshots, input
// refused while the effect runs, a restart by a new link, and no effect when it is
// switched off.
#include <algorithm>
#include <functional>

#include "viewer_fixture.h"

#include "sprites/sprite.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"
#include "viewer/presentation.h"
#include "viewer/viewer_state.h"

namespace {

using namespace viewer_skin;

constexpr uint32_t OLD = 0xC00000, NEW = 0x00C000;

ArchiveFiles articles() {
    return {{"index.pml", "<LINK NAME=a.pml>MMMM</LINK><B>" + numbered_lines(200)},
            {"a.pml", "<LINK NAME=b.pml>MMMM</LINK><B>" + numbered_lines(100)},
            {"b.pml", "b text"},
            {"error.pml", "error"}};
}

class PageTurnTest : public ViewerTest {
public:
    // Opens the articles with the effect switched on and lets the start settle.
    void open_with_effect(const ArchiveFiles& files = articles()) {
        open(files, nullptr);
        g_settings.pagefx = 1;
        page_turn_reset();
        open_link("index.pml", 1);
        finish_effect();
    }
    void finish_effect() {
        for (int i = 0; i < 40 && g_page_turn.running; i++) idle();
    }
    void TearDown() override {
        page_turn_reset();
        ViewerTest::TearDown();
    }
    // Where row `y` of the viewport shows the old picture, the new one or neither.
    std::string row(int y) const {
        std::string out;
        for (int x = VIEW_X; x < VIEW_X + VIEW_W; x++) {
            uint32_t p = screen(x, y);
            out += p == OLD ? 'o' : p == NEW ? 'n' : '.';
        }
        return out;
    }
};

// The row the squeeze gives at level L: the old picture keeps W - W*L/256
// columns at one side, the new one W - W*min(256 - L, 255)/256 at the other, on top.
std::string expected_row(int level, int direction) {
    int w = VIEW_W;
    int old_width = w - w * level / 256;
    int new_level = 256 - level > 255 ? 255 : 256 - level;
    int new_width = w - w * new_level / 256;
    std::string out(w, '.');
    for (int x = 0; x < w; x++) {
        int from_left = direction == PAGE_TURN_FORWARD ? x : w - 1 - x;
        if (from_left < old_width) out[x] = 'o';
        if (w - 1 - from_left < new_width) out[x] = 'n';
    }
    return out;
}

TEST_F(PageTurnTest, ThirtyTwoStepsSqueezeEachWay) {
    open_with_effect();
    for (int direction : {PAGE_TURN_FORWARD, PAGE_TURN_BACKWARD}) {
        SCOPED_TRACE(direction);
        if (direction == PAGE_TURN_FORWARD) open_link("a.pml", 1);
        else go_back();
        ASSERT_EQ(g_page_turn.running, 1);
        ASSERT_EQ(g_page_turn.direction, direction);
        // Solid pictures make every column tell which picture it came from.
        surface_fill(g_surfaces.snapshot->surface, OLD);
        surface_fill(g_surfaces.snapshot2->surface, NEW);
        long renders = presentation_render_count();
        for (int step = 0; step < 32; step++) {
            SCOPED_TRACE(step);
            ASSERT_EQ(g_page_turn.level, 8 * step);
            ASSERT_EQ(g_page_turn.running, 1);
            idle();
            std::string expected = expected_row(8 * step, direction);
            EXPECT_EQ(row(VIEW_Y + 10), expected);
            EXPECT_EQ(row(VIEW_Y + VIEW_H - 1), expected);
        }
        EXPECT_EQ(g_page_turn.running, 0);
        EXPECT_EQ(g_page_turn.level, 0);
        EXPECT_EQ(presentation_render_count(), renders) << "page presentation rests during the effect";
        idle();
        EXPECT_EQ(row(VIEW_Y + 10).find_first_of("on"), std::string::npos) << "the 33rd frame shows the view";
    }
}

TEST_F(PageTurnTest, WidthsAtTheSpecialSteps) {
    // W = 400: first step 400 and 2 columns, L = 128 200 and 200, last step 13 and 388.
    struct Case {
        int level, old_columns, new_columns;
    } cases[] = {{0, 400, 2}, {128, 200, 200}, {248, 13, 388}};
    for (const Case& c : cases) {
        std::string r = expected_row(c.level, PAGE_TURN_FORWARD);
        int w = VIEW_W;
        EXPECT_EQ(w - w * c.level / 256, c.old_columns);
        EXPECT_EQ((int)std::count(r.begin(), r.end(), 'n'), c.new_columns) << c.level;
    }
}

TEST_F(PageTurnTest, SnapshotsHoldTheOldAndTheNewView) {
    open_with_effect();
    // Mouse mode with the pointer off the text: no highlight of either kind on screen.
    move(5, 5);
    idle();
    // What the screen's viewport shows of a view, where the view is not transparent.
    auto matches_screen = [&](Sprite* picture, int* drawn) {
        const Surface* s = picture->surface;
        *drawn = 0;
        for (int y = 0; y < VIEW_H; y++) {
            for (int x = 0; x < VIEW_W; x++) {
                uint32_t p = *reinterpret_cast<const uint32_t*>(s->pixels + (long)y * s->pitch + x * 4);
                if (p == 0) continue;
                ++*drawn;
                if ((p & 0xFFFFFF) != screen(VIEW_X + x, VIEW_Y + y)) return false;
            }
        }
        return true;
    };
    std::vector<uint32_t> before;
    for (int y = 0; y < VIEW_H; y++)
        for (int x = 0; x < VIEW_W; x++) before.push_back(screen(VIEW_X + x, VIEW_Y + y));
    open_link("a.pml", 1);
    int drawn = 0;
    const Surface* s = g_surfaces.snapshot->surface;
    int differ = 0;
    for (int y = 0; y < VIEW_H; y++) {
        for (int x = 0; x < VIEW_W; x++) {
            uint32_t p = *reinterpret_cast<const uint32_t*>(s->pixels + (long)y * s->pitch + x * 4);
            if (p != 0) drawn++;
            if (p != 0 && p != before[(size_t)y * VIEW_W + x]) differ++;
        }
    }
    EXPECT_GT(drawn, 1000) << "the old view was captured";
    EXPECT_EQ(differ, 0) << "as the screen showed it";
    finish_effect();
    idle();
    EXPECT_TRUE(matches_screen(g_surfaces.snapshot2, &drawn));
    EXPECT_GT(drawn, 1000) << "the new view was captured";
}

TEST_F(PageTurnTest, CaptureLeavesNoHoverLink) {
    open_with_effect();
    // The snapshots draw the view at (0, 0): a pointer as far up and left of a link as
    // the viewport stands from the screen's corner would meet that link in them,
    // though on the screen it is over the panel.
    int x = link_x(0) - VIEW_X, y = link_y(0) - VIEW_Y;
    move(x, y);
    idle();
    ASSERT_EQ(g_view.hover_link, -1);
    open_link("a.pml", 1);
    EXPECT_EQ(g_view.hover_link, -1);
    click(x, y);
    EXPECT_STREQ(doc_name(), "a.pml") << "a click over the panel opens nothing";
    EXPECT_EQ(display->viewport_x, VIEW_X) << "the viewport is given back";
    EXPECT_EQ(display->viewport_rect.right, VIEW_X + VIEW_W);
}

TEST_F(PageTurnTest, InputWaitsForTheEffect) {
    open_with_effect();
    open_link("a.pml", 1);
    ASSERT_EQ(g_page_turn.running, 1);
    struct Case {
        const char* what;
        std::function<void(PageTurnTest&)> act;
    } cases[] = {
        {"Escape", [](PageTurnTest& t) { t.key(VK_ESCAPE); }},
        {"right click", [](PageTurnTest& t) { t.rclick(300, 300); }},
        {"menu", [](PageTurnTest& t) { t.click(MENU_X + 5, BUTTON_Y + 5); }},
        {"page down", [](PageTurnTest& t) { t.key(VK_NEXT); }},
        {"right button", [](PageTurnTest& t) { t.click(RIGHT_X + 5, BUTTON_Y + 5); }},
        {"wheel", [](PageTurnTest& t) { t.wheel(-120); }},
        {"end", [](PageTurnTest& t) { t.key(VK_END); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        EXPECT_STREQ(doc_name(), "a.pml");
        EXPECT_EQ(g_scroll.ticks_left, 0);
        EXPECT_EQ(x_offset(), 0);
        EXPECT_EQ(g_page_turn.running, 1);
    }
    finish_effect();
    key(VK_ESCAPE);
    EXPECT_STREQ(doc_name(), "index.pml");
    EXPECT_EQ(g_page_turn.running, 1);
    EXPECT_EQ(g_page_turn.direction, PAGE_TURN_BACKWARD);
}

TEST_F(PageTurnTest, NewLinkDuringTheEffectStartsItAgain) {
    open_with_effect();
    open_link("a.pml", 1);
    idle(10);
    ASSERT_EQ(g_page_turn.level, 80);
    open_link("b.pml", 1);
    EXPECT_EQ(g_page_turn.level, 0);
    EXPECT_EQ(g_page_turn.running, 1);
    EXPECT_EQ(g_page_turn.direction, PAGE_TURN_FORWARD);
    idle(31);
    EXPECT_EQ(g_page_turn.running, 1);
    idle();
    EXPECT_EQ(g_page_turn.running, 0);
}

TEST_F(PageTurnTest, PicturesAreMadeOnFirstUse) {
    open(articles(), nullptr);
    g_settings.pagefx = 1;
    page_turn_reset();
    ASSERT_EQ(g_surfaces.snapshot, nullptr);
    EXPECT_EQ(snapshot_before(), 0) << "no current document";
    EXPECT_EQ(snapshot_after(), 0);
    EXPECT_EQ(g_page_turn.running, 0);
    open_link("index.pml", 1);
    ASSERT_NE(g_surfaces.snapshot, nullptr);
    ASSERT_NE(g_surfaces.snapshot2, nullptr);
    EXPECT_EQ(g_surfaces.snapshot->width, VIEW_W);
    EXPECT_EQ(g_surfaces.snapshot2->height, VIEW_H);
    EXPECT_EQ(g_surfaces.snapshot->transparent, 1);
    EXPECT_EQ(g_page_turn.running, 1) << "the start document turns in too";
}

TEST_F(PageTurnTest, SwitchedOffTakesNoSnapshot) {
    open(articles());
    page_turn_reset();
    open_link("a.pml", 1);
    EXPECT_EQ(g_page_turn.running, 0);
    EXPECT_EQ(g_surfaces.snapshot, nullptr);
    go_back();
    EXPECT_EQ(g_page_turn.running, 0);
    // The frame tick ignores a running flag while the setting is off.
    g_page_turn.running = 1;
    long renders = presentation_render_count();
    idle();
    EXPECT_GT(presentation_render_count(), renders);
}

}  // namespace
