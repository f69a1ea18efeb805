// What ends the viewer, lint calls an error: each article or skin of the table takes
// the real viewer's fatal path at start-up (status 0, the fatal line in the log, no
// sanitizer report), and lint, run on the same archive, exits 1 with an error at the
// place that causes it, saying that the viewer ends; --json stays one JSON document
// and the plain output keeps one line per finding.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "lint/lint_fixture.h"
#include "pictures/picture_files.h"
#include "support/bmp_file.h"
#include "support/test_magazine.h"

namespace {

struct Case {
    const char* name;
    ArchiveFiles files;      // put in place of the clean magazine's, or added
    Expected error;          // the error lint must report (its message includes `says`)
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A font picture of two glyphs far apart: the piece that holds the second one would be
// wider than a surface can be.
std::string sparse_font() {
    return make_bmp(20000, 2, [](int x, int) { return x < 3 || (x >= 19990 && x < 19993) ? 0xFFFFFFu : 0u; });
}

const char* const k_article_ends = "the viewer ends when it opens this article";
const char* const k_start_ends = "the viewer ends at start";

std::string with_viewport(const std::string& place) {
    std::string skin;
    for (const auto& [name, bytes] : lint_clean_magazine())
        if (name == "panel.sdl") skin = bytes;
    size_t at = skin.find("<EMPTY NAME=viewport");
    return skin.replace(at, skin.find('>', at) + 1 - at, "<EMPTY NAME=viewport " + place + ">");
}

std::string test_skin_with(const std::string& line) {
    for (const auto& [name, bytes] : lint_clean_magazine())
        if (name == "panel.sdl") return bytes + line;
    return "";
}

std::vector<Case> cases() {
    return {
        {"UnclosedImgAtTheEnd", {{"index.pml", "words\n<IMG NAME=missing.bmp"}},
         {"index.pml", 2, 1, "error", "picture 'missing.bmp' is not in the magazine"}},
        {"UnclosedFontAtTheEnd", {{"index.pml", "words <FONT NAME=missing.bmp"}},
         {"index.pml", 1, 7, "error", "font 'missing.bmp' is not in the magazine"}},
        {"UnclosedAnimAtTheEnd", {{"index.pml", "<ANIM NAME=box.bmp,missing.bmp"}},
         {"index.pml", 1, 1, "error", "ANIM frame 'missing.bmp' is not in the magazine"}},
        {"NameEndedByByteFF", {{"index.pml", std::string("x <IMG NAME=gone\xFF.bmp>")}},
         {"index.pml", 1, 3, "error", "picture 'gone' is not in the magazine"}},
        {"MissingFont", {{"index.pml", "<FONT NAME=gone.bmp>x"}},
         {"index.pml", 1, 1, "error", "font 'gone.bmp' is not in the magazine"}},
        {"FontWithoutGlyphs", {{"index.pml", "x <FONT NAME=f.bmp>y"}, {"f.bmp", make_bmp_filled(30, 12, 0x020202)}},
         {"index.pml", 1, 3, "error", "font 'f.bmp' has no glyphs"}},
        {"FontTooWideToCut", {{"index.pml", "x <FONT NAME=f.bmp>y"}, {"f.bmp", sparse_font()}},
         {"index.pml", 1, 3, "error", "font 'f.bmp' is 20000 x 2 pixels; a piece of it would be wider than 16384"}},
        {"UndecodablePicture", {{"index.pml", "<IMG NAME=p.jpg>"}, {"p.jpg", "not a JPEG"}},
         {"index.pml", 1, 1, "error", "picture 'p.jpg' cannot be read: a JPEG the decoder rejects"}},
        {"PictureWiderThanASurface", {{"index.pml", "<IMG NAME=w.bmp>"}, {"w.bmp", make_bmp_filled(20000, 1, 0x808080)}},
         {"index.pml", 1, 1, "error", "picture 'w.bmp' is 20000 x 1 pixels; a picture may be at most 16384"}},
        {"UnclosedBitmapInTheSkin", {{"panel.sdl", test_skin_with("<BITMAP FILE=gone.bmp NAME=x")}},
         {"panel.sdl", 9, 1, "error", "picture 'gone.bmp' is not in the magazine"}},
        {"ButtonOfOneRow", {{"panel.sdl", test_skin_with("<BUTTON FILE=thin.bmp NAME=b X=0 Y=470>\n")},
                            {"thin.bmp", make_bmp_filled(10, 1, 0x808080)}},
         {"panel.sdl", 9, 1, "error", "picture 'thin.bmp' is 10 x 1 pixels; a button's six frames"}},
        {"EmptyCursorFrame", {{"panel.sdl", test_skin_with("<CURSORHIDE FILE=,cur.bmp>\n")}},
         {"panel.sdl", 9, 1, "error", "CURSORHIDE frame '' is empty"}},
        {"MissingTitleFont", {{"panel.sdl", test_skin_with("<TITLEFONT NAME=gone.bmp>\n")}},
         {"panel.sdl", 9, 1, "error", "title font 'gone.bmp' is not in the magazine; the viewer ends when it draws a title"}},
        {"ViewportPastThe32BitEdge", {{"panel.sdl", with_viewport("X=2147483647 Y=40 W=2147483647 H=400")}},
         {"panel.sdl", 2, 1, "error", "the viewport is 2147483647 x 400 pixels; each side may be 0 to 4096"}},
        {"NegativeViewport", {{"panel.sdl", with_viewport("X=20 Y=40 W=-600 H=400")}},
         {"panel.sdl", 2, 1, "error", "the viewport is -600 x 400 pixels"}},
        {"EnormousViewport", {{"panel.sdl", with_viewport("X=20 Y=40 W=100000 H=400")}},
         {"panel.sdl", 2, 1, "error", "the viewport is 100000 x 400 pixels"}},
        {"ViewportFarOffTheScreen", {{"panel.sdl", with_viewport("X=-2000000000 Y=40 W=600 H=400")}},
         {"panel.sdl", 2, 1, "error", "the viewport at -2000000000, 40 reaches beyond 16384 pixels"}},
    };
}

class LintAgreement : public ::testing::TestWithParam<Case> {};

TEST_P(LintAgreement, WhatEndsTheViewerIsALintError) {
    const Case& c = GetParam();
    ArchiveFiles files = with_files(lint_clean_magazine(), c.files);
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));

