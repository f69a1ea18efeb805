// The panel of a skin in the real viewer, photographed by a scripted run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/bmp_file.h"
#include "support/test_magazine.h"

namespace {

using namespace test_skin;

struct Shot {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};

Shot load_shot(const TempDir& dir, const std::string& name) {
    Shot shot;
    shot.pixels = read_bmp(read_file(dir.file(name)), &shot.width, &shot.height);
    return shot;
}

TEST(PanelRun, SkinIsDrawnWhereItSays) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    int status = run_viewer_script(dir, "wait 2\nshot idle.bmp\n", &out);
    ASSERT_EQ(status, 1) << out;
    Shot idle = load_shot(dir, "idle.bmp");
    ASSERT_EQ(idle.width, 640);
    ASSERT_EQ(idle.height, 480);
    EXPECT_EQ(idle.at(5, 5), BACKGROUND);
    EXPECT_EQ(idle.at(639, 479), BACKGROUND);
    // A one-column article shorter than the viewport fills the bar to 65535 of 65536:
    // every column but the last.
    EXPECT_EQ(idle.at(PAGE_X, PAGE_Y), BAR_FULL);
    EXPECT_EQ(idle.at(PAGE_X + PAGE_W - 2, PAGE_Y + PAGE_H - 1), BAR_FULL);
    EXPECT_EQ(idle.at(PAGE_X + PAGE_W - 1, PAGE_Y + PAGE_H - 1), BAR_EMPTY);
    EXPECT_EQ(idle.at(EXIT_X + 3, EXIT_Y + 3), EXIT_UP);
    // The same script gives the same frames.
    ASSERT_EQ(run_viewer_script(dir, "wait 2\nshot again.bmp\n"), 1);
    EXPECT_EQ(read_file(dir.file("again.bmp")), read_file(dir.file("idle.bmp")));
}

// An article may show a sprite of the skin by its name, but the panel keeps it: the
// background is still drawn under the software cursor after the article is left.
TEST(PanelRun, ArticlePictureNamingASkinSpriteLeavesThePanelWhole) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<LINK NAME=a.pml>MMMM</LINK> and words"});
    files.push_back({"a.pml", "seen <IMG NAME=tlo0> <IMG NAME=exit> <IMG NAME=cursornormal> here"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_registry(dir.file("registry.reg"), {{"panel", "0"}, {"format", "1"}, {"music", "0"}, {"mode", "0"},
                                              {"cursor", "1"}, {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"},
                                              {"history", "0"}});
    std::string out;
    int status = run_viewer_script(dir,
                                   "move 22 44\nwait 2\nclick 22 44\nwait 3\nrclick 300 300\nwait 3\n"
                                   "move 5 5\nwait 2\nmove 300 20\nwait 2\nshot s.bmp\nkey Q\n",
                                   &out);
    ASSERT_EQ(status, 1) << out;
    Shot s = load_shot(dir, "s.bmp");
    EXPECT_EQ(s.at(6, 6), BACKGROUND) << "no stale cursor where the pointer was";
    EXPECT_EQ(s.at(EXIT_X + 3, EXIT_Y + 3), EXIT_UP) << "the exit button is still drawn";
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_EQ(log.find("deleting bitmap 'tlo0.bmp'"), log.rfind("deleting bitmap 'tlo0.bmp'")) << "deleted once";
}

TEST(PanelRun, MissingSkinPictureIsFatalWithStatusZero) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), {{"panel.sdl", "<BITMAP FILE=gone.bmp NAME=tlo0>"}}));
    std::string out;
    EXPECT_EQ(run_viewer_script(dir, "wait 1\n", &out), 0) << out;
    std::string log = read_file(dir.file("quorle.log"));
    // The picture loader's open line is completed by the error line's leading line feed.
    EXPECT_NE(log.find("loading bitmap 'gone.bmp' \n["), std::string::npos) << log;
    EXPECT_NE(log.find("] ERROR: Error while loading bitmap - [gone.bmp] - probably file not found\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("shutting down directdraw\n"), std::string::npos) << log;
    EXPECT_NE(out.find("\xFE Memory not freed"), std::string::npos);
}

TEST(ScriptRun, BadScriptsStopBeforeAnythingIsShown) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), test_magazine_files()));
    const std::string long_line = "wait 1\nmove 1 1 " + std::string(5000, ' ') + "\n";
    struct Case {
        std::string script;
        const char* message;
    } cases[] = {
        {"wait 1\nfly 3\n", "script.txt:2: unknown command 'fly'"},
        {"# comment\nkey Hyper\n", "script.txt:2: unknown key 'Hyper'"},
        {"move 10\n", "script.txt:1: 'move' takes 2 argument(s)"},
        {"await\n", "script.txt:1: 'await' takes 1 argument(s)"},
        {"wait x\n", "script.txt:1: wait: 'x' is not a number"},
        {"wait 2000000\n", "script.txt:1: wait: '2000000' is out of range (0 to 1000000)"},
        {"wait -1\n", "script.txt:1: wait: '-1' is out of range (0 to 1000000)"},
        {long_line, "script.txt:2: line longer than 4094 bytes"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(run_viewer_script(dir, c.script, &out), 2) << c.script;
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(read_file(dir.file("quorle.log")), "") << "nothing started";
    }
    // Something that is not a readable regular file is no script.
    std::filesystem::create_directory(dir.file("folder"));
    for (const char* name : {"folder", "missing.txt"}) {
        std::string out;
        EXPECT_EQ(run_program(dir.path, {QUORLE_BIN, "--script", name}, &out), 2) << name;
        EXPECT_NE(out.find(std::string("cannot read the script '") + name + "'"), std::string::npos) << out;
    }
}

