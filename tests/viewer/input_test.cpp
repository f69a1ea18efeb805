// The window procedure: F1 with its armed flag, the panel buttons by name, presses
// released elsewhere, clicks and right clicks, keys refused while scrolling, quitting,
// minimising and the window drag.
#include <cstdlib>
#include <string>

#include "base/settings.h"
#include "viewer/covers.h"
#include "viewer/input.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_skin;


ArchiveFiles two_articles() {
    std::string index = "<LINK NAME=a.pml>MMMM</LINK><B>" + numbered_lines(200);
    return {{"index.pml", index}, {"a.pml", "<LINK NAME=b.pml>MMMM</LINK><B>" + numbered_lines(100)},
            {"b.pml", "b text"}, {"error.pml", "error"}};
}

void button(ViewerTest& t, int left) { t.click(left + 5, BUTTON_Y + 5); }

// F1 toggles the layout only while armed; any key going up arms it and each F1 down disarms it, so
// auto-repeated downs do nothing.
TEST_F(ViewerTest, F1TogglesOncePerPress) {
    open(two_articles());
    ASSERT_EQ(nav_current()->paged, 1);
    // Trace from paged 1: the first down toggles to 0; the next two downs are repeats and leave 0;
    // an up re-arms, so the next down gives 1; two ups, then a down, give 0.
    struct Step {
        int down;  // 1 key down F1, 0 key up (any key)
        int paged;
    } steps[] = {{1, 0}, {1, 0}, {1, 0}, {0, 0}, {1, 1}, {0, 1}, {0, 1}, {1, 0}};
    for (const Step& s : steps) {
        if (s.down) key_down(VK_F1);
        else key_up(VK_DOWN);
        EXPECT_EQ(nav_current()->paged, s.paged);
        EXPECT_EQ(doc()->paged, s.paged);
        // A key down always leaves the flag cleared, whether or not it toggled, and a key up
        // always leaves it set.
        EXPECT_EQ(g_pointer.f1_armed, s.down ? 0 : 1);
        idle();
    }
}

// With <NP> in its text, the document cannot be paged, so F1 only moves the cursor to its first
// link and disarms.
TEST_F(ViewerTest, F1OnADocumentThatCannotBePagedOnlyResetsTheCursor) {
    open({{"index.pml", "<NP>" + numbered_lines(40)}});
    ASSERT_EQ(nav_current()->paged, 0);
    g_cursor.index = 3;
    long renders = presentation_render_count();
    key_down(VK_F1);
    EXPECT_EQ(nav_current()->paged, 0);
    EXPECT_EQ(g_cursor.index, 0);
    EXPECT_EQ(g_pointer.f1_armed, 0);
    // An unchanged render count shows that nothing was laid out again.
    EXPECT_EQ(presentation_render_count(), renders);
}

// Switching after the other layout was scrolled shows the right page and cursor.
TEST_F(ViewerTest, F1RecomputesTheViewPage) {
    open(two_articles());
    idle();
    key(VK_F1);
    // The offset is set in the scrolled layout just before switching back, so the second F1 must
    // not keep a view page left from the earlier paged layout.
    nav_current()->y_offset = 1200;
    idle();
    key(VK_F1);
    idle();
    EXPECT_EQ(g_view.view_page, 0);
    EXPECT_EQ(g_cursor.left_first, 0);
}

TEST_F(ViewerTest, DownPressReleasedElsewhere) {
    // This opens with history off and the scrolled format.
    open(two_articles(), "index.pml", 0, 0);
    press(DOWN_X + 5, BUTTON_Y + 5);
    EXPECT_STREQ(g_pointer.pressed ? "down" : "", "down");
    EXPECT_EQ(g_scroll.hold, 1);
    // Twenty held ticks move 2 pixels each: 40.
    idle(20);
    EXPECT_EQ(y_offset(), 40);
    // The release is far from the button, so it ends the hold without firing a click.
    release(300, 200);
    EXPECT_EQ(g_pointer.pressed, nullptr);
    EXPECT_EQ(g_scroll.hold, 0);
    int ticks = 0;
    while (g_scroll.ticks_left) idle(), ticks++;
    // The scroll coasts on for 16 more ticks at 2 pixels each: 40 + 32 = 72.
    EXPECT_EQ(ticks, 16);
    EXPECT_EQ(y_offset(), 72);
    EXPECT_STREQ(doc_name(), "index.pml") << "no click action";
}

