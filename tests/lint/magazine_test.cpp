// Findings about the magazine as a whole: the names the viewer asks for itself, said
// at line 1 of the missing file, and entries the viewer never reads.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"

namespace {

// A required name and the reason its missing-file error must give.
struct Case {
    const char* name;
    const char* why;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Each name is removed from the clean magazine in turn, leaving everything else, so exactly one
// finding is expected per case.
const Case k_required[] = {
    {"index.pml", "the viewer opens it first"},
    {"info.pml", "link descriptions are shown in it"},
    {"error.pml", "it stands in for a missing article"},
    {"help.pml", "the H key and the help button open it"},
    {"music.pml", "the M key and the music button open it"},
    {"panel.sdl", "it is the first skin of the dialog; without it the viewer ends"},
    {"panel1.sdl", "it is the second skin of the dialog; without it the viewer ends"},
    {"plazma.jpg", "the covers dissolve through it"},
    {"font1.bmp", "every article is drawn in it until a FONT tag; without it the viewer ends"},
};

class LintRequired : public ::testing::TestWithParam<Case> {};

TEST_P(LintRequired, MissingNameIsAnError) {
    const Case& c = GetParam();
    LintRun run = lint_files(without_file(lint_clean_magazine(), c.name));
    ASSERT_TRUE(run.parsed) << run.out;
    std::string says = std::string("the magazine has no ") + c.name + ": " + c.why;
    EXPECT_EQ(compare_findings(run.findings, {{c.name, 1, 1, "error", says.c_str()}}), "");
    EXPECT_EQ(run.status, 1);
}

// Parameter names may hold only letters, digits and underscores, so 'index.pml' becomes
// 'index_pml'.
INSTANTIATE_TEST_SUITE_P(Names, LintRequired, ::testing::ValuesIn(k_required), [](const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& ch : name) ch = ch == '.' ? '_' : ch;
    return name;
});

TEST(LintMagazine, UnreadablePlasmaMapIsAnError) {
    LintRun run = lint_files(with_files(lint_clean_magazine(), {{"plazma.jpg", "no JPEG"}}));
    EXPECT_EQ(compare_findings(run.findings, {{"plazma.jpg", 1, 1, "error", "plazma.jpg cannot be read: a JPEG the decoder rejects"}}), "");
    EXPECT_EQ(run.status, 1);
}

TEST(LintMagazine, FontWithoutGlyphsIsAnError) {
    // Only the two bytes 'BM' that begin a BMP; the finding says it is not a BMP picture. The
    // status is not checked here.
    LintRun run = lint_files(with_files(lint_clean_magazine(), {{"font1.bmp", "BM"}}));
    EXPECT_EQ(compare_findings(run.findings, {{"font1.bmp", 1, 1, "error", "font1.bmp cannot be read: not a BMP picture"}}), "");
}

// Names are found by their beginning: an entry after one whose name begins with its
// own is never read.
TEST(LintMagazine, EntryHiddenByAnEarlierOne) {
    // index.pml.old comes before every clean file, so a lookup of 'index.pml' by its beginning
    // stops at it. The warning lands on the hidden index.pml, and a warning alone leaves status 0.
    ArchiveFiles files = {{"index.pml.old", "<TITLE NAME=Old>The old contents."}};
    for (const auto& file : lint_clean_magazine()) files.push_back(file);
    LintRun run = lint_files(files);
    EXPECT_EQ(compare_findings(run.findings, {{"index.pml", 1, 1, "warning",
                                               "the viewer never reads this entry: its name finds 'index.pml.old' first"}}),
              "");
    EXPECT_EQ(run.status, 0);
}

TEST(LintMagazine, CleanMagazineSaysNothing) {
    // The baseline every other test changes: status 0 and no findings, with the tool's output
    // printed if the status differs.
    LintRun run = lint_files(lint_clean_magazine());
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(compare_findings(run.findings, {}), "");
}

}  // namespace
