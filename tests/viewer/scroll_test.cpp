// Smooth scrolling and the keyboard link cursor: column steps that stop aligned, the
// end and home scrolls, the cursor crossing the spread, held line scrolls.
#include "layout/layout.h"
#include "viewer/link_cursor.h"
#include "viewer/navigation.h"
#include "viewer_fixture.h"

namespace {

using namespace viewer_skin;

// Runs idle passes until the smooth scroll stops; returns how many it took.
int ticks_until_stopped(ViewerTest& t, int limit = 200) {
    int ticks = 0;
    while (g_scroll.ticks_left != 0 && ticks < limit) {
        t.idle();
        ticks++;
    }
    return ticks;
}

// Links on every page: lines 2, 8, 14 and 20 of each 25-line page, their widths
// growing down the page so each is told apart.
std::string linked_pages(int pages) {
    std::string text;
    for (int p = 0; p < pages; p++) {
        for (int i = 0; i < 25; i++) {
            if (i % 6 == 2) text += "<LINK NAME=b.pml>" + std::string((size_t)(i + 1), 'M') + "</LINK><B>";
            else text += "text " + std::to_string(i) + "<B>";
        }
    }
    return text;
}

TEST_F(ViewerTest, PageDownMovesOneColumnAndStopsAligned) {
    open({{"index.pml", numbered_lines(9 * 25)}});
    ASSERT_EQ(doc()->page_count, 9u);
    struct Case {
        int key, from, to;
    } cases[] = {{VK_NEXT, 0, 200}, {VK_NEXT, 200, 400}, {VK_RIGHT, 400, 600}, {VK_PRIOR, 600, 400},
                 {VK_LEFT, 400, 200}, {VK_PRIOR, 200, 0}, {VK_PRIOR, 0, 0}, {VK_NEXT, 1400, 1400}};
    for (const Case& c : cases) {
        nav_current()->x_offset = c.from;
        g_pointer.mouse_mode = 1;
        idle();
        key_down(c.key);
        g_pointer.mouse_mode = 1;  // the pointer was used last: no cursor step
        key_up(c.key);
        int ticks = ticks_until_stopped(*this);
        EXPECT_LE(ticks, 33) << c.from;
        EXPECT_EQ(x_offset(), c.to) << c.from;
        idle();
        EXPECT_EQ(g_view.aligned, 1) << c.from;
    }
}

TEST_F(ViewerTest, EndAndHomeInTwoColumns) {
    open({{"index.pml", numbered_lines(9 * 25)}});
    g_pointer.mouse_mode = 1;
    scroll_forward(SCROLL_END);
    EXPECT_EQ(g_scroll.free, 1);
    EXPECT_LE(ticks_until_stopped(*this), 16);
    EXPECT_EQ(x_offset(), 1400) << "the last pair, pages 7 and 8";
    idle();
    EXPECT_EQ(g_view.aligned, 1);
    EXPECT_EQ(g_view.view_page, 7);
    scroll_backward(SCROLL_END);
    EXPECT_LE(ticks_until_stopped(*this), 32);
    EXPECT_EQ(x_offset(), 0);
}

TEST_F(ViewerTest, EndAndHomeInOneColumn) {
    open({{"index.pml", numbered_lines(100)}}, "index.pml", 0, 0);
    g_pointer.mouse_mode = 1;
    scroll_forward(SCROLL_END);
    EXPECT_LE(ticks_until_stopped(*this), 16);
    EXPECT_EQ(y_offset(), 1200 - VIEW_H);
    scroll_backward(SCROLL_END);
    EXPECT_LE(ticks_until_stopped(*this), 16);
    EXPECT_EQ(y_offset(), 0);
}

TEST_F(ViewerTest, RequestsWaitForTheRunningScroll) {
    open({{"index.pml", numbered_lines(9 * 25)}});
    g_pointer.mouse_mode = 1;
    scroll_forward(SCROLL_PAGE);
    idle(3);
    int step = g_scroll.step, left = g_scroll.ticks_left;
    scroll_forward(SCROLL_END);
    scroll_backward(SCROLL_PAGE);
    EXPECT_EQ(g_scroll.step, step);
    EXPECT_EQ(g_scroll.ticks_left, left);
    ticks_until_stopped(*this);
    EXPECT_EQ(x_offset(), 200);
}

// Keyboard mode: Right moves to the right page's link nearest in height without
// scrolling; Right again scrolls one column onto the nearest link of the new page.
TEST_F(ViewerTest, RightCrossesTheSpreadByNearestLink) {
    open({{"index.pml", linked_pages(6)}});
    idle();
    ASSERT_EQ(g_cursor.left_first, 0);
    ASSERT_EQ(g_cursor.right_first, 4);
    g_cursor.column = 0;
    g_cursor.index = 2;  // link 2 of page 0 (line 14)
    key(VK_RIGHT);
    EXPECT_EQ(g_scroll.ticks_left, 0);
    EXPECT_EQ(g_cursor.column, 1);
    EXPECT_EQ(g_cursor.index, 2) << "link 6, line 14 of page 1";
    key(VK_RIGHT);
    EXPECT_NE(g_scroll.ticks_left, 0);
    ticks_until_stopped(*this);
    idle();
    EXPECT_EQ(x_offset(), 200);
    EXPECT_EQ(g_view.view_page, 1);
    EXPECT_EQ(g_cursor.column, 1);
    EXPECT_EQ(g_cursor.index, 2) << "link 10, line 14 of page 2";
    // Left walks back the same way.
    key(VK_LEFT);
    EXPECT_EQ(g_scroll.ticks_left, 0);
    EXPECT_EQ(g_cursor.column, 0);
    EXPECT_EQ(g_cursor.index, 2);
    // The highlight is drawn on that link: page 1, line 14.
    idle();
    Rect r = link_rect(6);
    EXPECT_TRUE(colour_near(screen(r.left, r.top), LINK ^ 0xFFFFFF));
}

TEST_F(ViewerTest, DownWalksTheLinksThenScrolls) {
    open({{"index.pml", linked_pages(6)}});
    idle();
    struct Step {
        int column, index, scrolls;
    } steps[] = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 3, 0}, {1, 0, 1}};
    g_cursor.column = g_cursor.index = 0;
    for (const Step& s : steps) {
        key(VK_DOWN);
        EXPECT_EQ(g_cursor.column, s.column);
        EXPECT_EQ(g_cursor.index, s.index);
        EXPECT_EQ(g_scroll.ticks_left != 0, s.scrolls != 0);
        ticks_until_stopped(*this);
        idle();
    }
    EXPECT_EQ(x_offset(), 200);
}

