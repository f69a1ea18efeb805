// Reading with the real viewer, driven by scripts: the page drawn in the viewport,
// the title and progress bar, hover, STAY regions, both layouts, following links
// by mouse and keyboard and coming back, anchors, missing documents, the exit
// link, scrolling, F1, the wheel, the history file and every way of ending a run.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/bmp_file.h"
#include "support/test_magazine.h"

namespace {

using namespace test_skin;

constexpr uint32_t WHITE = 0xFFFFFF, RED = 0xFF0000, LINK = 0x8F8F8F, VISITED = 0x5F5F5F, YELLOW = 0xFFFF00;
constexpr int MENU_X = 560;  // the menu button this file's skin adds, 30 x 20 at y 445

struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // Outside the picture: a value no pixel has.
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[(size_t)y * width + x];
    }
};

Shot load_shot(const TempDir& dir, const std::string& name) {
    Shot shot;
    shot.pixels = read_bmp(read_file(dir.file(name)), &shot.width, &shot.height);
    EXPECT_EQ(shot.width, 640) << name;
    if (shot.width != 640) shot = Shot{640, 480, std::vector<uint32_t>(640 * 480, 0)};
    return shot;
}

// Fonts are tinted by multiplying: a drawn colour may be a step below the asked one.
::testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    for (int shift : {0, 8, 16}) {
        int a = (int)(actual >> shift & 0xFF), e = (int)(expected >> shift & 0xFF);
        if (a - e > 2 || e - a > 2) {
            char text[48];
            std::snprintf(text, sizeof text, "0x%06X is not near 0x%06X", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// Lines of 12 pixels: 33 to a 400-pixel page; two-column pages are 300 wide.
std::string lines(int count, int first = 0) {
    std::string text;
    for (int i = first; i < first + count; i++) text += "line " + std::to_string(i) + "<B>\n";
    return text;
}
// Line `red` (0 first) of `count` lines in red, the rest white.
std::string lines_with_red(int count, int red) {
    return lines(red) + "<COLOR TEXT=#FF0000>marked<B><COLOR TEXT=#FFFFFF>" + lines(count - red - 1, red + 1);
}

struct Magazine {
    TempDir dir;
    ArchiveFiles files;
    explicit Magazine(const ArchiveFiles& articles, int history = 0, int format = 1) {
        files = test_magazine_files();
        for (auto& f : files) {
            if (f.first == "panel.sdl") f.second += "<BUTTON FILE=exit.bmp NAME=menu X=560 Y=445 T=1>\n";
        }
        files.insert(files.end(), articles.begin(), articles.end());
        files.push_back({"error.pml", "<COLOR TEXT=#FF0000>error page"});
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_test_registry(dir.file("registry.reg"), history, format);
    }
    int run(const std::string& script, std::string* out = nullptr) {
        std::string text;
        int status = run_viewer_script(dir, script, &text);
        if (out) *out = text;
        EXPECT_EQ(status, 1) << text;
        return status;
    }
    Shot shot(const std::string& name) { return load_shot(dir, name); }
    std::string log() { return read_file(dir.file("quorle.log")); }
    int parses(const std::string& name) {
        std::string needle = "pml parse '" + name + "'";
        int n = 0;
        for (size_t at = log().find(needle); at != std::string::npos; at = log().find(needle, at + 1)) n++;
        return n;
    }
};

// The pointer parked where nothing is, so no keyboard highlight is drawn.
const char* PARK = "move 630 200\n";

// A click as a person makes it: the pointer arrives, a frame finds the link under
// it, then the button goes down and up.
std::string click_at(int x, int y) {
    std::string at = std::to_string(x) + " " + std::to_string(y);
    return "move " + at + "\nwait 1\nclick " + at + "\n";
}

TEST(ReadingRun, TwoColumnArticleWithTitleAndProgress) {
    // 4 pages: the first frame shows half of the strip.
    Magazine mag({{"index.pml", "<TITLE NAME=Contents>" + lines_with_red(4 * 33 - 1, 34)}});
    mag.run(std::string(PARK) + "wait 2\nshot s.bmp\n");
    Shot s = mag.shot("s.bmp");
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), WHITE)) << "page 0, line 0";
    EXPECT_TRUE(near(s.at(VIEW_X + 300, VIEW_Y + 12 + 2), RED)) << "page 1, line 1";
    EXPECT_EQ(s.at(VIEW_X + 299, VIEW_Y + 2), BACKGROUND);
    EXPECT_TRUE(near(s.at(TITLE_X, TITLE_Y + 2), YELLOW));
    EXPECT_EQ(s.at(TITLE_X + 200, TITLE_Y + 2), BACKGROUND) << "a short title stands at the left";
    EXPECT_EQ(s.at(PAGE_X + 90, PAGE_Y + 2), BAR_FULL);
    EXPECT_EQ(s.at(PAGE_X + 110, PAGE_Y + 2), BAR_EMPTY);
}

