// quorle-tool's exit status and streams: a command that could not do its job exits 1
// and says why on standard error; standard output carries only the command's own
// output (JSON, result lines, nothing), never the memory report; a command whose
// output cannot be written fails too.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "base/memory.h"
#include "support/program_streams.h"
#include "support/test_magazine.h"

namespace {

// What a command's standard output must be.
enum Output { NOTHING, JSON, TEXT };

struct Case {
    std::vector<std::string> args;
    int status;
    Output out;
    const char* says;     // on standard error ("" for nothing asked)
    const char* picture;  // a PNG the command must write ("" for none), which is absent when it fails
};

// The tiny test magazine with a good article and one whose picture starts like a BMP
// but is none: the load check refuses to draw or lay it out, as it would end the viewer.
ArchiveFiles magazine() {
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE NAME=Index>Some words to find."});
    files.push_back({"junk.pml", "Words <IMG NAME=junk.bmp> and more words."});
    files.push_back({"junk.bmp", "BM" + std::string(60, 'x')});
    return files;
}

std::string show(const Case& c) {
    std::string text = "quorle-tool";
    for (const std::string& a : c.args) text += " " + a;
    return text;
}

class ToolExit : public ::testing::TestWithParam<Case> {};

TEST_P(ToolExit, FailureExitsOneAndSaysWhyOnStandardError) {
    const Case& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine()));
    std::vector<std::string> argv = {QUORLE_TOOL_BIN};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    SplitRun run = run_split(dir.path, argv);

    EXPECT_EQ(run.status, c.status) << show(c) << "\nstdout: " << run.out << "\nstderr: " << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << show(c) << "\nstderr: " << run.err;
    EXPECT_EQ(run.out.find("\xFE "), std::string::npos) << show(c) << ": the memory report is not output\n" << run.out;
    if (c.out == NOTHING) {
        EXPECT_EQ(run.out, "") << show(c);
    } else if (c.out == JSON) {
        EXPECT_TRUE(nlohmann::json::accept(run.out)) << show(c) << "\n" << run.out;
    } else {
        EXPECT_NE(run.out, "") << show(c);
    }
    if (c.picture[0] && c.status == 0) {
        EXPECT_EQ(read_file(dir.file(c.picture)).substr(0, 4), "\x89PNG") << show(c);
    } else if (c.picture[0]) {
        EXPECT_FALSE(std::filesystem::exists(dir.file(c.picture))) << show(c);
    }
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ToolExit,
    ::testing::Values(
        Case{{"layout", "index.pml"}, 0, JSON, "", ""},
        Case{{"layout", "junk.pml"}, 1, NOTHING, "'junk.pml' needs 'junk.bmp': cannot be read", ""},
        Case{{"render", "index.pml", "-o", "out.png"}, 0, NOTHING, "", "out.png"},
        Case{{"render", "junk.pml", "-o", "out.png"}, 1, NOTHING, "'junk.pml' needs 'junk.bmp': cannot be read", "out.png"},
        Case{{"parse", "index.pml"}, 0, JSON, "", ""},
        Case{{"parse", "missing.pml"}, 1, NOTHING, "'missing.pml' is neither in the archive nor a file here", ""},
        Case{{"export", "missing.pml", "-o", "x.txt"}, 1, NOTHING, "'missing.pml' is neither in the archive", ""},
        Case{{"search", "words"}, 0, TEXT, "", ""},
        Case{{"search", "nowhere"}, 1, NOTHING, "'nowhere' not found", ""},
        Case{{"list", "missing.res"}, 1, NOTHING, "'missing.res' is not a valid archive", ""},
        Case{{"verify", "missing.res"}, 1, NOTHING, "missing.res: missing or unreadable", ""},
        Case{{"verify", "quorle.res"}, 0, TEXT, "", ""},
        Case{{"lint", "missing.res"}, 1, NOTHING, "cannot open archive 'missing.res'", ""}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const std::string& a : info.param.args)
            for (char ch : a) name += std::isalnum((unsigned char)ch) ? ch : '_';
        return name;
    });

// The tool's commands check what they load before they load it, so none of them ends
// through the fatal path on a bad magazine; should one still end there, it ends as the
// tool sets it up to: status 1, the reason and the memory report on standard error.
TEST(ToolExit, FatalPathEndsWithStatusOneAndReportsOnStandardError) {
    EXPECT_EXIT(
        {
            fatal_set_exit_status(1);
            mem_set_report_stream(stderr);
            fatal_error(nullptr, "a picture was refused");
        },
        ::testing::ExitedWithCode(1), "quorle: a picture was refused\n\xFE Allocated mem = ");
}

// Output that cannot be written (a full disk) is a failure, not a success.
TEST(ToolExit, OutputThatCannotBeWrittenFails) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine()));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", "quorle.res"}, std::vector<std::string>{"parse", "index.pml"},
          std::vector<std::string>{"export", "index.pml", "-o", "-"}}) {
        std::vector<std::string> argv = {QUORLE_TOOL_BIN};
        argv.insert(argv.end(), args.begin(), args.end());
        SplitRun run = run_split(dir.path, argv, {}, "/dev/full");
        EXPECT_EQ(run.status, 1) << args[0] << "\n" << run.err;
        EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << args[0] << "\n" << run.err;
    }
}

}  // namespace
