// Layout findings, from the viewer's own layout at the skins' viewports (600 x 400
// here, half 300; 'a' is 4 pixels wide, 'x' 3, a blank 5): why an article falls back
// to one column, where even one column stops, regions placed from places measured
// at half width, and descriptions wider than info.pml's box.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"
#include "support/bmp_file.h"

namespace {

// One row of the table: the test's name, the whole text of a.pml, the findings expected in order,
// and files that join the clean magazine or replace its own (none by default).
struct Case {
    const char* name;
    std::string text;  // a.pml
    // Compared in order and in count; each message only has to contain the expected part, not
    // equal it.
    std::vector<Expected> expected;
    // Applied after a.pml through with_files, so a file named here replaces the magazine's copy,
    // as panel1.sdl does in the skin cases.
    ArchiveFiles more = {};
};

// gtest finds this PrintTo by argument-dependent lookup and prints a failing case by its name
// instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Joins n copies of s; zero or a negative n gives an empty string. repeat("a", 80) is an 80-letter
// word, 320 pixels at 4 pixels per 'a'.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; i++) out += s;
    return out;
}

// The test skin with another viewport width.
ArchiveFiles second_skin_of_width(int width) {
    // Takes the bytes of panel.sdl from the clean magazine; the last entry of that name wins, and
    // none leaves the skin empty.
    std::string skin;
    for (const auto& [name, bytes] : lint_clean_magazine()) {
        if (name == "panel.sdl") skin = bytes;
    }
    // The skin must hold the text 'W=600 H=400'. replace then swaps only its first 5 bytes,
    // 'W=600', for 'W=' and the new width, so H=400 stays: for 500 it reads 'W=500 H=400'.
    size_t at = skin.find("W=600 H=400");
    skin.replace(at, 5, "W=" + std::to_string(width));
    // As panel1.sdl it replaces the byte copy that lint_clean_magazine adds, so panel.sdl keeps
    // 600 and only the second skin narrows; findings that differ by skin then end in '(with
    // panel.sdl)' or '(with panel1.sdl)'.
    return {{"panel1.sdl", skin}};
}

// A paragraph that wraps into more lines at half width than at full width.
const std::string k_paragraph = repeat("xxxx ", 100) + "\n";

// Every warning that announces one column must carry this whole advice; the test checks each
// warning whose message contains 'one column;'.
const char* const k_one_column = "the article is shown in one column; write NP if that is meant";