TEST(ReadingRun, OneColumnArticle) {
    Magazine mag({{"index.pml", "<NP>" + lines_with_red(100, 34)}});
    mag.run(std::string(PARK) + "wait 2\nshot s.bmp\n");
    Shot s = mag.shot("s.bmp");
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), WHITE));
    EXPECT_EQ(s.at(VIEW_X + 300, VIEW_Y + 12 + 2), BACKGROUND) << "no second column";
    EXPECT_EQ(s.at(PAGE_X + 60, PAGE_Y + 2), BAR_FULL);  // 400 of 1200 pixels: a third
    EXPECT_EQ(s.at(PAGE_X + 75, PAGE_Y + 2), BAR_EMPTY);
}

TEST(ReadingRun, HoverInvertsTheLink) {
    Magazine mag({{"index.pml", "<LINK NAME=a.pml>MMMMMMMM</LINK><B>" + lines(10)}});
    mag.run("move 25 45\nwait 2\nshot s.bmp\n");
    Shot s = mag.shot("s.bmp");
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), LINK ^ 0xFFFFFF));
    EXPECT_TRUE(near(s.at(VIEW_X + 1, VIEW_Y + 11), LINK ^ 0xFFFFFF)) << "the whole rectangle";
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 12 + 2), WHITE)) << "the next line is not";
}

TEST(ReadingRun, StayRegionStaysWhileTheColumnScrolls) {
    ArchiveFiles files = {{"box.bmp", make_bmp_filled(20, 20, 0x00FF00)},
                          {"index.pml", "<PAGE Y=300 STAY=1><IMG NAME=box.bmp><PAGE Y=0>" + lines_with_red(200, 20)}};
    Magazine mag(files);
    mag.run(std::string(PARK) + "wait 2\nshot a.bmp\nkey PageDown\nwait 40\nshot b.bmp\n");
    Shot a = mag.shot("a.bmp"), b = mag.shot("b.bmp");
    EXPECT_EQ(a.at(VIEW_X + 5, VIEW_Y + 305), 0x00FF00u);
    EXPECT_EQ(b.at(VIEW_X + 5, VIEW_Y + 305), 0x00FF00u);
    EXPECT_TRUE(near(a.at(VIEW_X, VIEW_Y + 240 + 2), RED));
    EXPECT_FALSE(near(b.at(VIEW_X, VIEW_Y + 240 + 2), RED)) << "the text moved";
}

// A word wider than the viewport ends the layout: the lines before it are shown,
// and neither it nor anything after it is drawn over them.
TEST(ReadingRun, AWordWiderThanTheViewShowsTheLinesBeforeIt) {
    std::string article = lines(2) + "<COLOR TEXT=#FF0000>words " + std::string(400, 'M') + " after<B>" + lines(3, 2);
    for (int format : {0, 1}) {
        SCOPED_TRACE(format);
        Magazine mag({{"index.pml", article}}, 0, format);
        mag.run(std::string(PARK) + "wait 2\nshot s.bmp\n");
        Shot s = mag.shot("s.bmp");
        EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), WHITE)) << "line 0";
        EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 12 + 2), WHITE)) << "line 1";
        for (int y : {2, 12 + 2, 24 + 2, 36 + 2})
            for (int x : {0, 100, 300, 590}) EXPECT_FALSE(near(s.at(VIEW_X + x, VIEW_Y + y), RED)) << x << ", " << y;
        EXPECT_EQ(s.at(VIEW_X, VIEW_Y + 24 + 2), BACKGROUND) << "nothing after the lines before the word";
    }
}

