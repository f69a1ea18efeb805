// Two viewers running at once in one folder: each keeps a whole log of its own (the
// first quorle.log, the second quorle.2.log, said on its standard error), and
// history.log ends up holding the articles both opened, however they close.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/program_streams.h"
#include "support/test_magazine.h"

namespace {

struct Folder {
    TempDir dir;
    Folder() {
        ArchiveFiles files = test_magazine_files();
        files.push_back({"index.pml", "<TITLE NAME=Index>The contents."});
        files.push_back({"a.pml", "<TITLE NAME=A>Article a."});
        files.push_back({"b.pml", "<TITLE NAME=B>Article b."});
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_test_registry(dir.file("registry.reg"), 1);
        write_file(dir.file("history.log"), "earlier.pml\r\n");
    }

    // Starts a viewer at `article` that saves `marker` once its loop runs, then waits
    // until it is closed. Its output goes to <name>.out.
    pid_t start(const std::string& name, const std::string& article) {
        write_file(dir.file(name + ".txt"), "wait 2\nshot " + name + ".bmp\nwait 1000000\n");
        return start_program(dir.path, {QUORLE_BIN, "--open", article, "--script", name + ".txt"},
                             {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                              "SDL_AUDIODRIVER=dummy"},
                             dir.file(name + ".out"));
    }

    // Waits until the viewer's marker shot is on disk (a whole 640 x 480 frame), or it ended.
    bool wait_until_running(const std::string& name, pid_t pid) {
        for (int i = 0; i < 2400; i++) {
            if (read_file(dir.file(name + ".bmp")).size() >= 640 * 480 * 3) return true;
            if (kill(pid, 0) != 0) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }
};

// A log is whole when it starts with the banner, holds the display's shutdown and
// ends with a whole line.
void expect_whole_log(const std::string& log, const char* opened, const char* not_opened) {
    EXPECT_EQ(log.find("] ===> "), 9u) << log;
    EXPECT_NE(log.find("] shutting down directdraw\n"), std::string::npos) << log;
    EXPECT_TRUE(!log.empty() && log.back() == '\n') << log;
    EXPECT_NE(log.find(std::string("pml parse '") + opened + "'"), std::string::npos) << log;
    EXPECT_EQ(log.find(std::string("pml parse '") + not_opened + "'"), std::string::npos) << log;
}

// Both run at once; the first closes, then the second, which read history.log before
// the first wrote its names: those names are kept.
TEST(TwoViewers, BothKeepTheirLogsAndTheirHistory) {
    Folder f;
    pid_t first = f.start("first", "a.pml");
    ASSERT_TRUE(f.wait_until_running("first", first)) << read_file(f.dir.file("first.out"));
    pid_t second = f.start("second", "b.pml");
    ASSERT_TRUE(f.wait_until_running("second", second)) << read_file(f.dir.file("second.out"));

    kill(first, SIGTERM);
    EXPECT_EQ(wait_program(first), 1);
    kill(second, SIGTERM);
    EXPECT_EQ(wait_program(second), 1);

    EXPECT_EQ(read_file(f.dir.file("history.log")), "earlier.pml\r\nindex.pml\r\na.pml\r\nb.pml\r\n");
    expect_whole_log(read_file(f.dir.file("quorle.log")), "a.pml", "b.pml");
    expect_whole_log(read_file(f.dir.file("quorle.2.log")), "b.pml", "a.pml");
    std::string said = read_file(f.dir.file("second.out"));
    EXPECT_NE(said.find("quorle: another viewer writes quorle.log here; this one writes quorle.2.log"),
              std::string::npos)
        << said;
    EXPECT_EQ(read_file(f.dir.file("first.out")).find("another viewer"), std::string::npos);
    for (const char* out : {"first.out", "second.out"})
        EXPECT_EQ(read_file(f.dir.file(out)).find("Sanitizer"), std::string::npos) << read_file(f.dir.file(out));
}

// Both are told to close at the same moment: whichever merges first, every name is in
// the file once.
TEST(TwoViewers, ClosingTogetherKeepsEveryNameOnce) {
    Folder f;
    pid_t first = f.start("first", "a.pml");
    ASSERT_TRUE(f.wait_until_running("first", first));
    pid_t second = f.start("second", "b.pml");
    ASSERT_TRUE(f.wait_until_running("second", second));

    kill(first, SIGTERM);
    kill(second, SIGTERM);
    EXPECT_EQ(wait_program(first), 1);
    EXPECT_EQ(wait_program(second), 1);

    std::string history = read_file(f.dir.file("history.log"));
    EXPECT_TRUE(history == "earlier.pml\r\nindex.pml\r\na.pml\r\nb.pml\r\n" ||
                history == "earlier.pml\r\nindex.pml\r\nb.pml\r\na.pml\r\n")
        << history;
}

// When the first viewer has gone, the next one takes quorle.log again.
TEST(TwoViewers, ALaterViewerTakesTheFirstLogAgain) {
    Folder f;
    pid_t first = f.start("first", "a.pml");
    ASSERT_TRUE(f.wait_until_running("first", first));
    kill(first, SIGTERM);
    EXPECT_EQ(wait_program(first), 1);
    pid_t later = f.start("later", "b.pml");
    ASSERT_TRUE(f.wait_until_running("later", later));
    kill(later, SIGTERM);
    EXPECT_EQ(wait_program(later), 1);
    expect_whole_log(read_file(f.dir.file("quorle.log")), "b.pml", "a.pml");
    EXPECT_EQ(read_file(f.dir.file("quorle.2.log")), "");
    EXPECT_EQ(read_file(f.dir.file("later.out")).find("another viewer"), std::string::npos);
}

}  // namespace