// On the last pair a forward step past the last page keeps the cursor on its link.
TEST_F(ViewerTest, ForwardStepsPastTheLastPageKeepTheCursor) {
    open({{"index.pml", linked_pages(4)}});
    nav_current()->x_offset = 400;
    idle();
    ASSERT_EQ(g_view.view_page, 2);
    g_cursor.column = 1;
    g_cursor.index = 2;
    key(VK_NEXT);
    EXPECT_EQ(g_cursor.column, 1);
    EXPECT_EQ(g_cursor.index, 2);
    g_cursor.index = 3;
    key(VK_DOWN);  // the document's last link: nothing further
    EXPECT_EQ(g_cursor.column, 1);
    EXPECT_EQ(g_cursor.index, 3);
    ticks_until_stopped(*this);
    EXPECT_EQ(x_offset(), 400);
}

TEST_F(ViewerTest, HeldDownScrollsUntilReleasedAndThen32Pixels) {
    open({{"index.pml", numbered_lines(200)}}, "index.pml", 0, 0);
    key_down(VK_DOWN);
    EXPECT_EQ(g_scroll.hold, 1);
    idle(50);
    EXPECT_EQ(y_offset(), 100);
    EXPECT_EQ(g_scroll.ticks_left, 16);
    key_down(VK_DOWN);  // the key's repeat: refused while scrolling
    idle(10);
    EXPECT_EQ(y_offset(), 120);
    key_up(VK_DOWN);
    EXPECT_EQ(ticks_until_stopped(*this), 16);
    EXPECT_EQ(y_offset(), 152);
}