// A NUL byte ends the text of its line, as in any C text: a line that starts with
// one is empty, and one after a command leaves the command whole.
TEST(ScriptRun, NulBytesEndTheirLine) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), test_magazine_files()));
    const std::string script("wait 1\n\0\nshot a.bmp\0 not read\nkey Q\n", 36);
    std::string out;
    EXPECT_EQ(run_viewer_script(dir, script, &out), 1) << out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("a.bmp"))) << out;
}

// `await` holds the script, with no frames run, until another program makes its
// file: the shot after it is written only once the file is there. A file that is
// there already holds nothing.
TEST(ScriptRun, AwaitHoldsTheScriptUntilItsFileExists) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::atomic<bool> ended{false}, second_early{false};
    std::thread other([&] {
        while (!ended && read_file(dir.file("first.bmp")).size() < 640 * 480 * 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        second_early = std::filesystem::exists(dir.file("second.bmp"));
        if (!ended) write_file(dir.file("go"), "");
    });
    std::string out;
    int status = run_viewer_script(dir, "wait 2\nshot first.bmp\nawait go\nshot second.bmp\n", &out);
    ended = true;
    other.join();
    ASSERT_EQ(status, 1) << out;
    ASSERT_TRUE(std::filesystem::exists(dir.file("go")));
    ASSERT_TRUE(std::filesystem::exists(dir.file("second.bmp"))) << out;
    EXPECT_FALSE(second_early) << "the second shot came before the file";
    EXPECT_GE(std::filesystem::last_write_time(dir.file("second.bmp")), std::filesystem::last_write_time(dir.file("go")));
    EXPECT_EQ(read_file(dir.file("second.bmp")), read_file(dir.file("first.bmp"))) << "the same frame";

    std::filesystem::remove(dir.file("second.bmp"));
    EXPECT_EQ(run_viewer_script(dir, "await quorle.res\nwait 2\nshot second.bmp\n", &out), 1) << out;
    EXPECT_TRUE(std::filesystem::exists(dir.file("second.bmp"))) << out;
}

// Keys the key table does not use still count as keyboard input: Shift between
// two Downs makes the second one move the link cursor again (mouse mode ends).
TEST(ScriptRun, EveryKeyNameIsAccepted) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "hello"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string script = "wait 1\n";
    for (const char* key : {"Shift", "Ctrl", "Alt", "Tab", "Backspace", "Insert", "Delete", "CapsLock", "Space",
                            "F3", "F4", "F5", "F6", "F8", "F9", "F10", "F11", "F12", "0", "9", "x"})
        script += std::string("key ") + key + "\nwait 1\n";
    std::string out;
    EXPECT_EQ(run_viewer_script(dir, script, &out), 1) << out;
}

}  // namespace

namespace {

// The software cursor appears at the pointer after the first mouse message, also
// with covers switched on (no cover sequence holds the pointer back).
TEST(PanelRun, SoftwareCursorFollowsThePointer) {
    for (const char* covers : {"0", "1"}) {
        SCOPED_TRACE(std::string("covers ") + covers);
        TempDir dir;
        ArchiveFiles files = test_magazine_files();
        files.push_back({"index.pml", "hello"});
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_registry(dir.file("registry.reg"),
                       {{"panel", "0"}, {"format", "1"}, {"music", "0"}, {"mode", "0"}, {"cursor", "1"},
                        {"sleep", "2000"}, {"pagefx", "0"}, {"covers", covers}, {"history", "0"}});
        ASSERT_EQ(run_viewer_script(dir, "wait 2\nshot before.bmp\nmove 300 300\nwait 2\nshot after.bmp\n"), 1);
        Shot before = load_shot(dir, "before.bmp");
        Shot after = load_shot(dir, "after.bmp");
        ASSERT_EQ(after.width, 640);
        EXPECT_NE(before.at(303, 303), 0xFF00FFu);  // hidden until the mouse moves
        EXPECT_EQ(after.at(303, 303), 0xFF00FFu);
    }
}

}  // namespace
