// Scripted runs with covers and the page turn switched on: the start cover, the
// closing cover ending the run normally, Q refused during the start, a missing end
// cover, a page turn on the screen, and scrolling behind the start cover.
#include <gtest/gtest.h>

#include <string>

#include "pictures/picture_files.h"
#include "support/bmp_file.h"
#include "support/fixtures.h"
#include "support/test_magazine.h"

namespace {

using namespace test_skin;

constexpr uint32_t START = 0x808080, END = 0xC0C0C0;

// The test magazine with covers named in its skin, a black plasma and two articles.
ArchiveFiles magazine_with_covers(const char* end_cover = "c2.jpg") {
    ArchiveFiles files = test_magazine_files();
    for (auto& file : files) {
        if (file.first == "panel.sdl")
            file.second += std::string("<STARTCOVER FILE=c1.jpg>\n<ENDCOVER FILE=") + end_cover + ">\n";
    }
    auto solid = [](uint32_t colour) { return [colour](int, int) { return colour; }; };
    files.push_back({"plazma.jpg", make_jpeg(640, 480, solid(0))});
    files.push_back({"c1.jpg", make_jpeg(640, 480, solid(START))});
    files.push_back({"c2.jpg", make_jpeg(640, 480, solid(END))});
    files.push_back({"index.pml", "<LINK NAME=a.pml>MMMMMMMM</LINK> start"});
    files.push_back({"a.pml", "a text"});
    return files;
}

void write_registry_with(const TempDir& dir, int covers, int pagefx) {
    write_registry(dir.file("registry.reg"),
                   {{"panel", "0"}, {"format", "1"}, {"music", "0"}, {"mode", "0"}, {"cursor", "0"},
                    {"sleep", "2000"}, {"pagefx", std::to_string(pagefx)}, {"covers", std::to_string(covers)},
                    {"history", "1"}, {"bta", "1"}, {"btc", "2"}, {"btb", "0"}});
}

// The pixel of a screenshot, or 0xFFFFFFFF when there is no such file.
uint32_t shot_pixel(const TempDir& dir, const std::string& name, int x, int y) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = read_bmp(read_file(dir.file(name)), &w, &h);
    if (pixels.empty() || x >= w || y >= h) return 0xFFFFFFFFu;
    return pixels[(size_t)y * w + x];
}

int near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16}) {
        int d = (int)(a >> shift & 0xFF) - (int)(b >> shift & 0xFF);
        if (d > 2 || d < -2) return 0;
    }
    return 1;
}

TEST(CoversRun, ClosingCoverEndsTheRunNormally) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_covers()));
    write_registry_with(dir, 1, 1);
    // 514 frames of start sequence; Q then and again during it; the closing takes 513.
    std::string script =
        "wait 200\nshot start.bmp\nkey Q\nwait 400\nshot reading.bmp\n"
        "key Q\nwait 300\nshot closing.bmp\nkey Q\nwait 250\nshot late.bmp\n";
    EXPECT_EQ(run_viewer_script(dir, script), 1);
    EXPECT_TRUE(near(shot_pixel(dir, "start.bmp", 10, 10), START));
    EXPECT_EQ(shot_pixel(dir, "reading.bmp", 10, 10), BACKGROUND) << "Q during the start cover did nothing";
    EXPECT_TRUE(near(shot_pixel(dir, "closing.bmp", 10, 10), END));
    EXPECT_EQ(shot_pixel(dir, "late.bmp", 10, 10), 0xFFFFFFFFu) << "the run ended before the last shot";
    EXPECT_EQ(read_file(dir.file("history.log")), "index.pml\r\n");
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find("loading bitmap 'plazma.jpg' 640x480"), std::string::npos) << log;
    EXPECT_NE(log.find("loading bitmap 'c1.jpg' 640x480"), std::string::npos) << log;
    EXPECT_NE(log.find("] shutting down directdraw\n"), std::string::npos);
}

TEST(CoversRun, MissingEndCoverEndsAtOnce) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_covers("gone.jpg")));
    write_registry_with(dir, 1, 0);
    std::string script = "wait 520\nkey Q\nwait 3\nshot late.bmp\n";
    EXPECT_EQ(run_viewer_script(dir, script), 1);
    EXPECT_EQ(shot_pixel(dir, "late.bmp", 10, 10), 0xFFFFFFFFu);
    EXPECT_EQ(read_file(dir.file("history.log")), "index.pml\r\n");
}