TEST(ReadingRun, PagingAndLineScrollingInBothLayouts) {
    struct Case {
        int format;
        const char* keys;
        int red_x, red_y;  // where line 40 (red) is drawn afterwards, from the viewport's corner
    } cases[] = {
        {1, "", 300, 7 * 12},               // page 1, line 7
        {1, "key PageDown\n", 0, 7 * 12},  // one column along
        {1, "key Down\n", 0, 7 * 12},      // a line is a column too
        {1, "key PageDown\nwait 40\nkey PageUp\n", 300, 7 * 12},
        {1, "wheel -1\n", 0, 7 * 12},
        {1, "wheel -3\n", 0, 7 * 12},  // one page whatever the notches
        {0, "key PageDown\n", 0, 480 - 384},
        {0, "key PageDown\nwait 40\nkey Down\n", 0, 480 - 384 - 32},
        {0, "keydown Down\nwait 50\nkeyup Down\n", 0, 480 - 32 - 100},
        {0, "wheel -1\n", 0, 480 - 384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        Magazine mag({{"index.pml", lines_with_red(300, 40)}}, 0, c.format);
        mag.run(std::string("wait 1\n") + c.keys + "wait 40\n" + PARK + "wait 1\nshot s.bmp\n");
        Shot s = mag.shot("s.bmp");
        EXPECT_TRUE(near(s.at(VIEW_X + c.red_x, VIEW_Y + c.red_y + 2), RED));
    }
}

TEST(ReadingRun, F1TogglesOnceWhileHeld) {
    Magazine mag({{"index.pml", lines_with_red(300, 40)}});
    mag.run(std::string(PARK) +
            "keydown F1\nwait 2\nkeydown F1\nwait 2\nshot one.bmp\nkeyup F1\nkey F1\nwait 2\nshot two.bmp\n");
    Shot one = mag.shot("one.bmp"), two = mag.shot("two.bmp");
    EXPECT_EQ(one.at(VIEW_X + 300, VIEW_Y + 7 * 12 + 2), BACKGROUND) << "one column";
    EXPECT_TRUE(near(two.at(VIEW_X + 300, VIEW_Y + 7 * 12 + 2), RED)) << "two columns again";
}

ArchiveFiles linked_magazine() {
    // A link on page 1 of a two-column index, a second article with its own link.
    std::string index = lines(40) + "<LINK NAME=a.pml>MMMMMMMM</LINK><B>" + lines(100, 40);
    return {{"index.pml", index},
            {"a.pml", "<COLOR TEXT=#FF0000>article a<B><LINK NAME=missing.pml>MMMM</LINK><B><LINK NAME=pelmo://exit>MMMM</LINK>"}};
}
// The link of the index: page 1, line 7: at the right column first, at the left
// after one column along.
// (The first two columns of a glyph are always ink.)
constexpr int LINK_RIGHT_X = VIEW_X + 300 + 1, LINK_LEFT_X = VIEW_X + 1, LINK_Y = VIEW_Y + 7 * 12 + 4;
// The links of article a: line 1 (missing.pml) and line 2 (pelmo://exit).
constexpr int A_LINK_X = VIEW_X + 1, A_MISSING_Y = VIEW_Y + 12 + 4, A_EXIT_Y = VIEW_Y + 24 + 4;

TEST(ReadingRun, FollowByClickAndComeBackWithEscapeAndTheRightButton) {
    Magazine mag(linked_magazine());
    std::string hover = "move " + std::to_string(LINK_LEFT_X) + " " + std::to_string(LINK_Y) + "\nwait 2\n";
    std::string script = std::string(PARK) + "wheel -1\nwait 40\n" + hover + "shot before.bmp\n";
    script += click_at(LINK_LEFT_X, LINK_Y) + "wait 2\nshot a.bmp\n";
    script += "key Escape\n" + hover + "shot back1.bmp\n";
    script += click_at(LINK_LEFT_X, LINK_Y) + "wait 2\n";
    script += "rclick 630 200\n" + hover + "shot back2.bmp\n";
    mag.run(script);
    Shot before = mag.shot("before.bmp"), a = mag.shot("a.bmp");
    EXPECT_TRUE(near(before.at(LINK_LEFT_X, LINK_Y), LINK ^ 0xFFFFFF)) << "hovered";
    EXPECT_TRUE(near(a.at(VIEW_X, VIEW_Y + 2), RED)) << "article a";
    EXPECT_TRUE(mag.shot("back1.bmp").pixels == before.pixels) << "same page, same link";
    EXPECT_TRUE(mag.shot("back2.bmp").pixels == before.pixels);
    EXPECT_EQ(mag.parses("index.pml"), 3) << "loaded anew each time";
}

TEST(ReadingRun, FollowByKeyboardAndComeBackToTheSameLink) {
    Magazine mag(linked_magazine());
    // Keyboard: the cursor starts on the first link of the view (the right page);
    // Right scrolls one column and keeps it there.
    mag.run("wait 2\nkey Right\nwait 40\nshot before.bmp\nkey Return\nwait 2\nshot a.bmp\nkey Escape\nwait 2\nshot back.bmp\n");
    Shot before = mag.shot("before.bmp");
    EXPECT_TRUE(near(before.at(LINK_LEFT_X, LINK_Y), LINK ^ 0xFFFFFF)) << "the keyboard highlight";
    EXPECT_TRUE(near(mag.shot("a.bmp").at(VIEW_X, VIEW_Y + 2), RED));
    EXPECT_TRUE(mag.shot("back.bmp").pixels == before.pixels);
}

TEST(ReadingRun, AnchorInTheSameDocument) {
    std::string index = "<LINK NAME=index.pml#far>MMMM</LINK><B>" + lines(200) +
                        "<SECTION NAME=#far><COLOR TEXT=#FF0000>far away<B>" + lines(10, 300);
    Magazine mag({{"index.pml", index}}, 0, 0);
    mag.run(click_at(VIEW_X + 1, VIEW_Y + 4) + "wait 2\nmove 630 200\nwait 1\nshot s.bmp\n");
    Shot s = mag.shot("s.bmp");
    // Near the end the clamp holds the view: the section's line is 200 lines down,
    // the view ends 11 lines after it.
    int red_y = 201 * 12 - (212 * 12 - 400);
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + red_y + 2), RED));
    EXPECT_EQ(mag.parses("index.pml"), 1) << "not loaded again";
}