// Cases with NP show that NP silences the one-column warnings, but not a word or picture wider
// than the whole 600-pixel column, which stays an error.
std::vector<Case> cases() {
    // At 4 pixels per 'a': 80 letters make 320, over half of 600 (300) and of 500 (250); 65 make
    // 260, over 250 only, so only panel1.sdl speaks; 160 make 640, 645 with the 5-pixel blank.
    // Sixty description letters make 240 against the box's 190; 47 make 188 and fit. Columns count
    // bytes from 1, so after 'Some text ' the word is at 11, after 'x ' at 3. In the region cases,
    // k_paragraph is the paragraph's line, so the PAGE with Y=#t is the sixth line, or the fourth
    // without the two PAGE lines before it.
    return {
        {"WordWiderThanHalfTheViewport", "Some text " + repeat("a", 80),
         {{"a.pml", 1, 11, "warning", "is 320 pixels wide, more than half of the 600-pixel viewport: the article is shown in one column; write NP if that is meant"}}},
        {"WideWordWithNP", "<NP>Some text " + repeat("a", 80), {}},
        {"WordWiderThanTheViewport", "x " + repeat("a", 160) + " y",
         {{"a.pml", 1, 3, "warning", "is 640 pixels wide, more than half"},
          {"a.pml", 1, 3, "error", "and the blank after it are 645 pixels wide in font1.bmp, wider than the 600-pixel column even in one column: the article ends here, nothing after it is shown"}}},
        {"WordWiderThanTheViewportWithNP", "<NP>x " + repeat("a", 160),
         {{"a.pml", 1, 7, "error", "is 640 pixels wide in font1.bmp, wider than the 600-pixel column even in one column"}}},
        {"FixedRegion", "text\n<PAGE STAY=1>fixed",
         {{"a.pml", 2, 1, "warning", "PAGE STAY=1 makes a fixed region, which is never paged: the article is shown in one column"}}},
        {"FixedRegionWithNP", "<NP>text\n<PAGE STAY=1>fixed", {}},
        {"LeaderWithoutRoom", "Chapter <DOTS>" + repeat("xxxx ", 29) + "xxxx</DOTS>",
         {{"a.pml", 1, 9, "warning", "the dotted leader has no room: the text after DOTS and the words before it fill the 300-pixel column: the article is shown in one column"}}},
        {"Leader", "Chapter <DOTS>xxxx</DOTS>", {}},
        {"PictureWiderThanHalfTheViewport", "<IMG NAME=wide.bmp>",
         {{"a.pml", 1, 1, "warning", "picture 'wide.bmp' is 320 pixels wide, more than half of the 600-pixel viewport; quorle-tool picture "
                                     "wide.bmp -o wide-fit.bmp --width 296 makes a copy that fits two columns"}},
         {{"wide.bmp", make_bmp_filled(320, 10, 0x808080)}}},
        {"PictureWiderThanAColumnWithItsGap", "<IMG NAME=p.bmp S=4>",
         {{"a.pml", 1, 1, "warning", "picture 'p.bmp' is 302 pixels wide with its gap, wider than the 300-pixel column: "
                                     "at most 292 pixels fit here, 524 one column and 260 two columns of both sample "
                                     "skins; quorle-tool picture p.bmp -o p-fit.bmp --width 292 (or --fit one|two) makes "
                                     "a copy that fits"}},
         {{"p.bmp", make_bmp_filled(298, 10, 0x808080)}}},
        // After a word the picture stands on the next line, which keeps the gap at its right.
        {"PictureWiderThanTheViewport", "<NP>Words. <IMG NAME=photo.JPG>",
         {{"a.pml", 1, 12, "error", "picture 'photo.JPG' is 603 pixels wide with its gap, wider than the 600-pixel "
                                    "column: at most 596 pixels fit here, 524 one column and 260 two columns of both "
                                    "sample skins; quorle-tool picture photo.JPG -o photo-fit.jpg --width 596 (or --fit "
                                    "one|two) makes a copy that fits even in one column"}},
         {{"photo.JPG", make_bmp_filled(601, 10, 0x808080)}}},
        {"PictureThatFitsTheViewport", "<NP>Words. <IMG NAME=photo.bmp>", {},
         {{"photo.bmp", make_bmp_filled(596, 10, 0x808080)}}},
        {"PictureWithAQuotedName", "<IMG NAME=\"my photo.bmp\">",
         {{"a.pml", 1, 1, "warning", "quorle-tool picture 'my photo.bmp' -o 'my photo-fit.bmp' --width 296 makes a copy "
                                     "that fits two columns"}},
         {{"my photo.bmp", make_bmp_filled(320, 10, 0x808080)}}},
        {"FloatingPictureTooWideForTheTextBesideIt", "<IMG NAME=box.bmp ALIGN=left>here",
         {{"a.pml", 1, 1, "warning", "floating picture 'box.bmp' is 202 pixels wide with its gap, more than the 95 pixels it leaves beside itself: keep it narrower than a third of the column"}}},
        {"RegionFromAPlaceMeasuredAtHalfWidth",
         "<PAGE START=80 END=100 Y=0 STAY=1>side\n<PAGE START=0 END=80 Y=0>\n" + k_paragraph +
             "<SECTION NAME=#t>\n<PAGE START=0 END=40>left\n<PAGE START=40 END=80 Y=#t>right",
         {{"a.pml", 1, 1, "warning", "PAGE STAY=1 makes a fixed region"},
          {"a.pml", 6, 1, "warning", "pixels below SECTION #t in one column: that place was measured at half width, for two columns, and is kept; write NP to lay the article out in one column only"}}},
        {"RegionsWithNP",
         "<NP><PAGE START=80 END=100 Y=0 STAY=1>side\n<PAGE START=0 END=80 Y=0>\n" + k_paragraph +
             "<SECTION NAME=#t>\n<PAGE START=0 END=40>left\n<PAGE START=40 END=80 Y=#t>right",
         {}},
        {"RegionAfterTheSwitchToOneColumn",
         k_paragraph + "<SECTION NAME=#t>\n<PAGE START=0 END=50>left\n<PAGE START=50 END=100 Y=#t>right",
         {{"a.pml", 4, 1, "warning", "after F1, this region starts"}}},
        {"RegionFromAPlaceBeforeAnyText", "<SECTION NAME=#t><PAGE START=0 END=50>left\n<PAGE START=50 END=100 Y=#t>right", {}},
        {"DescriptionWiderThanTheBox", "<LINK NAME=index.pml DESC=\"" + repeat("a", 60) + "\">x</LINK>",
         {{"a.pml", 1, 22, "warning", "description is 240 pixels wide in font1.bmp; the box of info.pml (box.bmp) holds 190: it runs out of the box"}}},
        {"DescriptionThatFits", "<LINK NAME=index.pml DESC=\"" + repeat("a", 47) + "\">x</LINK>", {}},
        {"OnlyWithTheNarrowerSkin", "x " + repeat("a", 65),
         {{"a.pml", 1, 3, "warning", "is 260 pixels wide, more than half of the 500-pixel viewport: the article is shown in one column; write NP if that is meant (with panel1.sdl)"}},
         second_skin_of_width(500)},
        {"WithEachSkinInItsOwnWords", "x " + repeat("a", 80),
         {{"a.pml", 1, 3, "warning", "of the 600-pixel viewport: the article is shown in one column; write NP if that is meant (with panel.sdl)"},
          {"a.pml", 1, 3, "warning", "of the 500-pixel viewport: the article is shown in one column; write NP if that is meant (with panel1.sdl)"}},
         second_skin_of_width(500)},
        {"SaidOnceForBothSkins", "text\n<PAGE STAY=1>fixed",
         {{"a.pml", 2, 1, "warning", "PAGE STAY=1 makes a fixed region, which is never paged: the article is shown in one column; write NP if that is meant"}},
         second_skin_of_width(500)},
    };
}

