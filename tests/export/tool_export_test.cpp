// quorle-tool export: F2's file from the command line, or the text to a chosen file.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/fixtures.h"

namespace {

// The exit status of one run of the tool and what it wrote, kept together so that a failed
// assertion can print the output.
struct ToolRun {
    int status;
    std::string out;
};

// The arguments follow "export" in the order given, and the run starts in the temporary folder, so
// relative names such as "mag.res" and "out.txt" resolve inside it.
ToolRun run_export(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN, "export"};
    argv.insert(argv.end(), args.begin(), args.end());
    ToolRun run;
    run.status = run_program(dir.path, argv, &run.out);
    return run;
}

// The title is 5 letters plus its space, 6 columns, so it is centred after (79 - 6) / 2 = 36
// spaces, rounded down. The leader line is "Chapter one " (12) + 63 dots + " 12 " (4) = 79. The
// leading line feed is the empty line the opening C tag ends.
const char* const ARTICLE = "<C>Title</C>Chapter one<DOTS>12</DOTS>\xAF\xF3\xB3w";
const std::string EXPECTED = "\n" + std::string(36, ' ') + "Title \nChapter one " + std::string(63, '.') +
                             " 12 \n\xAF\xF3\xB3w \n";

// The article's folder is dropped and .pml becomes .txt under Articles, and the tool prints that
// path.
TEST(ToolExport, WritesIntoArticlesAsF2Does) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), {{"texts/story.pml", ARTICLE}}), 1);
    ToolRun run = run_export(dir, {"texts/story.pml", "--archive", "mag.res"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "Articles/story.txt\n");
    EXPECT_EQ(read_file(dir.file("Articles/story.txt")), EXPECTED);
}

// No --archive is given, so the article is read from quorle.res. A chosen file means no Articles
// folder is made, and "-" sends the text to standard output instead.
TEST(ToolExport, WritesToAChosenFileOrStandardOutput) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("quorle.res"), {{"story.pml", ARTICLE}}), 1);
    ToolRun run = run_export(dir, {"story.pml", "-o", "out.txt"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(read_file(dir.file("out.txt")), EXPECTED);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Articles")));
    run = run_export(dir, {"story.pml", "-o", "-"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out, EXPECTED);
}

// Status 2 is for arguments the tool cannot use, status 1 for an article, archive or output path
// that fails.
TEST(ToolExport, ErrorsAndUsage) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("quorle.res"), {{"story.pml", ARTICLE}}), 1);
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{}, 2},
        {{"story.pml", "-o"}, 2},
        {{"story.pml", "other.pml"}, 2},
        {{"story.pml", "--bogus"}, 2},
        {{"missing.pml"}, 1},
        {{"missing.pml", "-o", "x.txt"}, 1},
        {{"story.pml", "-o", "no/such/folder/x.txt"}, 1},
        {{"story.pml", "--archive", "none.res"}, 1},
    };
    for (const Case& c : cases) {
        ToolRun run = run_export(dir, c.args);
        EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.args) << "\n" << run.out;
    }
    // The failed export of a missing article to x.txt must leave no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.txt")));
}

}  // namespace