// The link's target lives in the article that opening another one frees: the name
// and the anchor must survive it, by mouse and by keyboard.
TEST(ReadingRun, AnchorInAnotherDocumentByMouseAndByKeyboard) {
    std::string a = lines(200) + "<SECTION NAME=#far><COLOR TEXT=#FF0000>far away<B>" + lines(40, 300);
    Magazine mag({{"index.pml", "<LINK NAME=a.pml#far>MMMM</LINK><B>" + lines(10)}, {"a.pml", a}}, 0, 0);
    std::string out;
    mag.run(click_at(VIEW_X + 1, VIEW_Y + 4) + "wait 2\nmove 630 200\nwait 1\nshot mouse.bmp\nkey Escape\nwait 2\n" +
                "key Home\nwait 2\nkey Return\nwait 2\nshot keys.bmp\n",
            &out);
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    for (const char* name : {"mouse.bmp", "keys.bmp"}) {
        Shot s = mag.shot(name);
        EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), RED)) << name << ": the view starts at the section";
    }
    EXPECT_EQ(mag.parses("a.pml"), 2);
}

// Links naming a folder of the working directory ("." or one an export made) show
// the error page like a missing article, instead of reading the folder for ever.
TEST(ReadingRun, LinkToAFolderShowsTheErrorPage) {
    for (const char* target : {".", "Articles"}) {
        Magazine mag({{"index.pml", std::string("<LINK NAME=") + target + ">MMMM</LINK><B>" + lines(10)}});
        std::filesystem::create_directory(mag.dir.file("Articles"));
        mag.run(click_at(VIEW_X + 1, VIEW_Y + 4) + "wait 2\nmove 630 200\nwait 1\nshot s.bmp\n");
        EXPECT_TRUE(near(mag.shot("s.bmp").at(VIEW_X, VIEW_Y + 2), RED)) << target << ": the error page";
        EXPECT_EQ(mag.parses("error.pml"), 1) << target;
    }
}

