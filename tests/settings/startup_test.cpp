// The settings steps of the real viewer's start-up: the first run's key, --no-dialog,
// no display for the dialog, a damaged registry file, and a missing archive.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "support/fixtures.h"
#include "support/terminal_run.h"
#include "support/test_magazine.h"

#include "settings_fixture.h"

namespace {

class ViewerStart : public ::testing::Test {
protected:
    TempDir dir;
    std::string registry;
    void SetUp() override { registry = dir.file("config/registry.reg"); }
    // A magazine the viewer runs to its loop with: the test skin and an article.
    void make_magazine() {
        ArchiveFiles files = test_magazine_files();
        files.push_back({"index.pml", "<TITLE>x</TITLE>"});
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    }
    std::vector<std::string> environment(std::vector<std::string> env = {}) {
        env.push_back("QUORLE_REGISTRY=" + registry);
        env.push_back("SDL_VIDEODRIVER=offscreen");
        env.push_back("SDL_AUDIODRIVER=dummy");
        return env;
    }
    // Runs the viewer headless with a script that closes it. A run that hangs is
    // killed after a minute, and its status (not 1) says so.
    int run(const std::vector<std::string>& options, std::string* output) {
        write_file(dir.file("close.txt"), "close\n");
        std::vector<std::string> args = {"/usr/bin/timeout", "-s", "KILL", "60", QUORLE_BIN};
        args.insert(args.end(), options.begin(), options.end());
        return run_program(dir.path, args, output, environment());
    }
};

TEST_F(ViewerStart, MissingArchiveLeavesTheSettingsAlone) {
    std::string output;
    EXPECT_EQ(run({"--no-dialog"}, &output), 0) << output;
    EXPECT_FALSE(std::filesystem::exists(registry));
}

TEST_F(ViewerStart, FirstRunWithoutDialogCreatesTheKey) {
    make_magazine();
    std::string output;
    EXPECT_EQ(run({"--no-dialog", "--script", "close.txt"}, &output), 1) << output;
    EXPECT_EQ(read_file(registry), FIRST_RUN_FILE) << output;
    EXPECT_EQ(output.find("configuration dialog"), std::string::npos) << output;
}

// The stored music setting (off, where the built-in one is 22 kHz) is what the run
// uses: no sound system is started.
TEST_F(ViewerStart, StoredSettingsAreReadNotRewritten) {
    make_magazine();
    const std::string stored = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"music\"=\"0\"\n\"sleep\"=\"15\"\n";
    write_file(registry, stored);
    std::string output;
    EXPECT_EQ(run({"--no-dialog", "--script", "close.txt"}, &output), 1) << output;
    EXPECT_EQ(read_file(registry), stored) << output;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find("] shutting down directdraw\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("initializing BASS sound system"), std::string::npos) << log;
}

// Without a script the run goes on until it is closed: it is asked to close once it
// has said that it starts without the dialog.
TEST_F(ViewerStart, NoDisplayForTheDialogStartsWithTheStoredSettings) {
    make_magazine();
    std::string output;
    const std::string said = "no display for the configuration dialog; starting with the stored settings";
    EXPECT_EQ(run_until_printed(dir.path, {QUORLE_BIN}, environment({"DISPLAY="}), said, SIGTERM, &output), 1)
        << output;
    EXPECT_NE(output.find(said), std::string::npos) << output;
    EXPECT_EQ(read_file(registry), FIRST_RUN_FILE);
    EXPECT_NE(read_file(dir.file("quorle.log")).find("creating window"), std::string::npos);
}

TEST_F(ViewerStart, DamagedRegistryFileIsLoggedAndLeftAlone) {
    make_magazine();
    const std::string damaged = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"music\"=\"0\n";
    write_file(registry, damaged);
    std::string output;
    EXPECT_EQ(run({"--no-dialog", "--script", "close.txt"}, &output), 1) << output;
    EXPECT_EQ(read_file(registry), damaged);
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find("] settings file '" + registry + "' cannot be read; using the built-in settings, file left unchanged\n"),
              std::string::npos) << log;
    EXPECT_LT(log.find("loading virtual disk"), log.find("settings file"));
}

}  // namespace
