// quorle-tool where the module player's library cannot be loaded: the tool does not
// need it to start, and lint checks every module it can without it and says what it
// skipped instead of calling a good module broken. A folder with an unloadable
// libopenmpt.so.0 first on the library path stands for a machine without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lint/lint_fixture.h"
#include "support/program_streams.h"
#include "support/tiny_xm.h"

namespace {

const char* const k_note = "quorle-tool: note: modules were not opened to check that they play: libopenmpt.so.0";

// A magazine with a module that plays, one the player refuses and one that is missing.
ArchiveFiles magazine_with_modules() {
    return with_files(lint_clean_magazine(),
                      {{"a.pml", "<LINK NAME=good.xm>a</LINK> <LINK NAME=bad.xm>b</LINK> <LINK NAME=gone.xm>c</LINK>"},
                       {"good.xm", tiny_xm()},
                       {"bad.xm", "module"}});
}

// The variables that put an unloadable libopenmpt.so.0 before the system's.
std::vector<std::string> without_the_library(const TempDir& dir) {
    write_file(dir.file("lib/libopenmpt.so.0"), "not a library");
    return {"LD_LIBRARY_PATH=" + dir.file("lib")};
}

std::string command_text(const std::vector<std::string>& args) {
    std::string text;
    for (const std::string& a : args) text += (text.empty() ? "" : " ") + a;
    return text;
}

TEST(ModuleLibrary, TheToolRunsItsOtherCommandsWithoutIt) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with_modules()), 1);
    std::vector<std::string> env = without_the_library(dir);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"verify", "mag.res"}, {"list", "mag.res"}}) {
        std::vector<std::string> argv = {QUORLE_TOOL_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        SplitRun run = run_split(dir.path, argv, env);
        EXPECT_EQ(run.status, 0) << command_text(args) << "\nstderr: " << run.err;
        EXPECT_EQ(run.err, "") << command_text(args);
    }
}

TEST(ModuleLibrary, LintSkipsOnlyTheOpeningAndSaysSo) {
    TempDir dir;
    ASSERT_EQ(make_archive(dir.file("mag.res"), magazine_with_modules()), 1);
    const std::string missing = "a.pml:1:56: error: module 'gone.xm' is not in the magazine: the link plays nothing\n";
    const std::string refused = "a.pml:1:29: error: module 'bad.xm' cannot be opened as a module";

    SplitRun with = run_split(dir.path, {QUORLE_TOOL_BIN, "lint", "mag.res"});
    EXPECT_EQ(with.status, 1);
    EXPECT_NE(with.out.find(refused), std::string::npos) << with.out;
    EXPECT_NE(with.out.find(missing), std::string::npos) << with.out;
    EXPECT_EQ(with.err.find("note:"), std::string::npos) << with.err;

    SplitRun without = run_split(dir.path, {QUORLE_TOOL_BIN, "lint", "mag.res"}, without_the_library(dir));
    EXPECT_EQ(without.status, 1) << without.err;
    EXPECT_EQ(without.out, missing);
    EXPECT_EQ(without.err.rfind(k_note, 0), 0u) << without.err;
    EXPECT_NE(without.err.find("(package libopenmpt0) cannot be loaded"), std::string::npos) << without.err;
    EXPECT_EQ(std::count(without.err.begin(), without.err.end(), '\n'), 1) << without.err;
}

}  // namespace
