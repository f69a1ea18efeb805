// Termination signals to a running viewer: SIGTERM (log-out), SIGINT (Ctrl+C) and
// SIGHUP (the terminal went) end it as its close box does, with the shutdown's
// history.log, memory report and status 1; a second signal during a shutdown that
// hangs ends it at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/test_magazine.h"

extern char** environ;

namespace {

// The viewer started in dir on a script that waits for a long time; its output goes
// to dir/output.txt.
pid_t start_viewer(const TempDir& dir) {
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
    posix_spawn_file_actions_addopen(&actions, 1, dir.file("output.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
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

// The shutdown hangs waiting for history.log's lock, which this test holds as another
// viewer would; the second signal ends the process there, and the earlier history is
// untouched.
TEST(SignalTwice, SecondSignalEndsAHangingShutdownAtOnce) {
    Magazine mag;
    int lock = open(mag.dir.file("history.log.lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    pid_t pid = start_viewer(mag.dir);
    ASSERT_GT(pid, 0);
    wait_for_start(mag.dir);
    kill(pid, SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, SIGTERM);
    EXPECT_EQ(wait_for_end(pid), 128 + SIGTERM);
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "earlier.pml\r\n");
    close(lock);
}

}  // namespace
