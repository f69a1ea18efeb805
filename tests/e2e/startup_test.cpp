// Start-up and shutdown of the real viewer: the missing archive, a normal run, the
// command line.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/fixtures.h"
#include "support/test_magazine.h"

namespace {

std::vector<std::string> viewer_env(const TempDir& dir) {
    return {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
            "SDL_AUDIODRIVER=dummy"};
}

// After the display's shutdown line only the deletions of the sprites follow.
void expect_ends_with_shutdown(const std::string& log) {
    size_t at = log.find("] shutting down directdraw\n");
    ASSERT_NE(at, std::string::npos) << log;
    std::string rest = log.substr(at + 27);
    EXPECT_TRUE(std::regex_match(rest, std::regex(R"((\[\d\d:\d\d:\d\d\] deleting bitmap '[^']*'\n)*)"))) << rest;
}

TEST(Startup, MissingArchiveShowsTheMessageAndExitsWithZero) {
    TempDir dir;
    std::string out;
    int status = run_program(dir.path, {QUORLE_BIN}, &out, viewer_env(dir));
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Disk not found"), std::string::npos) << out;
    EXPECT_NE(out.find("\xFE Allocated mem = "), std::string::npos) << out;
    std::string log = read_file(dir.file("quorle.log"));
    std::regex expected(
        R"(\[\d\d:\d\d:\d\d\] ===> Quorle 0\.2\.34 win32 \(12\.01\.2002\)\n)"
        R"(\[\d\d:\d\d:\d\d\] initializing memory manager\n)"
        R"(\[\d\d:\d\d:\d\d\] loading virtual disk 'quorle\.res'\n)"
        R"(\[\d\d:\d\d:\d\d\] virtual disk 'quorle\.res' wasnt found!\n)");
    EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST(Startup, DamagedArchiveIsTreatedAsMissing) {
    TempDir dir;
    write_file(dir.file("quorle.res"), "|JEXfs2.0|\0 and then nothing useful");
    EXPECT_EQ(run_program(dir.path, {QUORLE_BIN}, nullptr, viewer_env(dir)), 0);
    EXPECT_NE(read_file(dir.file("quorle.log")).find("wasnt found!"), std::string::npos);
}

TEST(Startup, ArchiveArgumentReplacesTheDefaultName) {
    TempDir dir;
    int status = run_program(dir.path, {QUORLE_BIN, "--no-dialog", "other.res"}, nullptr, viewer_env(dir));
    EXPECT_EQ(status, 0);
    EXPECT_NE(read_file(dir.file("quorle.log")).find("loading virtual disk 'other.res'"), std::string::npos);
}

TEST(Startup, CommandLine) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* output;
    } cases[] = {
        {{"--help"}, 0, "Usage: quorle"},
        {{"--version"}, 0, "Quorle 0.2.34 win32 (12.01.2002)"},
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--script"}, 2, "--script needs a file name"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {QUORLE_BIN};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        std::string out;
        EXPECT_EQ(run_program(dir.path, argv, &out, viewer_env(dir)), c.status) << c.args[0];
        EXPECT_NE(out.find(c.output), std::string::npos) << out;
    }
}

// A normal run closed from outside (the termination request arrives as the window's
// close message) shuts down in order and exits with status 1.
TEST(Startup, NormalRunEndsWithStatusOneAndTheReport) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE>t</TITLE>hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_test_registry(dir.file("registry.reg"));
    std::string out;
    int status = run_program(dir.path, {"/usr/bin/timeout", "--preserve-status", "-s", "TERM", "2", QUORLE_BIN, "--no-dialog"},
                             &out, viewer_env(dir));
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("\xFE Allocated mem = "), std::string::npos) << out;
    EXPECT_NE(out.find("\xFE Memory not freed = "), std::string::npos) << out;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_EQ(log.rfind("[", 0), 0u);
    EXPECT_NE(log.find("===> Quorle 0.2.34 win32 (12.01.2002)\n"), std::string::npos) << log;
    EXPECT_NE(log.find("creating window\n"), std::string::npos) << log;
    EXPECT_EQ(log.find('\r'), std::string::npos);
    expect_ends_with_shutdown(log);
}

TEST(Startup, ScriptedRunEndsByClosingTheWindow) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    EXPECT_EQ(run_viewer_script(dir, "wait 3\n", &out), 1) << out;
    std::string log = read_file(dir.file("quorle.log"));
    expect_ends_with_shutdown(log);
}

}  // namespace

namespace {

// Without any window system the run ends on the fatal path and says why on the terminal.
TEST(Startup, NoWindowSystemSaysSoAndEndsWithZero) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_test_registry(dir.file("registry.reg"));
    std::string out;
    int status = run_program(dir.path, {QUORLE_BIN, "--no-dialog"}, &out,
                             {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=no-such-driver"});
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("quorle: cannot open a window: "), std::string::npos) << out;
    EXPECT_NE(read_file(dir.file("quorle.log")).find("] ERROR: can't create window\n"), std::string::npos);
}

}  // namespace
