// Termination signals to a running viewer: SIGTERM (log-out), SIGINT (Ctrl+C) and
// SIGHUP (the terminal went) end it as its close box does, with the shutdown's
// history.log, memory report and status 1; a second signal during a shutdown that
// hangs ends it at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/test_magazine.h"
#include "support/watched_run.h"

extern char** environ;

namespace {

// The viewer started in dir on a script that waits for a long time; its standard
// output goes to `output` (dir/output.txt by default), its standard error to
// dir/output.txt.
pid_t start_viewer(const TempDir& dir, const std::string& output = "") {
    write_file(dir.file("script.txt"), "wait 2\nshot ready.bmp\nwait 1000000\n");
    std::vector<std::string> env = {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                                    "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; e++) env.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = QUORLE_BIN, option = "--script", script = "script.txt";
    char* argv[] = {program.data(), option.data(), script.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path.c_str());
    posix_spawn_file_actions_addopen(&actions, 2, dir.file("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output.empty()) posix_spawn_file_actions_adddup2(&actions, 2, 1);
    else posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until the loop runs: the script's first shot has been written.
void wait_for_start(const TempDir& dir) {
    for (int i = 0; i < 1200 && read_file(dir.file("ready.bmp")).size() < 640 * 480 * 3; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
}

int wait_for_end(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Magazine {
    TempDir dir;
    Magazine() {
        ArchiveFiles files = test_magazine_files();
        files.push_back({"index.pml", "<TITLE NAME=Index>text"});
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_test_registry(dir.file("registry.reg"), 1);
        write_file(dir.file("history.log"), "earlier.pml\r\n");
    }
};

class Signal : public ::testing::TestWithParam<int> {};

TEST_P(Signal, EndsTheViewerAsTheCloseBoxDoes) {
    Magazine mag;
    pid_t pid = start_viewer(mag.dir);
    ASSERT_GT(pid, 0);
    wait_for_start(mag.dir);
    kill(pid, GetParam());
    EXPECT_EQ(wait_for_end(pid), 1);
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "earlier.pml\r\nindex.pml\r\n");
    std::string log = read_file(mag.dir.file("quorle.log"));
    EXPECT_NE(log.find("] shutting down directdraw\n"), std::string::npos) << log;
    std::string output = read_file(mag.dir.file("output.txt"));
    EXPECT_NE(output.find("\xFE Memory not freed = "), std::string::npos) << output;
    EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
}

INSTANTIATE_TEST_SUITE_P(Termination, Signal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP";
                         });

// The shutdown hangs writing its memory report into a pipe that is full and that no
// one reads; once the viewer sits in that write, a second signal ends it there. The
// history, written before the report, is whole.
TEST(SignalTwice, SecondSignalEndsAHangingShutdownAtOnce) {
    Magazine mag;
    std::string pipe = mag.dir.file("stdout.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);  // kept open, never read
    ASSERT_GE(reader, 0);
    pid_t pid = start_viewer(mag.dir, pipe);
    ASSERT_GT(pid, 0);
    wait_for_start(mag.dir);
    // Filled through a description of its own, so the viewer's writes still block.
    int filler = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(filler, 0);
    // Whole pages first, then byte by byte: a write of up to a page goes in whole or
    // not at all, so the last page's room is filled one byte at a time.
    char block[4096] = {};
    while (write(filler, block, sizeof block) > 0) {
    }
    while (write(filler, block, 1) > 0) {
    }
    kill(pid, SIGTERM);
    int stuck = watched_until_blocked(pid, SYS_write, 1, 60);
    if (stuck) kill(pid, SIGTERM);
    int status = watched_wait(pid, 60);
    close(filler);
    close(reader);
    ASSERT_TRUE(stuck) << "the shutdown never sat in its write to standard output; status " << status << "\n"
                       << read_file(mag.dir.file("output.txt"));
    EXPECT_EQ(status, 128 + SIGTERM) << "-1: the second signal did not end it";
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "earlier.pml\r\nindex.pml\r\n");
}

}  // namespace