// The first page has no link and every later page has one near its top: after F1
// into two columns and PageDown, Return opens the link the cursor moved to.
TEST(ReadingRun, KeyboardCursorPastALinklessFirstPage) {
    std::string index = lines(33);
    for (int page = 1; page < 5; page++) index += lines(1, 100 * page) + "<LINK NAME=a.pml>MMMM</LINK><B>" + lines(31, 100 * page + 1);
    Magazine mag({{"index.pml", index}, {"a.pml", "<COLOR TEXT=#FF0000>article a"}}, 0, 0);
    mag.run("wait 2\nkey F1\nwait 3\nkey PageDown\nwait 40\nkey Return\nwait 3\nshot s.bmp\n");
    EXPECT_TRUE(near(mag.shot("s.bmp").at(VIEW_X, VIEW_Y + 2), RED)) << "article a is open";
    EXPECT_EQ(mag.parses("a.pml"), 1);
}

// Keys the key table does not use are still key messages: releasing Shift ends a
// scroll held with Down (16 ticks later), as releasing any key does.
TEST(ReadingRun, ReleasingAnyKeyEndsAHeldScroll) {
    Magazine mag({{"index.pml", lines_with_red(200, 20)}}, 0, 0);
    mag.run("wait 2\nkeydown Down\nwait 5\nkey Shift\nwait 60\nshot s.bmp\nkeyup Down\n");
    Shot s = mag.shot("s.bmp");
    int red = -1;
    for (int y = VIEW_Y; y < VIEW_Y + VIEW_H && red < 0; y++)
        if (near(s.at(VIEW_X, y), RED)) red = y - VIEW_Y;
    // Line 20 starts 240 pixels down; 2 pixels a tick for about 5 + 16 ticks.
    EXPECT_GE(red, 240 - 60) << "the scroll stopped soon after Shift came up";
    EXPECT_LE(red, 240 - 30);
}

// The side button that browsers use for Back goes back; the other does nothing.
TEST(ReadingRun, SideBackButtonGoesBack) {
    Magazine mag(linked_magazine());
    mag.run(click_at(LINK_RIGHT_X, LINK_Y) + "wait 2\nxclick 630 200\nwait 2\n" + PARK + "wait 1\nshot back.bmp\n" +
            "wait 1\nshot index.bmp\n");
    EXPECT_EQ(mag.parses("index.pml"), 2) << "loaded again after going back";
    EXPECT_TRUE(mag.shot("back.bmp").pixels == mag.shot("index.bmp").pixels);
}

// A link on the first line of a page is counted on the page before by its top: the
// keyboard highlight of it stays inside the viewport, off the panel below.
TEST(ReadingRun, KeyboardHighlightStaysInsideTheViewport) {
    Magazine mag({{"index.pml", lines(33) + "<LINK NAME=a.pml>MMMM</LINK><B>" + lines(40, 100)}});
    mag.run("wait 2\nshot s.bmp\n");
    Shot s = mag.shot("s.bmp");
    EXPECT_EQ(s.at(VIEW_X + 1, VIEW_Y + VIEW_H + 2), BACKGROUND) << "nothing inverted below the viewport";
    EXPECT_EQ(s.at(VIEW_X + 1, VIEW_Y + VIEW_H - 2), BACKGROUND ^ 0xFFFFFF) << "the part inside is highlighted";
}

