// Page presentation: clamping and progress, the two-surface cache, the aligned flag
// and view page, the title marquee, visited colours, the live layer and the hover
// highlight.
#include "viewer_fixture.h"

#include "sprites/sprite.h"
#include "support/bmp_file.h"
#include "viewer/navigation.h"
#include "viewer/presentation.h"
#include "viewer/presentation_internal.h"
#include "sprites/panel.h"
#include "viewer/viewer_state.h"

namespace {

using namespace viewer_skin;

// 25 lines of 12 pixels fill one 300-pixel page: 150 lines make six pages.
constexpr int LINES_PER_PAGE = 25;

int progress() { return g_surfaces.page_bar->value; }

// Pixels of a screen rectangle, row by row.
std::vector<uint32_t> grab(const ViewerTest& t, int x, int y, int w, int h) {
    std::vector<uint32_t> pixels;
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) pixels.push_back(t.screen(i, j));
    return pixels;
}

TEST_F(ViewerTest, SinglePageDocumentStaysAtOffsetZero) {
    open({{"index.pml", numbered_lines(10)}});
    ASSERT_EQ(doc()->paged, 1);
    ASSERT_EQ(doc()->page_count, 1u);
    for (int x : {150, -40, 200}) {
        nav_current()->x_offset = x;
        g_scroll.ticks_left = 5;
        present_page();
        EXPECT_EQ(x_offset(), 0) << x;
        EXPECT_EQ(g_view.aligned, 1) << x;
        EXPECT_EQ(g_scroll.ticks_left, 0) << x;
    }
}

TEST_F(ViewerTest, SixPagesClampAndShowTheirProgress) {
    open({{"index.pml", numbered_lines(6 * LINES_PER_PAGE)}});
    ASSERT_EQ(doc()->page_count, 6u);
    struct Case {
        int x, clamped, progress, stopped;
    } cases[] = {
        {0, 0, 400 * 65535 / 1200, 0},
        {200, 200, 600 * 65535 / 1200, 0},
        {400, 400, 800 * 65535 / 1200, 0},
        {800, 800, 65535, 0},
        {801, 800, 65535, 1},
        {5000, 800, 65535, 1},
        {-1, 0, 21845, 1},
    };
    for (const Case& c : cases) {
        nav_current()->x_offset = c.x;
        g_scroll.ticks_left = 7;
        present_page();
        EXPECT_EQ(x_offset(), c.clamped) << c.x;
        EXPECT_EQ(progress(), c.progress) << c.x;
        EXPECT_EQ(g_scroll.ticks_left, c.stopped ? 0 : 7) << c.x;
        g_scroll.ticks_left = 0;
    }
    EXPECT_EQ(21845, 400 * 65535 / 1200);
}

TEST_F(ViewerTest, OneColumnClampsAndShowsItsProgress) {
    open({{"index.pml", numbered_lines(100)}}, "index.pml", 0, 0);
    ASSERT_EQ(doc()->paged, 0);
    int height = doc()->content_height;
    ASSERT_EQ(height, 1200);
    struct Case {
        int y, clamped, progress;
    } cases[] = {{0, 0, 300 * 65535 / 1200}, {450, 450, 750 * 65535 / 1200}, {1000, 900, 65535}, {-20, 0, 16383}};
    for (const Case& c : cases) {
        nav_current()->y_offset = c.y;
        idle();
        EXPECT_EQ(y_offset(), c.clamped) << c.y;
        EXPECT_EQ(progress(), c.progress) << c.y;
    }
}

TEST_F(ViewerTest, ShortColumnStaysAtTheTopWithItsShareAsProgress) {
    open({{"index.pml", numbered_lines(5)}}, "index.pml", 0, 0);
    nav_current()->y_offset = 30;
    g_scroll.ticks_left = 3;
    g_scroll.hold = 1;
    present_page();
    EXPECT_EQ(y_offset(), 0);
    EXPECT_EQ(g_scroll.ticks_left, 0);
    EXPECT_EQ(g_scroll.hold, 0);
    EXPECT_EQ(progress(), 65535);  // 300 x 65535 / 60, capped
}

// A document far longer than 65536 pixels: the progress is still the share shown.
TEST_F(ViewerTest, ProgressOfAVeryLongColumn) {
    open({{"index.pml", numbered_lines(8000, "l")}}, "index.pml", 0, 0);
    int height = doc()->content_height;
    ASSERT_EQ(height, 96000);
    nav_current()->y_offset = 72000 - 300;
    idle();
    EXPECT_EQ(progress(), 65535 * 3 / 4);
}