TEST_F(ViewerTest, ClickFollowsALinkAndRightClickGoesBack) {
    open(two_articles());
    idle();
    move(link_x(0), link_y(0));
    idle();
    ASSERT_EQ(g_view.hover_link, 0);
    // The click uses the link hovered in the last frame; opening a.pml forgets it.
    click(link_x(0), link_y(0));
    EXPECT_STREQ(doc_name(), "a.pml");
    EXPECT_EQ(g_view.hover_link, -1) << "the old document's link is forgotten";
    // A second click before any frame does not reuse the old hover link.
    click(link_x(0), link_y(0));
    EXPECT_STREQ(doc_name(), "a.pml");
    idle();
    // Any point will do for the right click, which steps back through the navigation stack.
    rclick(300, 300);
    EXPECT_STREQ(doc_name(), "index.pml");
}

TEST_F(ViewerTest, EscapeAndRightClickWaitForTheScroll) {
    open(two_articles());
    open_link("a.pml", 1);
    idle();
    // In mouse mode a page scroll runs over several ticks, and while it runs, Escape, right click
    // and left presses are refused.
    g_pointer.mouse_mode = 1;
    scroll_forward(SCROLL_PAGE);
    idle();
    key(VK_ESCAPE);
    EXPECT_STREQ(doc_name(), "a.pml");
    rclick(300, 300);
    EXPECT_STREQ(doc_name(), "a.pml");
    press(300, 300);
    EXPECT_EQ(g_pointer.pressed, nullptr) << "the left button too";
    release(300, 300);
}

TEST_F(ViewerTest, EnterOpensTheCursorLink) {
    // Format 1 is paged and format 0 is scrolled; TearDown between rounds lets the next open start
    // fresh.
    for (int format : {1, 0}) {
        SCOPED_TRACE(format);
        open(two_articles(), "index.pml", 0, format);
        idle();
        key(VK_RETURN);
        EXPECT_STREQ(doc_name(), "a.pml");
        key(VK_RETURN);
        EXPECT_STREQ(doc_name(), "b.pml");
        // b.pml holds no link, so Enter leaves it shown.
        key(VK_RETURN);  // no link in view
        EXPECT_STREQ(doc_name(), "b.pml");
        TearDown();
    }
}

TEST_F(ViewerTest, PanelButtonsByName) {
    ArchiveFiles files = two_articles();
    files.push_back({"help.pml", "help"});
    open(files);
    button(*this, HELP_X);
    EXPECT_STREQ(doc_name(), "help.pml");
    // H opens help again; because help.pml is already shown, the stack stays at 2.
    key('H');
    EXPECT_EQ(g_nav.top, 2u) << "the shown document again: nothing";
    open_link("a.pml", 1);
    open_link("b.pml", 1);
    ASSERT_EQ(g_nav.top, 4u);
    // The menu button drops the stack back to its first entry.
    button(*this, MENU_X);
    EXPECT_EQ(g_nav.top, 1u);
    EXPECT_STREQ(doc_name(), "index.pml");
    g_pointer.mouse_mode = 1;
    // The right and left buttons scroll sideways by 200 pixels over several ticks.
    button(*this, RIGHT_X);
    while (g_scroll.ticks_left) idle();
    EXPECT_EQ(x_offset(), 200);
    button(*this, LEFT_X);
    while (g_scroll.ticks_left) idle();
    EXPECT_EQ(x_offset(), 0);
}