// Near the right edge the description box moves left far enough to show all of it.
TEST(ReadingRun, DescriptionBoxStaysWholeOnScreen) {
    std::string box = make_bmp(100, 20, [](int x, int) { return x == 99 ? 0x0000FFu : 0x00FF00u; });
    Magazine mag({{"index.pml", "<R><LINK NAME=a.pml DESC=hello>MMMM</LINK></R>"},
                  {"info.pml", "<IMG NAME=box.bmp><PAGE Y=3 START=2>....."},
                  {"box.bmp", box}},
                 0, 0);
    mag.run("move 617 45\nwait 3\nshot s.bmp\n");
    Shot s = mag.shot("s.bmp");
    EXPECT_EQ(s.at(639, 45 + 16 + 5), 0x0000FFu) << "the box's last column is the screen's last";
    EXPECT_EQ(s.at(638, 45 + 16 + 5), 0x00FF00u);
}

TEST(ReadingRun, MissingDocumentShowsTheErrorPageAndExitLinkEnds) {
    Magazine mag(linked_magazine(), 1);
    std::string out;
    mag.run(click_at(LINK_RIGHT_X, LINK_Y) + "wait 2\n" + click_at(A_LINK_X, A_MISSING_Y) +
                "wait 2\nshot error.bmp\nkey Escape\nwait 2\n" + click_at(A_LINK_X, A_EXIT_Y) + "wait 5\nshot never.bmp\n",
            &out);
    Shot s = mag.shot("error.bmp");
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), RED));
    EXPECT_TRUE(read_file(mag.dir.file("never.bmp")).empty()) << "the exit link ended the run first";
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "index.pml\r\na.pml\r\nmissing.pml\r\n");
    EXPECT_NE(mag.log().find("shutting down directdraw"), std::string::npos);
}

TEST(ReadingRun, MenuButtonReturnsToTheFirstDocument) {
    Magazine mag(linked_magazine());
    mag.run(std::string(PARK) + "wait 1\nshot first.bmp\n" + click_at(LINK_RIGHT_X, LINK_Y) + "wait 2\n" +
            click_at(A_LINK_X, A_MISSING_Y) + "wait 2\nclick 565 450\nmove 630 200\nwait 2\nshot menu.bmp\n");
    Shot first = mag.shot("first.bmp"), menu = mag.shot("menu.bmp");
    for (int y = VIEW_Y; y < VIEW_Y + VIEW_H; y += 3) {
        for (int x = VIEW_X; x < VIEW_X + VIEW_W; x += 3) ASSERT_EQ(menu.at(x, y), first.at(x, y)) << x << "," << y;
    }
    EXPECT_EQ(mag.parses("index.pml"), 2);
    EXPECT_EQ(mag.parses("a.pml"), 2) << "every document on the way loaded again";
    EXPECT_EQ(mag.parses("error.pml"), 1);
}

TEST(ReadingRun, HistoryFileAndVisitedColourInTheNextRun) {
    Magazine mag(linked_magazine(), 1);
    mag.run(std::string(PARK) + "wait 1\nshot unread.bmp\n" + click_at(LINK_RIGHT_X, LINK_Y) + "wait 2\n");
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "index.pml\r\na.pml\r\n");
    mag.run(std::string(PARK) + "wait 1\nshot read.bmp\n");
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "index.pml\r\na.pml\r\n") << "nothing new, nothing twice";
    EXPECT_TRUE(near(mag.shot("unread.bmp").at(LINK_RIGHT_X, LINK_Y), LINK));
    EXPECT_TRUE(near(mag.shot("read.bmp").at(LINK_RIGHT_X, LINK_Y), VISITED));
}

