// Link findings: documents, places and modules that are not there, addresses the
// viewer does not open, and links that do nothing; the forms that work say nothing.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"
#include "support/tiny_modules.h"
#include "support/tiny_xm.h"

namespace {

// One row: the test's name, the text of a.pml, the findings expected in order, and files added to
// the magazine or replacing its own.
struct Case {
    const char* name;
    std::string text;  // a.pml
    std::vector<Expected> expected;
    ArchiveFiles more = {};
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// b.pml defining the place #s; the '#' is part of the place's name as written.
const ArchiveFiles k_b_with_place = {{"b.pml", "<SECTION NAME=#s>b"}};
// The same place written without '#', which a link to b.pml#s does not find; the expected message
// points out the near miss.
const ArchiveFiles k_b_place_without_hash = {{"b.pml", "<SECTION NAME=s>b"}};

std::vector<Case> cases() {
    // Columns are where the LINK tag starts: after 'x ' it is 3, after the 17 bytes of '<SECTION
    // NAME=#s>' it is 18. Place and Module pass only with the files given in their fourth field.
    // Modules are told by their ending in any case; d.mptm holds IT bytes and passes, while bytes
    // that only begin with 'M.K.' are refused as a module.
    return {
        {"MissingDocument", "x <LINK NAME=gone.pml>go</LINK>",
         {{"a.pml", 1, 3, "error", "'gone.pml' is not in the magazine: the link shows the error page"}}},
        {"Document", "<LINK NAME=index.pml>go</LINK>", {}},
        {"Place", "<LINK NAME=b.pml#s>go</LINK>", {}, k_b_with_place},
        {"PlaceOfThisArticle", "<SECTION NAME=#top><LINK NAME=a.pml#top>go</LINK>", {}},
        {"MissingPlace", "<LINK NAME=b.pml#t>go</LINK>",
         {{"a.pml", 1, 1, "error", "'b.pml' has no SECTION NAME=#t: the link opens it at the top"}}, k_b_with_place},
        {"PlaceWrittenWithoutHash", "<LINK NAME=b.pml#s>go</LINK>",
         {{"a.pml", 1, 1, "error", "(it has NAME=s: write the '#' in the SECTION too)"}}, k_b_place_without_hash},
        {"PlaceWithoutDocument", "<SECTION NAME=#s><LINK NAME=#s>go</LINK>",
         {{"a.pml", 1, 18, "error", "'#s' names no article: a link to a place needs the article's name before the '#' (as 'a.pml#s')"}}},
        {"MissingModule", "<LINK NAME=song.xm>play</LINK>",
         {{"a.pml", 1, 1, "error", "module 'song.xm' is not in the magazine: the link plays nothing"}}},
        {"Module", "<LINK NAME=song.xm>play</LINK>", {}, {{"song.xm", tiny_xm()}}},
        {"ModulesByTheirEndings",
         "<LINK NAME=a.mod>a</LINK> <LINK NAME=B.S3M>b</LINK> <LINK NAME=c.It>c</LINK> <LINK NAME=d.mptm>d</LINK>",
         {},
         {{"a.mod", tiny_mod()}, {"B.S3M", tiny_s3m()}, {"c.It", tiny_it()}, {"d.mptm", tiny_it()}}},
        {"ModuleThePlayerCannotOpen", "x <LINK NAME=song.mod>play</LINK>",
         {{"a.pml", 1, 3, "error", "module 'song.mod' cannot be opened as a module"}},
         {{"song.mod", "M.K. and nothing of a module"}}},
        {"ModuleNamedXmThePlayerCannotOpen", "<LINK NAME=song.xm>play</LINK>",
         {{"a.pml", 1, 1, "error", "module 'song.xm' cannot be opened as a module"}}, {{"song.xm", "module"}}},
        {"MissingModuleByItsEnding", "<LINK NAME=song.IT>play</LINK>",
         {{"a.pml", 1, 1, "error", "module 'song.IT' is not in the magazine: the link plays nothing"}}},
        {"Addresses",
         "<LINK NAME=http://example.org/>a</LINK> <LINK NAME=mailto:ed@example.org>b</LINK> "
         "<LINK NAME=ftp://example.org/f>c</LINK> <LINK NAME=pelmo://exit>d</LINK> "
         "<LINK NAME=https://example.org/>e</LINK>",
         {}},
        {"AddressTheViewerDoesNotOpen", "<LINK NAME=gopher://example.org/>web</LINK>",
         {{"a.pml", 1, 1, "error", "the viewer opens only http://, https://, ftp:// and mailto: addresses"}}},
        {"NameInOtherCase", "<LINK NAME=INDEX.PML>go</LINK>",
         {{"a.pml", 1, 1, "warning", "'INDEX.PML' opens 'index.pml' (names are found by their beginning, without case)"}}},
        {"LinkToItself", "<LINK NAME=a.pml>here</LINK>",
         {{"a.pml", 1, 1, "warning", "a link to the article itself, without a '#' place, does nothing"}}},
        {"EmptyTarget", "<LINK NAME=>nothing</LINK>", {{"a.pml", 1, 1, "warning", "LINK NAME is empty: the link does nothing"}}},
    };
}

class LintLinks : public ::testing::TestWithParam<Case> {};

// Unlike the layout and markup suites, the exit status is not checked here; the article text is
// printed with a failing comparison.
TEST_P(LintLinks, FindsItAtItsPlace) {
    const Case& c = GetParam();
    LintRun run = lint_article(c.text, c.more);
    ASSERT_TRUE(run.parsed) << run.out;
    EXPECT_EQ(compare_findings(run.findings, c.expected), "") << c.text;
}

// Tests are named after their cases, which must stay unique and free of characters other than
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LintLinks, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A name neither in the archive nor in the working directory is missing; a loose
// file of the working directory is found, as the viewer finds it.
TEST(LintLinks, LooseFilesOfTheWorkingDirectoryCount) {
    // One temporary directory serves as the working directory for both runs, so the only
    // difference between them is the loose file.
    TempDir dir;
    // The link targets loose.pml, which is in neither the archive nor the directory yet.
    ArchiveFiles files = with_files(lint_clean_magazine(), {{"a.pml", "<LINK NAME=loose.pml>go</LINK>"}});
    // make_archive returns 1 when the archive was written.
    ASSERT_EQ(make_archive(dir.file("mag.res"), files), 1);
    LintRun before = run_lint(dir, {"--archive", "mag.res", "--json"});
    EXPECT_EQ(compare_findings(before.findings, {{"a.pml", 1, 1, "error", "'loose.pml' is not in the magazine"}}), "");
    // The missing document is an error, so the first run exits with 1.
    EXPECT_EQ(before.status, 1);
    // Written beside mag.res after the archive is built, so it is a loose file of the working
    // directory, not an entry of the archive.
    write_file(dir.file("loose.pml"), "a loose article");
    // Same archive and arguments; only the directory changed, so the finding going away and status
    // 0 come from the loose file alone.
    LintRun after = run_lint(dir, {"--archive", "mag.res", "--json"});
    EXPECT_EQ(compare_findings(after.findings, {}), "");
    EXPECT_EQ(after.status, 0);
}

}  // namespace