TEST(CoversRun, CoversOffNeverLoadThePictures) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_covers()));
    write_registry_with(dir, 0, 0);
    EXPECT_EQ(run_viewer_script(dir, "wait 2\nkey Q\nwait 2\nshot late.bmp\n"), 1);
    EXPECT_EQ(shot_pixel(dir, "late.bmp", 10, 10), 0xFFFFFFFFu);
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_EQ(log.find("plazma.jpg"), std::string::npos);
    EXPECT_EQ(log.find("c2.jpg"), std::string::npos);
}

TEST(CoversRun, PageTurnOnTheScreen) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_covers()));
    write_registry_with(dir, 0, 1);
    // The start document turns in over 32 frames; then the link is clicked and the
    // turn to a.pml is caught half way (level 128: each view 300 columns wide).
    std::string script = "wait 40\nshot index.bmp\nclick 24 44\nwait 16\nshot half.bmp\nwait 20\nshot a.bmp\n";
    EXPECT_EQ(run_viewer_script(dir, script), 1);
    int w = 0, h = 0;
    std::vector<uint32_t> index = read_bmp(read_file(dir.file("index.bmp")), &w, &h);
    std::vector<uint32_t> half = read_bmp(read_file(dir.file("half.bmp")), &w, &h);
    ASSERT_FALSE(index.empty());
    ASSERT_FALSE(half.empty());
    // The link's text, 8 glyph blocks at the top left of the old view, is squeezed to
    // half its width at the left edge.
    int row = VIEW_Y + 6, index_ink = 0, half_ink = 0, half_right_ink = 0;
    for (int x = VIEW_X; x < VIEW_X + VIEW_W; x++) {
        index_ink += index[(size_t)row * w + x] != BACKGROUND;
        if (x < VIEW_X + VIEW_W / 2) half_ink += half[(size_t)row * w + x] != BACKGROUND;
        else half_right_ink += half[(size_t)row * w + x] != BACKGROUND;
    }
    EXPECT_GT(index_ink, 10);
    EXPECT_GT(half_ink * 10, index_ink * 4) << "the old view at about half its width on the left";
    EXPECT_LT(half_ink * 10, index_ink * 6);
    EXPECT_GT(half_right_ink, 0) << "the new view grows on the right";
}

TEST(CoversRun, ScrollingBehindTheStartCoverEndsAtThePage) {
    // While the start cover shows, input still moves the article under it, and nothing
    // presents the page to hold the view inside it: a drag leaves two columns 300
    // pixels past the last spread, and End or a wheel then scroll from there. After the
    // cover, the view stands at the article's only spread with its link at the top left.
    struct Case {
        const char* what;
        const char* input;
    } cases[] = {
        {"End after a drag past the end", "press 400 200\nmove 100 200\nrelease 100 200\nkey End\n"},
        {"End held after a drag", "press 400 200\nmove 100 200\nrelease 100 200\nkeydown End\nwait 30\nkeyup End\n"},
        {"wheel after a drag", "press 400 200\nmove 100 200\nrelease 100 200\nwheel -3\nwait 40\nwheel 2\n"},
        {"Home and End after a drag the other way", "press 100 200\nmove 500 200\nrelease 500 200\nkey Home\nwait 20\nkey End\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_covers()));
        write_registry_with(dir, 1, 0);
        std::string script = std::string("wait 10\n") + c.input + "wait 700\nshot page.bmp\n";
        std::string out;
        EXPECT_EQ(run_viewer_script(dir, script, &out), 1) << c.what;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << c.what << "\n" << out;
        int w = 0, h = 0;
        std::vector<uint32_t> page = read_bmp(read_file(dir.file("page.bmp")), &w, &h);
        ASSERT_FALSE(page.empty()) << c.what;
        int ink = 0;
        for (int x = VIEW_X; x < VIEW_X + 100; x++) ink += page[(size_t)(VIEW_Y + 6) * w + x] != BACKGROUND;
        EXPECT_GT(ink, 10) << c.what << ": the link at the top left after the cover";
    }
}

}  // namespace
