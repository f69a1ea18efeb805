// Long articles in the real viewer: hundreds of pictures and colours, all drawn and
// all released with the article, and an article of a mebibyte read to its end in
// both layouts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/bmp_file.h"
#include "support/test_magazine.h"

namespace {

using namespace test_skin;

struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
        return pixels[(size_t)y * width + x];
    }
};

Shot load_shot(const TempDir& dir, const std::string& name) {
    Shot shot;
    shot.pixels = read_bmp(read_file(dir.file(name)), &shot.width, &shot.height);
    EXPECT_EQ(shot.width, 640) << name;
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

struct ViewerRun {
    TempDir dir;
    std::string out;
    ViewerRun(const ArchiveFiles& articles, int format, const std::string& script) {
        ArchiveFiles files = test_magazine_files();
        files.insert(files.end(), articles.begin(), articles.end());
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_test_registry(dir.file("registry.reg"), 0, format);
        EXPECT_EQ(run_viewer_script(dir, script, &out), 1) << out.substr(0, 2000);
    }
    Shot shot(const std::string& name) const { return load_shot(dir, name); }
    std::string log() const { return read_file(dir.file("quorle.log")); }
};

const char* PARK = "move 630 200\n";

// More pictures than the 256 sprites an article's list starts with: 300 of 10 x 10,
// each its own colour, 60 to a line of the 600-pixel column.
constexpr int PICTURES = 300;
uint32_t picture_colour(int i) { return 0x800000u + (uint32_t)i * 0x103u; }

TEST(LongArticleRun, EveryPictureIsDrawnAndReleasedWithTheArticle) {
    ArchiveFiles files;
    std::string article = "<NP>";
    for (int i = 0; i < PICTURES; i++) {
        std::string name = "p" + std::to_string(i) + ".bmp";
        files.push_back({name, make_bmp_filled(10, 10, picture_colour(i))});
        article += "<IMG NAME=" + name + " S=0>";
    }
    files.push_back({"index.pml", article});
    ViewerRun run(files, 1, std::string(PARK) + "wait 2\nshot s.bmp\n");
    Shot s = run.shot("s.bmp");
    for (int i = 0; i < PICTURES; i++) {
        int x = VIEW_X + (i % 60) * 10 + 5, y = VIEW_Y + (i / 60) * 10 + 5;
        EXPECT_EQ(s.at(x, y), picture_colour(i)) << "picture " << i;
    }
    // The article releases its pictures when it is closed, before the display goes
    // (which would delete whatever the article left behind).
    std::string log = run.log();
    size_t display_gone = log.find("shutting down directdraw");
    ASSERT_NE(display_gone, std::string::npos);
    for (int i = 0; i < PICTURES; i++) {
        size_t at = log.find("] deleting bitmap 'p" + std::to_string(i) + ".bmp'\n");
        EXPECT_LT(at, display_gone) << "picture " << i;
    }
    EXPECT_NE(run.out.find("\xFE Memory not freed = 0 kb\n"), std::string::npos);
}

// More faces than the article's list starts with: 299 colours far down the column,
// then, at the top, a red word and a green one.
TEST(LongArticleRun, ColourChangesPastTheFirstFacesTakeEffect) {
    std::string article = "<NP><PAGE Y=1000>";
    char tag[32];
    for (int i = 0; i < 299; i++) {
        std::snprintf(tag, sizeof tag, "<COLOR TEXT=#%06X>w ", 0x200000 + i);
        article += tag;
    }
    article += "<PAGE Y=0><COLOR TEXT=#FF0000>marked <COLOR TEXT=#00FF00>green";
    ViewerRun run({{"index.pml", article}}, 1, std::string(PARK) + "wait 2\nshot s.bmp\n");
    Shot s = run.shot("s.bmp");
    EXPECT_TRUE(near(s.at(VIEW_X, VIEW_Y + 2), 0xFF0000)) << "the 301st face";
    int green = 0;
    for (int x = VIEW_X; x < VIEW_X + 200; x++) green += near(s.at(x, VIEW_Y + 2), 0x00FF00) ? 1 : 0;
    EXPECT_GT(green, 0) << "the 302nd face";
}

// An article of a mebibyte: tens of thousands of lines of 12 pixels, thousands of
// pages, its last line red. End shows that line: at the bottom of the column, or on
// the right page of the last spread (33 lines to a page).
TEST(LongArticleRun, EndShowsTheLastLineOfAMebibyteArticle) {
    std::string article;
    int lines = 0;
    while (article.size() < (1u << 20)) article += "line " + std::to_string(lines++) + "<B>\n";
    article += "<COLOR TEXT=#FF0000>marked";
    struct Case {
        int format;
        int x, y;  // the last line's place in the viewport
    } cases[] = {
        {0, 0, 400 - 12},
        {1, 300, (lines % 33) * 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format ? "two columns" : "one column");
        std::string script = std::string(PARK) + "wait 2\nkey End\nwait 40\nshot s.bmp\n";
        ViewerRun run({{"index.pml", article}}, c.format, script);
        Shot s = run.shot("s.bmp");
        EXPECT_TRUE(near(s.at(VIEW_X + c.x + 1, VIEW_Y + c.y + 2), 0xFF0000));
        if (c.y >= 12) {
            EXPECT_TRUE(near(s.at(VIEW_X + c.x + 1, VIEW_Y + c.y - 12 + 2), 0xFFFFFF)) << "the line before";
        }
    }
}

}  // namespace