TEST_F(ViewerTest, MovingOneSpreadRendersOneSurface) {
    open({{"index.pml", numbered_lines(6 * LINES_PER_PAGE)}});
    struct Step {
        int x;
        long renders;
    } steps[] = {
        {0, 2},    // first frame: both surfaces
        {0, 0},    // unchanged: nothing
        {100, 0},  // inside the same two spreads
        {400, 1},  // one spread on: only the new B (pages 4 and 5)
        {0, 1},    // one back: only the new A
        {800, 2},  // two spreads away: both
        {400, 1},
        {600, 0},
    };
    for (const Step& s : steps) {
        long before = presentation_render_count();
        nav_current()->x_offset = s.x;
        idle();
        EXPECT_EQ(presentation_render_count() - before, s.renders) << "to " << s.x;
    }
    reset_page_state();
    long before = presentation_render_count();
    idle();
    EXPECT_EQ(presentation_render_count() - before, 2) << "after a reset";
}

TEST_F(ViewerTest, MovingOneBandRendersOneSurface) {
    open({{"index.pml", numbered_lines(200)}}, "index.pml", 0, 0);
    struct Step {
        int y;
        long renders;
    } steps[] = {{0, 2}, {150, 0}, {300, 1}, {450, 0}, {0, 1}, {1200, 2}, {900, 1}};
    for (const Step& s : steps) {
        long before = presentation_render_count();
        nav_current()->y_offset = s.y;
        idle();
        EXPECT_EQ(presentation_render_count() - before, s.renders) << "to " << s.y;
    }
}

