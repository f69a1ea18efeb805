// Skin findings: pictures, fonts, covers and modules a skin names, elements outside
// the screen, buttons over the viewport, and elements and values the loader ignores.
// Each case adds a line (line 9) to the test skin, as panel1.sdl.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"
#include "support/bmp_file.h"
#include "support/tiny_modules.h"
#include "support/tiny_xm.h"

namespace {

// One parameterised case; the skin under test is the clean magazine's panel.sdl with line added,
// written as panel1.sdl, and more adds files to the magazine.
struct Case {
    const char* name;
    std::string line;  // appended to the skin; or, with `whole`, the skin itself
    std::vector<Expected> expected;
    ArchiveFiles more = {};
    // With whole set, line is the entire skin, as for NoViewport and NoTitle, whose findings stand
    // at 1:1.
    bool whole = false;
};

// Failure messages print the case by its name only.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The clean magazine's panel.sdl, or "" when it holds none; each case builds on its text.
std::string test_skin() {
    for (const auto& [name, bytes] : lint_clean_magazine()) {
        if (name == "panel.sdl") return bytes;
    }
    return "";
}

std::string skin_without(const std::string& element) {
    std::string skin = test_skin();
    size_t at = skin.find(element);
    // Erases from the match up to and including the next line end, so an element that begins its
    // line takes that whole line out.
    return skin.erase(at, skin.find('\n', at) + 1 - at);
}

std::vector<Case> cases() {
    // Every finding is reported against panel1.sdl, the name the test writes the skin under.
    const char* s = "panel1.sdl";
    // Worked places and sizes: exit.bmp is 30 x 20, so X=630 reaches 660, past the 640 width;
    // Y=445 clears the viewport, which ends at 40 + 400 = 440. Columns count bytes of the line:
    // COLOR sits at 31 after the 30 bytes of "<EMPTY NAME=x X=1 Y=1 W=1 H=1 ", X=ten at 15, and
    // 'words' at 6 after "some ".
    return {
        {"MissingPicture", "<BITMAP FILE=gone.bmp NAME=x>",
         {{s, 9, 1, "error", "picture 'gone.bmp' is not in the magazine; the viewer ends at start"}}},
        {"UnreadablePicture", "<BUTTON FILE=p.jpg NAME=b X=0 Y=0>",
         {{s, 9, 1, "error", "picture 'p.jpg' cannot be read: a JPEG the decoder rejects"}}, {{"p.jpg", "not a JPEG"}}},
        {"BitmapWithoutFile", "<BITMAP NAME=x>", {{s, 9, 1, "error", "BITMAP without FILE: the viewer ends at start"}}},
        {"BitmapOfAList", "<BITMAP FILE=tlo0.bmp,cur.bmp NAME=x>", {{s, 9, 1, "warning", "BITMAP FILE with a comma makes no picture"}}},
        {"OutsideTheScreen", "<EMPTY NAME=x X=600 Y=0 W=100 H=10>",
         {{s, 9, 1, "warning", "EMPTY 'x' at 600, 0, 100 x 10 pixels, lies outside the 640 x 480 screen"}}},
        {"ButtonOutsideTheScreen", "<BUTTON FILE=exit.bmp NAME=b X=630 Y=470>",
         {{s, 9, 1, "warning", "BUTTON 'b' at 630, 470, 30 x 20 pixels, lies outside the 640 x 480 screen"}}},
        {"ButtonOverTheViewport", "<BUTTON FILE=exit.bmp NAME=b X=100 Y=100>",
         {{s, 9, 1, "warning", "button at 100, 100, 30 x 20 pixels, overlaps the viewport (20, 40, 600 x 400): it covers the text"}}},
        {"ButtonBelowTheViewport", "<BUTTON FILE=exit.bmp NAME=b X=0 Y=445>", {}},
        {"MissingModule", "<BUTTON FILE=none NAME=music01 MUSIC=song.xm>",
         {{s, 9, 1, "error", "module 'song.xm' is not in the magazine: it plays nothing"}}},
        {"Module", "<BUTTON FILE=none NAME=music01 MUSIC=song.xm>", {}, {{"song.xm", tiny_xm()}}},
        {"ModuleThePlayerCannotOpen", "<BUTTON FILE=none NAME=music01 MUSIC=song.s3m>",
         {{s, 9, 1, "error", "module 'song.s3m' cannot be opened as a module"}}, {{"song.s3m", "SCRM, no module"}}},
        {"StartMusicByItsEnding", "<STARTMUSIC FILE=song.mod>", {}, {{"song.mod", tiny_mod()}}},
        {"MissingStartMusic", "<STARTMUSIC FILE=gone.xm>", {{s, 9, 1, "error", "start music 'gone.xm' is not in the magazine"}}},
        {"MissingCover", "<STARTCOVER FILE=gone.jpg>",
         {{s, 9, 1, "error", "cover 'gone.jpg' is not in the magazine: the opening cover is not shown"}}},
        {"ClosingCoverReadByItsBytes", "<ENDCOVER FILE=tlo0.bmp>", {}},
        {"Covers", "<STARTCOVER FILE=tlo0.bmp><ENDCOVER FILE=plazma.jpg>", {}},
        {"MissingTitleFont", "<TITLEFONT NAME=gone.bmp>",
         {{s, 9, 1, "error", "title font 'gone.bmp' is not in the magazine; the viewer ends when it draws a title"}}},
        {"TitleFontOfOtherGlyphs", "<TITLEFONT NAME=t.bmp>",
         {{s, 9, 1, "warning", "title font 't.bmp' has 214 glyphs where the viewer expects 106 (or 215 with every printable character)"}},
         {{"t.bmp", make_bmp(214 * 3, 12, [](int x, int) { return x % 3 < 2 ? 0xFFFFFFu : 0u; })}}},
        {"TitleFontWithEveryCharacter", "<TITLEFONT NAME=t.bmp>", {},
         {{"t.bmp", make_bmp(215 * 3, 12, [](int x, int) { return x % 3 < 2 ? 0xFFFFFFu : 0u; })}}},
        {"MissingCursorFrame", "<CURSORHIDE FILE=cur.bmp,gone.bmp>",
         {{s, 9, 1, "error", "CURSORHIDE frame 'gone.bmp' is not in the magazine; the viewer ends at start"}}},
        {"UnknownElement", "<WINDOW X=1>", {{s, 9, 1, "warning", "unknown skin element <WINDOW> is ignored"}}},
        {"ClosingElement", "</BITMAP>", {{s, 9, 1, "warning", "unknown skin element </BITMAP> is ignored"}}},
        {"UnknownAttribute", "<EMPTY NAME=x X=1 Y=1 W=1 H=1 COLOR=red>",
         {{s, 9, 31, "warning", "<EMPTY> takes no attribute 'COLOR'; it is ignored"}}},
        {"NotANumber", "<EMPTY NAME=x X=ten Y=1 W=1 H=1>", {{s, 9, 15, "warning", "X=ten is not a number; it reads as 0"}}},
        {"ColourNotHexadecimal", "<TITLECOLOR NAME=yellow>",
         {{s, 9, 13, "warning", "colour 'yellow' is not written #RRGGBB"}}},
        {"TextOutsideTags", "some words", {{s, 9, 1, "warning", "text 'some' outside a tag is ignored"},
                                             {s, 9, 6, "warning", "text 'words' outside a tag is ignored"}}},
        {"NoViewport", skin_without("<EMPTY NAME=viewport"),
         {{s, 1, 1, "error", "no EMPTY NAME=viewport: the viewer has nowhere to show the articles"}}, {}, true},
        {"NoTitle", skin_without("<EMPTY NAME=title"), {{s, 1, 1, "warning", "no EMPTY NAME=title: article titles are not shown"}}, {}, true},
    };
}

// A value-parameterised suite with no setup of its own; each case carries all it needs.
class LintSkin : public ::testing::TestWithParam<Case> {};

TEST_P(LintSkin, FindsItAtItsPlace) {
    const Case& c = GetParam();
    // The added line gets its own line end, so the element closes its line like the lines before
    // it.
    std::string skin = c.whole ? c.line : test_skin() + c.line + "\n";
    // panel1.sdl is put into the clean magazine with the built skin, then the case's extra files
    // go in.
    LintRun run = lint_files(with_files(with_files(lint_clean_magazine(), {{"panel1.sdl", skin}}), c.more));
    ASSERT_TRUE(run.parsed) << run.out;
    // Unlike the picture cases, no sentence is demanded of each error here; only the expected
    // findings are compared.
    EXPECT_EQ(compare_findings(run.findings, c.expected), "");
}

// Test names come from Case::name, so each must be unique and use only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LintSkin, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