TEST_F(ViewerTest, QuitByKeyButtonAndClose) {
    open(two_articles());
    MessageQueue queue;
    // The expectations read 1 after each way of quitting, so each reading covers only the action
    // just before it; quitting also hides the soft cursor.
    key('Q');
    EXPECT_EQ(queue.quit_posted(), 1);
    EXPECT_EQ(g_pointer.soft_cursor_visible, 0);
    button(*this, EXIT_X);
    EXPECT_EQ(queue.quit_posted(), 1);
    WinMessage close{};
    close.type = WM_CLOSE;
    window_proc(&close);
    EXPECT_EQ(queue.quit_posted(), 1);
    // A press on exit released elsewhere does nothing.
    press(EXIT_X + 5, BUTTON_Y + 5);
    release(300, 300);
    EXPECT_EQ(queue.quit_posted(), 0);
    // Other keys do nothing.
    key('I');
    key(VK_SPACE);
    EXPECT_EQ(queue.quit_posted(), 0);
}

TEST_F(ViewerTest, MinimisedWindowDrawsNothingAndStopsTheScroll) {
    open(two_articles());
    idle();
    g_pointer.mouse_mode = 1;
    scroll_forward(SCROLL_PAGE);
    idle();
    WinMessage activate{};
    activate.type = WM_ACTIVATE;
    activate.minimized = 1;
    // Minimising while a scroll runs ends it in the next frame.
    window_proc(&activate);
    // This marker pixel stays unchanged if that frame draws nothing.
    display->back_buffer->pixels[0] = 0x5A;
    int x = x_offset();
    idle();
    EXPECT_EQ(g_scroll.ticks_left, 0);
    EXPECT_EQ(display->back_buffer->pixels[0], 0x5A) << "nothing drawn";
    // That frame still moves the offset by one step, even though no ticks remain.
    EXPECT_EQ(x_offset(), x + g_scroll.step);
    activate.minimized = 0;
    window_proc(&activate);
    long renders = presentation_render_count();
    idle();
    // Restoring the window makes the next frame render twice, because the cached picture was
    // dropped.
    EXPECT_EQ(presentation_render_count() - renders, 2) << "the cache was forgotten";
}

// What the window procedure hands above the viewer goes through the installed actions,
// one call per message; F7 waits while a cover shows; with no actions nothing is called.
std::string s_called;
// Each action appends its name to s_called, so the call order can be compared as a single string.
void record_paint() { s_called += "paint "; }
void record_active(int active) { s_called += "active" + std::to_string(active) + " "; }
void record_export() { s_called += "export "; }
void record_search() { s_called += "search "; }

TEST(ViewerActions, MessagesAndKeysCallTheInstalledActions) {
    const ViewerActions actions = {record_paint, record_active, record_export, record_search};
    // These globals are shared by all tests, so they are saved here and restored at the end.
    int saved_covers = g_settings.covers, saved_active = g_covers.active;
    // The message is zero-filled, so only the type, key and minimised flag it is given can matter.
    auto send = [](int type, int key, int minimized) {
        WinMessage m{};
        m.type = type;
        m.key = key;
        m.minimized = minimized;
        window_proc(&m);
    };
    auto run_all = [&] {
        s_called.clear();
        send(WM_PAINT, 0, 0);
        send(WM_ACTIVATE, 0, 1);
        send(WM_ACTIVATE, 0, 0);
        send(WM_KEYDOWN, VK_F2, 0);
        send(WM_KEYDOWN, VK_F7, 0);
        return s_called;
    };
    viewer_set_actions(&actions);
    g_settings.covers = 0;
    EXPECT_EQ(run_all(), "paint active0 active1 export search ");
    g_settings.covers = 1;
    g_covers.active = 1;
    // While the covers setting is on and a cover is active, F7 calls nothing, and the other
    // messages still reach their actions.
    EXPECT_EQ(run_all(), "paint active0 active1 export ") << "no search while a cover shows";
    viewer_set_actions(nullptr);
    EXPECT_EQ(run_all(), "");
    g_settings.covers = saved_covers;
    g_covers.active = saved_active;
}

}  // namespace