// The same picture however the cache got there: moving back and forth shows what a
// fresh render shows.
TEST_F(ViewerTest, CachedViewMatchesAFreshRender) {
    open({{"index.pml", numbered_lines(6 * LINES_PER_PAGE)}});
    for (int x : {0, 400, 0, 400, 200}) {
        nav_current()->x_offset = x;
        idle();
    }
    std::vector<uint32_t> cached = grab(*this, VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
    reset_page_state();
    idle();
    EXPECT_EQ(grab(*this, VIEW_X, VIEW_Y, VIEW_W, VIEW_H), cached);
}

TEST_F(ViewerTest, AlignedFlagAndViewPage) {
    open({{"index.pml", numbered_lines(6 * LINES_PER_PAGE)}});
    idle();
    nav_current()->x_offset = 100;
    idle();
    EXPECT_EQ(g_view.aligned, 0);
    EXPECT_EQ(g_view.view_page_valid, 0);
    // Page 1 starts half a column into the view; page 0 runs out on the left.
    EXPECT_TRUE(colour_near(screen(VIEW_X + 100, VIEW_Y + 2), TEXT));
    EXPECT_EQ(screen(VIEW_X + 99, VIEW_Y + 2), BACKGROUND);
    EXPECT_EQ(screen(VIEW_X, VIEW_Y + 2), BACKGROUND);
    nav_current()->x_offset = 200;
    idle();
    EXPECT_EQ(g_view.aligned, 1);
    EXPECT_EQ(g_view.view_page, 1);
    EXPECT_EQ(g_view.view_page_valid, 1);
    EXPECT_TRUE(colour_near(screen(VIEW_X, VIEW_Y + 2), TEXT));
    nav_current()->x_offset = 400;
    idle();
    EXPECT_EQ(g_view.view_page, 2);
}

TEST_F(ViewerTest, TitleMarqueeDistanceAndPeriod) {
    // Words of growing length, so that no shift short of the period repeats the
    // picture, and wider than the 200-pixel title rectangle.
    std::string title;
    for (int k = 1; k <= 14; k++) title += std::string((size_t)k, 'M') + " ";
    open({{"index.pml", "<TITLE NAME=\"" + title + "\">text"}});
    idle();
    int width = doc()->title_width;
    ASSERT_GT(width, TITLE_W);
    int period = width + 50;
    std::vector<std::vector<uint32_t>> frames;
    for (int i = 0; i <= period + 1; i++) {
        frames.push_back(grab(*this, TITLE_X, TITLE_Y, TITLE_W, 12));
        idle();
    }
    EXPECT_TRUE(frames[0] != frames[1]) << "a long title moves";
    EXPECT_TRUE(frames[0] == frames[period]) << "and returns after width + 50 frames";
    EXPECT_TRUE(frames[1] == frames[period + 1]);
    for (int i = 2; i < period; i++) EXPECT_TRUE(frames[0] != frames[i]) << i;
    // At scroll s the second copy starts width + 50 to the right of the first.
    doc()->title_scroll = width;  // the first copy has just left the rectangle
    idle();
    EXPECT_EQ(screen(TITLE_X + 49, TITLE_Y + 2), BACKGROUND);
    EXPECT_TRUE(colour_near(screen(TITLE_X + 50, TITLE_Y + 2), 0xFFFF00u));
}

TEST_F(ViewerTest, ShortTitleStandsStill) {
    open({{"index.pml", "<TITLE NAME=MMM>text"}});
    idle(5);
    EXPECT_EQ(doc()->title_scroll, 0);
    EXPECT_TRUE(colour_near(screen(TITLE_X, TITLE_Y + 2), 0xFFFF00u));
}

// A link to a document already read is drawn in the visited colour only while the
// history setting is on.
TEST_F(ViewerTest, VisitedColourOnlyWithHistoryOn) {
    write_file(dir.file("history.log"), "read.pml\r\n");
    struct Case {
        int history_at_start, history_now;
        const char* target;
        uint32_t colour;
    } cases[] = {
        {1, 1, "read.pml", VISITED},
        {1, 1, "unread.pml", LINK},
        {1, 1, "read.pml#part", LINK},  // anchors are never in the list
        {1, 0, "read.pml", LINK},       // switched off while showing
        {0, 0, "read.pml", LINK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        open({{"index.pml", std::string("<LINK NAME=") + c.target + ">MMMM</LINK>"}}, "index.pml",
             c.history_at_start);
        g_settings.history = c.history_now;
        g_pointer.mouse_mode = 1;  // no keyboard highlight
        idle();
        EXPECT_TRUE(colour_near(screen(VIEW_X + 1, VIEW_Y + 2), c.colour));
        TearDown();
    }
}

ArchiveFiles animation_files() {
    return {{"f0.bmp", make_bmp_filled(10, 10, 0xFF0000)},
            {"f1.bmp", make_bmp_filled(10, 10, 0x00FF00)},
            {"f2.bmp", make_bmp_filled(10, 10, 0x0000FF)}};
}

Sprite* animation_of(Document* doc) {
    for (Element* e = doc->first; e; e = e->next) {
        if (e->picture && e->picture->kind == SPRITE_ANIMATION) return e->picture;
    }
    return nullptr;
}

TEST_F(ViewerTest, AnimationsTickWhileOutOfView) {
    ArchiveFiles files = animation_files();
    files.push_back({"index.pml", numbered_lines(80) + "<ANIM NAME=f0.bmp,f1.bmp,f2.bmp F=0>"});
    open(files, "index.pml", 0, 0);
    Sprite* anim = animation_of(doc());
    ASSERT_NE(anim, nullptr);
    for (int frame = 1; frame <= 7; frame++) {
        idle();
        EXPECT_EQ(anim->current_frame, frame % 3) << "after " << frame << " frames";
    }
}

TEST_F(ViewerTest, AnimationInAStayRegionStandsStillAndRuns) {
    ArchiveFiles files = animation_files();
    files.push_back({"index.pml", "<PAGE Y=100 STAY=1><ANIM NAME=f0.bmp,f1.bmp,f2.bmp F=0><PAGE Y=0>" +
                                      numbered_lines(100)});
    open(files);
    ASSERT_EQ(doc()->paged, 0) << "STAY regions keep a document in one column";
    Sprite* anim = animation_of(doc());
    ASSERT_NE(anim, nullptr);
    const uint32_t colours[3] = {0xFF0000, 0x00FF00, 0x0000FF};
    for (int y : {0, 37, 250, 600}) {
        nav_current()->y_offset = y;
        int shown = anim->current_frame;
        idle();
        EXPECT_EQ(screen(VIEW_X + 5, VIEW_Y + 105), colours[shown]) << "at " << y;
        EXPECT_EQ(anim->current_frame, (shown + 1) % 3);
    }
}

// A link on the first line; the mouse reaches it from an empty place of the viewport
// with the button held (a drag of the text).
TEST_F(ViewerTest, HoverDuringAViewportDrag) {
    for (int format : {1, 0}) {
        SCOPED_TRACE(format ? "two columns" : "one column");
        open({{"index.pml", "<LINK NAME=a.pml>MMMM</LINK><B>" + numbered_lines(60)}}, "index.pml", 0, format);
        idle();
        Rect link = link_rect(0);
        // Paged: a vertical move leaves x_offset alone; one column: a sideways one
        // leaves y_offset alone.
        int from_x = format ? link.left + 2 : link.left + 150, from_y = format ? link.top + 200 : link.top + 4;
        press(from_x, from_y);
        ASSERT_EQ(g_pointer.viewport_drag, 1);
        move(link.left + 2, link.top + 4);
        idle();
        ASSERT_EQ(x_offset(), 0);
        ASSERT_EQ(y_offset(), 0);
        if (format) {
            EXPECT_EQ(g_view.hover_link, -1);
            EXPECT_TRUE(colour_near(screen(link.left + 1, link.top + 2), LINK));
        } else {
            EXPECT_EQ(g_view.hover_link, 0);
            EXPECT_TRUE(colour_near(screen(link.left + 1, link.top + 2), LINK ^ 0xFFFFFF));
        }
        release(link.left + 2, link.top + 4);
        idle();
        EXPECT_EQ(g_view.hover_link, 0) << "after the drag the link is found";
        EXPECT_TRUE(colour_near(screen(link.left + 1, link.top + 2), LINK ^ 0xFFFFFF));
        EXPECT_EQ(g_view.hover_frame, 0) << "cleared after every pass";
        TearDown();
    }
}

TEST_F(ViewerTest, HoverInvertsTheLinkAndShowsItsDescription) {
    open({{"index.pml", "<LINK NAME=a.pml DESC=\"MMMMMMMM\">MMMM</LINK>"},
          {"info.pml", "<COLOR TEXT=#00FF00>MM"}});
    ASSERT_NE(g_info.text, nullptr);
    idle();
    Rect link = link_rect(0);
    move(link.left + 2, link.top + 3);
    idle();
    EXPECT_EQ(g_view.hover_link, 0);
    EXPECT_TRUE(colour_near(screen(link.left, link.top), LINK ^ 0xFFFFFF));
    EXPECT_EQ(screen(link.right - 1, link.bottom - 1), BACKGROUND ^ 0xFFFFFF) << "the gap under the glyphs";
    EXPECT_EQ(screen(link.right + 1, link.top + 2), BACKGROUND);
    // The description (grown past the two letters info.pml held) 16 pixels right of
    // and below the pointer.
    EXPECT_STREQ(g_info.text->text, "MMMMMMMM");
    EXPECT_TRUE(colour_near(screen(link.left + 2 + 16, link.top + 3 + 16 + 2), 0x00FF00u));
    EXPECT_EQ(screen(link.left + 2 + 15, link.top + 3 + 16 + 2), BACKGROUND);
    // Near the right edge it moves left, to start at display width - max width.
    panel_refresh(display);
    g_pointer.x = 630;
    g_pointer.y = 100;
    show_link_description(display, 0);
    int start = 640 - (int)g_info.doc->max_width;
    EXPECT_TRUE(colour_near(screen(start, 100 + 16 + 2), 0x00FF00u));
    EXPECT_EQ(screen(start - 1, 100 + 16 + 2), BACKGROUND);
}

TEST_F(ViewerTest, NoDescriptionWithoutInfoDocumentOrDescription) {
    open({{"index.pml", "<LINK NAME=a.pml>MMMM</LINK>"}, {"info.pml", "<COLOR TEXT=#00FF00>MM"}});
    idle();
    Rect link = link_rect(0);
    move(link.left + 2, link.top + 3);
    idle();
    EXPECT_EQ(g_view.hover_link, 0);
    EXPECT_STREQ(g_info.text->text, "MM") << "a link without DESC shows nothing";
    EXPECT_EQ(screen(link.left + 2 + 16, link.top + 3 + 16 + 2), BACKGROUND);
}

// Inversion flips every bit of every pixel inside the rectangle, cut to the screen.
TEST(InvertRect, EveryBitInEveryDepth) {
    for (int bits : {8, 16, 32}) {
        SCOPED_TRACE(bits);
        Display* d = display_create(DISPLAY_HEADLESS, 640, 480, bits, 1);
        ASSERT_NE(d, nullptr);
        Surface* s = d->back_buffer;
        for (int y = 0; y < s->height; y++)
            for (int i = 0; i < s->width * s->bytes_per_pixel; i++) s->pixels[(long)y * s->pitch + i] = (unsigned char)(i * 7 + y);
        std::vector<unsigned char> before(s->pixels, s->pixels + (long)s->pitch * s->height);
        Rect r = {630, 470, 700, 500};
        invert_rect(d, &r);
        Rect inside = {630, 470, 640, 480};
        for (int y = 0; y < s->height; y++) {
            for (int x = 0; x < s->width; x++) {
                int in = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
                for (int b = 0; b < s->bytes_per_pixel; b++) {
                    long at = (long)y * s->pitch + x * s->bytes_per_pixel + b;
                    ASSERT_EQ(s->pixels[at], (unsigned char)(in ? ~before[at] : before[at])) << x << "," << y;
                }
            }
        }
        display_shutdown(d);
    }
}

}  // namespace
