// The covers: the phases of the start and closing sequences and their lengths, the
// plasma thresholds, the conversion to each display depth, Q and the exit button,
// input ignored while a cover shows, and pictures that are missing or too small.
#include "viewer_fixture.h"

#include "base/memory.h"
#include "display/pixels.h"
#include "pictures/picture_files.h"
#include "sprites/sprite.h"
#include "viewer/covers.h"
#include "viewer/navigation.h"
#include "viewer/page_turn.h"

namespace {

using namespace viewer_skin;

// The colours of the start and end cover pictures; JPEG is lossy, so screen checks compare them
// with colour_near rather than exactly.
constexpr uint32_t START = 0x808080, END = 0xC0C0C0;

// Pictures of one colour; the plasma is black, so every pixel shows from level 2.
ArchiveFiles cover_files() {
    // Makes a pixel generator that ignores x and y and returns one colour.
    auto solid = [](uint32_t colour) { return [colour](int, int) { return colour; }; };
    // wide.jpg is 800x600 with its left 640 columns START and the rest red, small.jpg is 320x240
    // and so smaller than the 640x480 screen, and broken.jpg cannot be decoded.
    return {{"index.pml", "<LINK NAME=a.pml>MMMM</LINK> start"},
            {"a.pml", "a text"},
            {"plazma.jpg", make_jpeg(640, 480, solid(0))},
            {"c1.jpg", make_jpeg(640, 480, solid(START))},
            {"c2.jpg", make_jpeg(640, 480, solid(END))},
            {"wide.jpg", make_jpeg(800, 600, [](int x, int) { return x < 640 ? START : 0xFF0000u; })},
            {"small.jpg", make_jpeg(320, 240, solid(START))},
            {"broken.jpg", "not a picture"}};
}

class CoversTest : public ViewerTest {
public:
    // Records quit messages; the tests expect quit_posted() to give 0 until a closing sequence
    // ends and 1 after it.
    MessageQueue queue;
    // Opens the articles with covers on, names the covers and loads the start ones.
    void open_with_covers(const char* start = "c1.jpg", const char* end = "c2.jpg") {
        open(cover_files());
        // The covers run only with this setting on; CoversOffQuitsAtOnce shows that without it Q
        // quits at once.
        g_settings.covers = 1;
        // snprintf cuts a name to the field's size and always ends it with a terminator.
        std::snprintf(display->start_cover, sizeof display->start_cover, "%s", start);
        std::snprintf(display->end_cover, sizeof display->end_cover, "%s", end);
        // The sprite the start sequence dissolves into at its end; the "no background" case sets
        // it to null.
        display->background = sprite_find(display, "tlo0");
        // Reset comes first so the active flag and the loaded pictures are not overwritten by it.
        covers_reset();
        g_covers.active = 1;
        covers_load_start(display);
        // The result is dropped before any frame runs.
        queue.quit_posted();
    }
    // Frame ticks until the sequence stops showing (at most `limit`).
    int ticks_while_showing(int limit = 2000) {
        // The limit keeps a sequence that never ends from hanging the test: the count then comes
        // back as the limit and the expectation fails.
        int n = 0;
        while (covers_showing() && n < limit) {
            idle();
            n++;
        }
        return n;
    }
    // Frame ticks while the sequence stays in its phase.
    int ticks_in_phase() {
        // The phase is read once, so the loop stops on the first tick that leaves it, and
        // g_covers.phase then shows the next phase.
        int phase = g_covers.phase, n = 0;
        while (covers_showing() && g_covers.phase == phase && n < 2000) {
            idle();
            n++;
        }
        return n;
    }
    // Cover pictures and page turn state are cleared before the fixture's own teardown;
    // MissingPicturesAreSkipped also calls this between its cases.
    void TearDown() override {
        covers_free();
        page_turn_reset();
        ViewerTest::TearDown();
    }
};

// The start sequence takes 385 ticks to reach phase 1 and 129 more to end, 514 in all; the closing
// one takes 385 ticks to phase 4 and 128 more, 513 in all, the totals the other tests expect.
TEST_F(CoversTest, PhasesFromStartToEnd) {
    open_with_covers();
    ASSERT_NE(g_covers.plasma, nullptr);
    ASSERT_NE(g_covers.cover, nullptr);
    EXPECT_EQ(ticks_in_phase(), 385);
    EXPECT_EQ(g_covers.phase, 1);
    EXPECT_EQ(g_covers.level, 0);
    EXPECT_TRUE(colour_near(screen(10, 10), START)) << "the start cover stands";
    EXPECT_EQ(ticks_in_phase(), 129);
    EXPECT_EQ(g_covers.phase, 3);
    EXPECT_EQ(g_covers.level, 0);
    EXPECT_EQ(g_covers.active, 0);
    EXPECT_EQ(screen(10, 10), BACKGROUND) << "the background has dissolved in";
    EXPECT_EQ(g_covers.cover->pixels, nullptr) << "the picture's pixels are released";
    // After the start sequence the pointer is hidden, the software cursor is shown and its
    // countdown starts from g_settings.sleep.
    EXPECT_EQ(g_pointer.hidden, 1);
    EXPECT_EQ(g_pointer.soft_cursor_visible, 1);
    EXPECT_EQ(g_pointer.cursor_countdown, g_settings.sleep);
    EXPECT_EQ(queue.quit_posted(), 0);

    // Q on a page starts the closing sequence: active goes back to 1 and the software cursor is
    // hidden, but no quit is posted until phase 6.
    key('Q');
    EXPECT_EQ(g_covers.active, 1);
    EXPECT_EQ(g_pointer.soft_cursor_visible, 0);
    EXPECT_EQ(ticks_in_phase(), 385);
    EXPECT_TRUE(colour_near(screen(10, 10), END)) << "the end cover stands";
    EXPECT_EQ(g_covers.phase, 4);
    EXPECT_EQ(g_covers.level, 255);
    EXPECT_EQ(queue.quit_posted(), 0);
    EXPECT_EQ(ticks_in_phase(), 128);
    EXPECT_EQ(g_covers.phase, 6);
    EXPECT_EQ(g_covers.active, 0);
    EXPECT_EQ(queue.quit_posted(), 1) << "the closing sequence ends the program";
}

TEST_F(CoversTest, QDoesNothingWhileACoverShows) {
    open_with_covers();
    idle(10);
    key('Q');
    EXPECT_EQ(g_covers.phase, 0) << "the start sequence goes on";
    // Ten ticks give level 20: the rising level goes up by 2 each tick.
    EXPECT_EQ(g_covers.level, 20);
    ticks_while_showing();
    key('Q');
    // 100 ticks into the closing sequence, whose first phase is numbered 3; a second Q and the
    // exit button must neither reload the cover nor change the level.
    idle(100);
    Bitmap* cover = g_covers.cover;
    int level = g_covers.level;
    key('Q');
    click(EXIT_X + 5, BUTTON_Y + 5);
    EXPECT_EQ(g_covers.cover, cover) << "the end cover is not loaded again";
    EXPECT_EQ(g_covers.level, level);
    EXPECT_EQ(g_covers.phase, 3);
    // What is left is the rest of the first closing phase and all of the second: 385 - 100 + 128 =
    // 413 ticks.
    EXPECT_EQ(ticks_while_showing(), 385 - 100 + 128);
    EXPECT_EQ(queue.quit_posted(), 1);
}

TEST_F(CoversTest, ExitButtonStartsTheClosingCover) {
    open_with_covers();
    ticks_while_showing();
    click(EXIT_X + 5, BUTTON_Y + 5);
    EXPECT_EQ(queue.quit_posted(), 0);
    EXPECT_EQ(g_covers.active, 1);
    // The exit button runs the same closing sequence as Q: 385 + 128 = 513 ticks.
    EXPECT_EQ(ticks_while_showing(), 513);
    EXPECT_EQ(queue.quit_posted(), 1);
}

TEST_F(CoversTest, MouseIsIgnoredWhileACoverShows) {
    open_with_covers();
    idle();
    // While the cover shows, a click on the link neither follows it nor leaves a pressed control.
    click(link_x(0), link_y(0));
    EXPECT_STREQ(doc_name(), "index.pml");
    EXPECT_EQ(g_pointer.pressed, nullptr);
    ticks_while_showing();
    idle();
    // Once the covers are done, the pointer is moved onto the link before the click that follows
    // it.
    move(link_x(0), link_y(0));
    idle();
    click(link_x(0), link_y(0));
    EXPECT_STREQ(doc_name(), "a.pml") << "after the covers the link works";
}

TEST_F(CoversTest, CoversOffQuitsAtOnce) {
    open(cover_files());
    std::snprintf(display->end_cover, sizeof display->end_cover, "c2.jpg");
    covers_reset();
    // Without covers the closing sequence is never entered: Q posts quit at once and no picture is
    // decoded.
    g_covers.active = 1;  // as start-up leaves it: without covers it means nothing
    queue.quit_posted();
    idle();
    // A non-black pixel inside the page area shows that the panel and page were drawn and no cover
    // was.
    EXPECT_NE(screen(VIEW_X + 2, VIEW_Y + 2), 0u) << "the panel and page are drawn";
    key('Q');
    EXPECT_EQ(queue.quit_posted(), 1);
    EXPECT_EQ(g_covers.cover, nullptr) << "no end cover is decoded";
    EXPECT_EQ(g_covers.plasma, nullptr);
}

// The first frame on which each plasma value shows: the level before the change must
// exceed it, so value v shows at frame v / 2 + 1, and 255 never in a rising phase.
TEST_F(CoversTest, PlasmaThresholds) {
    open_with_covers();
    const uint8_t values[] = {0, 1, 2, 100, 253, 254, 255};
    const int n = (int)sizeof values;
    // All plasma pixels but the first n of row 0 hold 0xFFFFFF; the tested ones carry their value
    // in the low byte and 0xABCD00 above it, and the expected frames follow the low byte alone.
    for (int i = 0; i < 640 * 480; i++) g_covers.plasma->pixels[i] = 0xFFFFFF;
    for (int i = 0; i < n; i++) g_covers.plasma->pixels[i] = 0x00ABCD00u | values[i];
    // With the target cleared, a pixel reads non-zero only once drawn, since the cover colour
    // START is non-zero.
    display_clear_target(display);
    std::vector<int> first(n, -1);
    for (int frame = 0; g_covers.phase == 0; frame++) {
        idle();
        for (int i = 0; i < n; i++)
            if (first[i] == -1 && screen(i, 0) != 0) first[i] = frame;
    }
    // The highest level drawn is 254: neither 254 nor 255 ever shows.
    const int expected[] = {1, 1, 2, 51, 127, -1, -1};
    // Traced: value 100 shows at frame 100 / 2 + 1 = 51, value 253 at 253 / 2 + 1 = 127, and 254
    // would need frame 128, which phase 0 never reaches.
    for (int i = 0; i < n; i++) EXPECT_EQ(first[i], expected[i]) << "plasma value " << (int)values[i];

    // The dissolve to black: the back buffer is cleared, then what is below the level shows.
    g_covers.phase = 4;
    g_covers.level = 255;
    // The cover's new pixels come from mem_alloc, like the buffer freed below with mem_free, and
    // all of them are END.
    uint32_t* cover = static_cast<uint32_t*>(mem_alloc(640 * 480 * 4));
    for (int i = 0; i < 640 * 480; i++) cover[i] = END;
    mem_free(g_covers.cover->pixels);
    g_covers.cover->pixels = cover;
    struct Shown {
        int frame;
        std::vector<int> lit;  // per value: 1 shown, 0 black
    } shown[] = {{0, {1, 1, 1, 1, 1, 1, 0}}, {1, {1, 1, 1, 1, 0, 0, 0}}, {127, {1, 0, 0, 0, 0, 0, 0}}};
    int frame = 0;
    for (const Shown& s : shown) {
        while (frame <= s.frame) {
            idle();
            frame++;
        }
        for (int i = 0; i < n; i++) EXPECT_EQ(screen(i, 0) != 0, s.lit[i] == 1) << "frame " << s.frame << " value " << (int)values[i];
        // Every pixel off the tested ones holds low byte 255, which is never below the level, so
        // it stays black.
        EXPECT_EQ(screen(400, 400), 0u) << "outside the picture black";
    }
    EXPECT_EQ(g_covers.active, 0);
}

TEST_F(CoversTest, EveryDepthGetsTheCoverInItsFormat) {
    open_with_covers();
    Bitmap* reference = load_bitmap("c1.jpg");
    ASSERT_NE(reference, nullptr);
    // The reference decode is converted by the same pixel routines, so each depth's expected value
    // is that picture's first pixel in that format.
    uint16_t* as_565 = pixels_to_565(reference->pixels, 1, 0);
    uint8_t* as_grey = pixels_to_grey8(reference->pixels, 1, 0);
    struct Case {
        int bits;
        uint32_t expected;
    } cases[] = {{32, reference->pixels[0]}, {16, *as_565}, {8, *as_grey}};
    mem_free(as_565);
    mem_free(as_grey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        Display* other = display_create(DISPLAY_HEADLESS, 640, 480, c.bits, 1);
        ASSERT_NE(other, nullptr);
        std::snprintf(other->start_cover, sizeof other->start_cover, "c1.jpg");
        covers_free();
        ASSERT_EQ(covers_load_start(other), 1);
        // At level 10 the black plasma, value 0, lets every cover pixel through, so the copy's
        // last pixel is the cover's.
        g_covers.level = 10;
        cover_copy(other, g_covers.cover->pixels, g_covers.plasma->pixels);
        const Surface* back = other->back_buffer;
        // The last pixel of the back buffer, row 479 and column 639, found through the pitch and
        // the bytes per pixel of that depth.
        const unsigned char* at = back->pixels + 479L * back->pitch + 639 * back->bytes_per_pixel;
        uint32_t value = c.bits == 32 ? *reinterpret_cast<const uint32_t*>(at)
                         : c.bits == 16 ? *reinterpret_cast<const uint16_t*>(at) : *at;
        EXPECT_EQ(value, c.expected);
        display_shutdown(other);
    }
    bitmap_free(reference);
}

TEST_F(CoversTest, WiderPictureIsCutToTheScreen) {
    open_with_covers("wide.jpg");
    ASSERT_NE(g_covers.cover, nullptr);
    EXPECT_EQ(g_covers.cover->width, 640);
    idle(3);
    // Only the left 640 columns are kept, so the middle column shows START on the top, middle and
    // bottom rows.
    for (int y : {0, 240, 479}) EXPECT_TRUE(colour_near(screen(320, y), START)) << y;
}

// A picture that is missing, not decodable or smaller than the screen leaves out the
// part of the sequence that needs it.
TEST_F(CoversTest, MissingPicturesAreSkipped) {
    // start_ticks and closing_ticks count frames while the sequence shows: the full start is 385 +
    // 129, without a usable start cover only the 129-tick dissolve to the background is left,
    // without a background 386 ticks, and without an end cover or plasma a sequence lasts one
    // tick.
    struct Case {
        const char* what;
        const char* start;
        const char* end;
        int plasma, background;
        int start_ticks, closing_ticks;
    } cases[] = {
        {"all there", "c1.jpg", "c2.jpg", 1, 1, 514, 513},
        {"no start cover", "missing.jpg", "c2.jpg", 1, 1, 129, 513},
        {"small start cover", "small.jpg", "c2.jpg", 1, 1, 129, 513},
        {"start cover not a picture", "broken.jpg", "c2.jpg", 1, 1, 129, 513},
        {"no start cover named", "", "c2.jpg", 1, 1, 129, 513},
        {"no background", "c1.jpg", "c2.jpg", 1, 0, 386, 513},
        {"no end cover", "c1.jpg", "missing.jpg", 1, 1, 514, 1},
        {"end cover not a picture", "c1.jpg", "broken.jpg", 1, 1, 514, 1},
        {"no plasma", "c1.jpg", "c2.jpg", 0, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_with_covers(c.start, c.end);
        if (!c.plasma) {
            bitmap_free(g_covers.plasma);
            g_covers.plasma = nullptr;
        }
        if (!c.background) display->background = nullptr;
        EXPECT_EQ(ticks_while_showing(), c.start_ticks);
        EXPECT_EQ(g_covers.phase, 3);
        EXPECT_EQ(queue.quit_posted(), 0);
        key('Q');
        EXPECT_EQ(ticks_while_showing(), c.closing_ticks);
        EXPECT_EQ(queue.quit_posted(), 1);
        // Each case frees its pictures before the next case opens the covers again.
        TearDown();
    }
}

TEST_F(CoversTest, PageTurnWaitsForTheStartCover) {
    // Page turning is switched on and a link is opened before the start cover loads, so the page
    // turn is pending while the covers show.
    open(cover_files(), nullptr);
    g_settings.covers = 1;
    g_settings.pagefx = 1;
    std::snprintf(display->start_cover, sizeof display->start_cover, "c1.jpg");
    display->background = sprite_find(display, "tlo0");
    covers_reset();
    page_turn_reset();
    g_covers.active = 1;
    open_link("index.pml", 1);
    covers_load_start(display);
    EXPECT_EQ(ticks_while_showing(), 514);
    EXPECT_EQ(g_page_turn.running, 1);
    // After the 514 start ticks the page turn is running but still at level 0, and 32 ticks later
    // it is done.
    EXPECT_EQ(g_page_turn.level, 0) << "the page turn starts after the covers";
    idle(32);
    EXPECT_EQ(g_page_turn.running, 0);
}

}  // namespace
