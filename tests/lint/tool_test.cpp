// quorle-tool lint as a command: the GCC form of its lines, --json, the exit status,
// the ways to name the magazine (an archive, --archive, quorle.res, a directory) and
// its usage errors.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "lint/lint_fixture.h"

namespace {

using nlohmann::json;

// Unknown tag at column 1 and, after the seven bytes "<FOO>x ", a link at column 8 to an article
// the clean magazine does not hold: one warning and one error.
const char* const k_problems = "<FOO>x <LINK NAME=gone.pml>go</LINK>";
// The GCC form expected for k_problems: path:line:column: severity: message, one line per finding,
// in the order of their places.
const char* const k_lines =
    "a.pml:1:1: warning: unknown tag <FOO> is ignored\n"
    "a.pml:1:8: error: 'gone.pml' is not in the magazine: the link shows the error page\n";

// The clean magazine with a.pml set to `article`, so every finding comes from that article alone.
ArchiveFiles magazine_with(const std::string& article) {
    return with_files(lint_clean_magazine(), {{"a.pml", article}});
}

// A single error is enough for exit status 1.
TEST(LintTool, PrintsOneLinePerProblemAndFailsOnErrors) {
    TempDir dir;
    // make_archive gives 1 on success; ASSERT ends the test if packing fails.
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with(k_problems)), 1);
    LintRun run = run_lint(dir, {"mag.res"});
    EXPECT_EQ(run.out, k_lines);
    EXPECT_EQ(run.status, 1);
}

TEST(LintTool, WarningsAloneSucceed) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with("<FOO>x")), 1);
    LintRun run = run_lint(dir, {"mag.res"});
    EXPECT_EQ(run.out, "a.pml:1:1: warning: unknown tag <FOO> is ignored\n");
    EXPECT_EQ(run.status, 0);
}

// No findings prints nothing in text form, but an empty JSON array with --json.
TEST(LintTool, CleanMagazinePrintsNothing) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), lint_clean_magazine()), 1);
    LintRun run = run_lint(dir, {"mag.res"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
    LintRun as_json = run_lint(dir, {"mag.res", "--json"});
    // With a null callback and false, parse throws nothing on bad input and returns a discarded
    // value, so malformed output fails the comparison instead.
    EXPECT_EQ(json::parse(as_json.out, nullptr, false), json::array());
}

TEST(LintTool, JsonHoldsTheSameFindings) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with(k_problems)), 1);
    // --json is given before the archive name here and after it above: its position does not
    // matter.
    LintRun run = run_lint(dir, {"--json", "mag.res"});
    EXPECT_EQ(run.status, 1);
    json list = json::parse(run.out, nullptr, false);
    ASSERT_TRUE(list.is_array()) << run.out;
    ASSERT_EQ(list.size(), 2u);
    // In JSON the message carries no "path:line:column: severity:" prefix; those are separate
    // fields.
    EXPECT_EQ(list[0], json::parse(R"({"file":"a.pml","line":1,"column":1,"severity":"warning",
                                       "message":"unknown tag <FOO> is ignored"})"));
    EXPECT_EQ(list[1]["severity"], "error");
    EXPECT_EQ(list[1]["column"], 8);
}

TEST(LintTool, MessagesAreUtf8) {
    TempDir dir;
    // The article is code page 1250 bytes; '_' follows four one-byte characters, hence column 5.
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with("\xBF\xF3\xB3w_")), 1);
    LintRun run = run_lint(dir, {"mag.res"});
    EXPECT_EQ(run.out, "a.pml:1:5: warning: '_' has no glyph in the fonts; it is drawn as a blank (a font picture of "
                       "all 215 glyphs, as the sample's, draws it)\n");
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with("<LINK NAME=\xBF\xF3\xB3w.pml>x</LINK>")), 1);
    run = run_lint(dir, {"mag.res"});
    // A code page 1250 name from the article is printed converted to UTF-8.
    EXPECT_EQ(run.out, "a.pml:1:1: error: '\xC5\xBC\xC3\xB3\xC5\x82w.pml' is not in the magazine: the link shows the error page\n");
}

TEST(LintTool, TheMagazineNamedInEachWay) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("quorle.res"), magazine_with(k_problems)), 1);
    // Positional name, --archive, no argument (quorle.res in the working directory) and an
    // absolute path.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"quorle.res"}, {"--archive", "quorle.res"}, {}, {dir.file("quorle.res")}}) {
        LintRun run = run_lint(dir, args);
        // The last argument identifies the failing form; the no-argument form prints nothing.
        EXPECT_EQ(run.out, k_lines) << (args.empty() ? "" : args.back());
        EXPECT_EQ(run.status, 1);
    }
}

// A directory is read as if it were packed; its files are named by their path.
TEST(LintTool, DirectoryAsAMagazine) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("issue"));
    for (const auto& [name, bytes] : magazine_with(k_problems)) write_file(dir.file("issue/" + name), bytes);
    // With or without a trailing slash the paths print as "issue/a.pml".
    for (const char* path : {"issue", "issue/"}) {
        LintRun run = run_lint(dir, {path});
        EXPECT_EQ(run.out,
                  "issue/a.pml:1:1: warning: unknown tag <FOO> is ignored\n"
                  "issue/a.pml:1:8: error: 'gone.pml' is not in the magazine: the link shows the error page\n")
            << path;
        EXPECT_EQ(run.status, 1);
    }
    // Rewriting a.pml drops both findings, so each run reads the directory's current files.
    write_file(dir.file("issue/a.pml"), "fixed");
    LintRun run = run_lint(dir, {"issue"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
}

TEST(LintTool, ErrorsAndUsage) {
    TempDir dir;
    // An archive that cannot be opened is status 1, like a failed lint, with the name in the
    // message.
    LintRun missing = run_lint(dir, {"nothere.res"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("cannot open archive 'nothere.res'"), std::string::npos) << missing.out;
    EXPECT_EQ(run_lint(dir, {}).status, 1);  // no quorle.res here
    ASSERT_EQ(make_archive(dir.file("mag.res"), lint_clean_magazine()), 1);
    // Usage errors are status 2: two archives, a name plus --archive, an unknown option, and
    // --archive without a value.
    EXPECT_EQ(run_lint(dir, {"mag.res", "other.res"}).status, 2);
    EXPECT_EQ(run_lint(dir, {"mag.res", "--archive", "mag.res"}).status, 2);
    EXPECT_EQ(run_lint(dir, {"mag.res", "--jsn"}).status, 2);
    EXPECT_EQ(run_lint(dir, {"--archive"}).status, 2);
}

}  // namespace