// Names the parser would split ('<' opens a tag, blanks end a word) are written so
// that the next run reads them back as they were, and nothing after them is lost.
TEST(ReadingRun, OddHistoryNamesSurviveTheNextRuns) {
    std::string index;
    for (const char* target : {"a<b.pml", "\"two words.pml\"", "x&y;z.pml", "c.pml"})
        index += std::string("<LINK NAME=") + target + ">MMMM</LINK><B>";
    Magazine mag({{"index.pml", index + lines(5)}}, 1);
    std::string script = PARK;
    for (int i = 0; i < 4; i++) script += click_at(VIEW_X + 1, VIEW_Y + 4 + 12 * i) + "wait 2\nrclick 630 200\nwait 2\n";
    mag.run(script);
    const std::string written = "index.pml\r\na&lt;b.pml\r\ntwo&nbsp;words.pml\r\nx&y;z.pml\r\nc.pml\r\n";
    EXPECT_EQ(read_file(mag.dir.file("history.log")), written);
    mag.run(std::string(PARK) + "wait 1\nshot read.bmp\n");
    EXPECT_EQ(read_file(mag.dir.file("history.log")), written) << "read back whole, nothing added twice";
    for (int i = 0; i < 4; i++)
        EXPECT_TRUE(near(mag.shot("read.bmp").at(VIEW_X + 1, VIEW_Y + 4 + 12 * i), VISITED)) << "link " << i;
}

// The reader's history is theirs: an archive entry named history.log neither
// replaces it nor is written over it.
TEST(ReadingRun, HistoryIsNeverTakenFromTheArchive) {
    Magazine mag({{"index.pml", lines(5)}, {"history.log", "planted.pml\r\n"}}, 1);
    write_file(mag.dir.file("history.log"), "mine.pml\r\n");
    mag.run(std::string(PARK) + "wait 1\n");
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "mine.pml\r\nindex.pml\r\n");
}

TEST(ReadingRun, EveryEndingWritesTheHistory) {
    std::string endings[] = {"close\n", "key Q\n", "click 605 450\n", "",
                             click_at(LINK_RIGHT_X, LINK_Y) + "wait 2\n" + click_at(A_LINK_X, A_EXIT_Y) + "wait 5\n"};
    for (const std::string& ending : endings) {
        SCOPED_TRACE(ending);
        Magazine mag(linked_magazine(), 1);
        std::string out;
        mag.run(std::string("wait 2\n") + ending + "wait 3\nshot after.bmp\n", &out);
        std::string history = read_file(mag.dir.file("history.log"));
        EXPECT_EQ(history.rfind("index.pml\r\n", 0), 0u) << history;
        EXPECT_NE(mag.log().find("shutting down directdraw"), std::string::npos);
        if (!ending.empty()) {
            EXPECT_TRUE(read_file(mag.dir.file("after.bmp")).empty()) << "the run ended there";
        }
    }
}

TEST(ReadingRun, SameScriptSameFrames) {
    Magazine mag(linked_magazine());
    std::string script = "wait 3\nkey Right\nwait 10\nshot a1.bmp\nwait 40\nmove 330 130\nwait 1\nshot b1.bmp\n";
    mag.run(script);
    std::string again = script;
    for (size_t at; (at = again.find("1.bmp")) != std::string::npos;) again.replace(at, 5, "2.bmp");
    mag.run(again);
    EXPECT_TRUE(read_file(mag.dir.file("a1.bmp")) == read_file(mag.dir.file("a2.bmp")));
    EXPECT_TRUE(read_file(mag.dir.file("b1.bmp")) == read_file(mag.dir.file("b2.bmp")));
    EXPECT_TRUE(read_file(mag.dir.file("a1.bmp")) != read_file(mag.dir.file("b1.bmp")));
    EXPECT_FALSE(read_file(mag.dir.file("a1.bmp")).empty());
}

}  // namespace