    std::string out;
    write_test_registry(dir.file("registry.reg"));
    EXPECT_EQ(run_viewer_script(dir, "wait 3\n", &out), 0) << "the viewer takes the fatal path\n" << out;
    EXPECT_NE(read_file(dir.file("quorle.log")).find("] ERROR: "), std::string::npos);
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;

    LintRun run = run_lint(dir, {"quorle.res", "--json"});
    ASSERT_TRUE(run.parsed) << run.out;
    EXPECT_EQ(run.status, 1);
    int found = 0;
    for (const Finding& f : run.findings) {
        found |= f.file == c.error.file && f.line == c.error.line && f.column == c.error.column &&
                 f.severity == "error" && f.message.find(c.error.says) != std::string::npos &&
                 (f.message.find(k_article_ends) != std::string::npos ||
                  f.message.find(k_start_ends) != std::string::npos ||
                  f.message.find("when it draws a title") != std::string::npos);
    }
    EXPECT_TRUE(found) << compare_findings(run.findings, {c.error});

    LintRun plain = run_lint(dir, {"quorle.res"});
    EXPECT_EQ(plain.status, 1);
    size_t lines = 0;
    for (char ch : plain.out) lines += ch == '\n';
    EXPECT_EQ(lines, run.findings.size()) << plain.out;
}

INSTANTIATE_TEST_SUITE_P(Cases, LintAgreement, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The other way: a magazine the viewer opens and draws has no error that claims the
// viewer ends, and what the viewer shows a picture of needs no file.
TEST(LintAgreement, WhatTheViewerDrawsIsNoError) {
    ArchiveFiles files = with_files(lint_clean_magazine(),
                                    {{"index.pml", "<TITLE NAME=T><IMG NAME=page>&nbsp;words "
                                                   "<FONT NAME=dosfont.bmp>grid <LINK NAME=help.pml>help</LINK>"}});
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    write_test_registry(dir.file("registry.reg"));
    ASSERT_EQ(run_viewer_script(dir, "wait 3\n", &out), 1) << out;
    LintRun run = run_lint(dir, {"quorle.res", "--json"});
    ASSERT_TRUE(run.parsed) << run.out;
    for (const Finding& f : run.findings) EXPECT_NE(f.severity, "error") << f.file << ":" << f.line << ": " << f.message;
}

// A file name with a line feed stays on one line, escaped as `list` writes it.
TEST(LintAgreement, PlainOutputEscapesFileNames) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("mag.res"), with_files(lint_clean_magazine(), {{"a\nb.pml", "<IMG NAME=gone.bmp>"}})));
    LintRun run = run_lint(dir, {"mag.res"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("a\\nb.pml:1:1: error: picture 'gone.bmp' is not in the magazine"), std::string::npos)
        << run.out;
}

}  // namespace