TEST_F(ViewerTest, DownInOneColumnWalksTheLinksOfTheView) {
    open({{"index.pml", linked_pages(4)}}, "index.pml", 0, 0);
    idle();
    ASSERT_EQ(g_cursor.left_first, 0);
    ASSERT_EQ(g_cursor.left_last, 3);  // 25 lines in view, links on lines 2, 8, 14 and 20
    g_cursor.index = 2;
    key(VK_DOWN);
    EXPECT_EQ(g_cursor.index, 3);
    EXPECT_EQ(g_scroll.ticks_left, 0);
    key(VK_DOWN);
    EXPECT_EQ(g_cursor.index, 4);
    EXPECT_EQ(g_scroll.ticks_left, 16) << "past the view: a line scroll";
    key_up(VK_DOWN);
}

TEST_F(ViewerTest, WheelPagesOncePerMessage) {
    for (int format : {1, 0}) {
        SCOPED_TRACE(format);
        open({{"index.pml", numbered_lines(9 * 25)}}, "index.pml", 0, format);
        struct Case {
            int delta, moved;
        } cases[] = {{-360, 1}, {-120, 1}, {120, -1}, {360, -1}, {0, 0}};
        for (const Case& c : cases) {
            int before = format ? x_offset() : y_offset();
            wheel(c.delta);
            ticks_until_stopped(*this);
            int after = format ? x_offset() : y_offset();
            int page = format ? VIEW_W / 2 : VIEW_H / 32 * 32;
            EXPECT_EQ(after - before, c.moved * page) << c.delta;
        }
        TearDown();
    }
}

TEST_F(ViewerTest, SyncLinkCursorFollowsTheMouse) {
    open({{"index.pml", linked_pages(4)}});
    idle();
    struct Case {
        int link, column, index;
    } cases[] = {{2, 0, 2}, {5, 1, 1}, {-1, 1, 1}, {9, 1, 1}};
    for (const Case& c : cases) {
        sync_link_cursor(c.link);
        EXPECT_EQ(g_cursor.column, c.column) << c.link;
        EXPECT_EQ(g_cursor.index, c.index) << c.link;
    }
}

// Pages of 25 lines; a page marked 'L' has links on its lines 0 and 10, a page
// marked '-' none.
std::string pages_of(const std::string& marks) {
    std::string text;
    for (char mark : marks) {
        for (int i = 0; i < 25; i++) {
            if (mark == 'L' && i % 10 == 0 && i < 20) text += "<LINK NAME=b.pml>MMMM</LINK><B>";
            else text += "text " + std::to_string(i) + "<B>";
        }
    }
    return text;
}

// The link the keyboard cursor is on now, or -1 when it is on none.
int cursor_on() {
    int first = g_cursor.column == 1 ? g_cursor.right_first : g_cursor.left_first;
    int last = g_cursor.column == 1 ? g_cursor.right_last : g_cursor.left_last;
    int link = first + g_cursor.index;
    return first != -1 && link >= first && link <= last ? link : -1;
}

// Keyboard requests on spreads where one page has no link: the cursor's link is
// taken in the column the first step leaves it in, so it lands on a real link.
TEST_F(ViewerTest, KeyboardCursorOnSpreadsWithALinklessPage) {
    struct Case {
        const char* what;
        const char* pages;
        int page, column, index, key, link;  // view page and cursor before; the link after
    } cases[] = {
        {"page down from an empty left page", "-LLLL", 0, 0, 0, VK_NEXT, 2},
        {"line down from an empty left page", "-LLLL", 0, 0, 0, VK_DOWN, 1},
        {"page up from an empty right page", "LLL-L", 2, 1, 0, VK_PRIOR, 2},
        {"line up from an empty right page", "LLL-L", 2, 1, 0, VK_UP, 3},
        {"end from an empty left page", "-LLLL", 0, 0, 0, VK_END, 7},
        {"home from an empty right page", "LLL-L", 2, 1, 1, VK_HOME, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({{"index.pml", pages_of(c.pages)}});
        ASSERT_EQ(doc()->paged, 1);
        nav_current()->x_offset = c.page * VIEW_W / 2;
        idle();
        g_cursor.column = c.column;
        g_cursor.index = c.index;
        key(c.key);
        ticks_until_stopped(*this);
        idle();
        EXPECT_EQ(cursor_on(), c.link);
        TearDown();
    }
}

}  // namespace
