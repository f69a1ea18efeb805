// The settings steps of the real viewer's start-up: the first run's key, --no-dialog,
// no display for the dialog, a damaged registry file, and a missing archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fixtures.h"

#include "settings_fixture.h"

namespace {

class ViewerStart : public ::testing::Test {
protected:
    TempDir dir;
    std::string registry;
    void SetUp() override { registry = dir.file("config/registry.reg"); }
    void make_magazine() { ASSERT_TRUE(make_archive(dir.file("quorle.res"), {{"index.pml", "<TITLE>x</TITLE>"}})); }
    // Runs the viewer headless with a script that closes it. The run is bounded by
    // `timeout` so that a viewer which cannot run scripts yet is still ended.
    int run(const std::vector<std::string>& options, std::string* output, std::vector<std::string> env = {}) {
        write_file(dir.file("close.txt"), "close\n");
        std::vector<std::string> args = {"/usr/bin/timeout", "--preserve-status", "-s", "TERM", "60", QUORLE_BIN};
        args.insert(args.end(), options.begin(), options.end());
        env.push_back("QUORLE_REGISTRY=" + registry);
        env.push_back("SDL_VIDEODRIVER=offscreen");
        env.push_back("SDL_AUDIODRIVER=dummy");
        return run_program(dir.path, args, output, env);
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
    run({"--no-dialog", "--script", "close.txt"}, &output);
    EXPECT_EQ(read_file(registry), FIRST_RUN_FILE) << output;
    EXPECT_EQ(output.find("configuration dialog"), std::string::npos) << output;
}

TEST_F(ViewerStart, StoredSettingsAreReadNotRewritten) {
    make_magazine();
    const std::string stored = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"music\"=\"0\"\n\"sleep\"=\"15\"\n";
    write_file(registry, stored);
    std::string output;
    run({"--no-dialog", "--script", "close.txt"}, &output);
    EXPECT_EQ(read_file(registry), stored) << output;
}

TEST_F(ViewerStart, NoDisplayForTheDialogStartsWithTheStoredSettings) {
    make_magazine();
    std::string output;
    run({}, &output, {"DISPLAY="});
    EXPECT_NE(output.find("no display for the configuration dialog; starting with the stored settings"),
              std::string::npos) << output;
    EXPECT_EQ(read_file(registry), FIRST_RUN_FILE);
    EXPECT_NE(read_file(dir.file("quorle.log")).find("creating window"), std::string::npos);
}

TEST_F(ViewerStart, DamagedRegistryFileIsLoggedAndLeftAlone) {
    make_magazine();
    const std::string damaged = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\n\"music\"=\"0\n";
    write_file(registry, damaged);
    std::string output;
    run({"--no-dialog", "--script", "close.txt"}, &output);
    EXPECT_EQ(read_file(registry), damaged);
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find("] settings file '" + registry + "' cannot be read; using the built-in settings, file left unchanged\n"),
              std::string::npos) << log;
    EXPECT_LT(log.find("loading virtual disk"), log.find("settings file"));
}

}  // namespace