// gtest needs a TestWithParam type to attach TEST_P to; it holds no state.
class LintLayout : public ::testing::TestWithParam<Case> {};

TEST_P(LintLayout, FindsItAtItsPlace) {
    const Case& c = GetParam();
    // Each case lints a fresh archive: the clean magazine, a.pml set to the text, then the case's
    // files on top.
    LintRun run = lint_article(c.text, c.more);
    // Output that is not a JSON array stops the case here and prints what the tool wrote, so an
    // empty findings list is never taken as a pass.
    ASSERT_TRUE(run.parsed) << run.out;
    // An empty string means the findings matched; otherwise the string lists the expected and the
    // found side by side.
    EXPECT_EQ(compare_findings(run.findings, c.expected), "");
    // Beyond the table, every such warning must end in the full advice. A message like the SECTION
    // one, which says 'in one column only', does not contain 'one column;' and is not checked
    // here.
    for (const Finding& f : run.findings) {
        if (f.severity == "warning" && f.message.find("one column;") != std::string::npos) {
            EXPECT_NE(f.message.find(k_one_column), std::string::npos) << f.message;
        }
    }
}

// Each test is named after its case, so names must be unique and made of letters, digits and
// underscores, as the CamelCase names are.
INSTANTIATE_TEST_SUITE_P(Cases, LintLayout, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
