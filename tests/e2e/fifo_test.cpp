// Named pipes where the programs read files by name: the archive, the settings file,
// the archive replaced under F5. Nothing waits for a writer that never
// comes: the viewer and the tool refuse at once with "not a regular file". And a
// termination signal that arrives while the program does wait ends the wait.
// Every run here is bounded: a program found stuck is killed and the test fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/signals.h"
#include "platform/window.h"
#include "support/child_run.h"
#include "support/test_magazine.h"
#include "support/watched_run.h"

namespace {

namespace fs = std::filesystem;

const int k_bound_seconds = 60;

struct Magazine {
    TempDir dir;
    Magazine() {
        ArchiveFiles files = test_magazine_files();
        files.push_back({"index.pml", "<TITLE NAME=Index>text"});
        EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_test_registry(dir.file("registry.reg"), 1);
        write_file(dir.file("script.txt"), "wait 2\n");
    }
    std::vector<std::string> viewer_env() const {
        return {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    }
};

void make_pipe(const std::string& path) {
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
}

struct ViewerCase {
    const char* what;
    const char* pipe;    // the file made a named pipe
    int status;          // 0: refused at start-up; 1: a normal run
    const char* says;    // on standard error
};

class PipeForViewer : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(PipeForViewer, IsNotWaitedFor) {
    const ViewerCase& c = GetParam();
    Magazine mag;
    make_pipe(mag.dir.file(c.pipe));
    std::string out;
    WatchedRun run;
    run.args = {QUORLE_BIN, "--script", "script.txt"};
    run.env = mag.viewer_env();
    int status = watched_run(mag.dir.path, run, &out, k_bound_seconds);
    ASSERT_NE(status, -1) << "the viewer waited on the pipe " << c.pipe << "\n" << out;
    EXPECT_EQ(status, c.status) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PipeForViewer,
    ::testing::Values(
        ViewerCase{"archive", "quorle.res", 0, "cannot open the magazine 'quorle.res': not a regular file"},
        ViewerCase{"settings", "registry.reg", 1, "registry.reg' cannot be read; using the built-in settings"}),
    [](const ::testing::TestParamInfo<ViewerCase>& info) { return std::string(info.param.what); });

// Every tool command that opens a magazine refuses a pipe at once, with status 1.
TEST(PipeForTool, EveryCommandRefusesItAtOnce) {
    TempDir dir;
    make_pipe(dir.file("pipe.res"));
    const std::vector<std::vector<std::string>> commands = {
        {"verify", "pipe.res"},
        {"list", "pipe.res"},
        {"extract", "pipe.res", "-C", "out"},
        {"lint", "pipe.res"},
        {"parse", "index.pml", "--archive", "pipe.res"},
        {"search", "word", "--archive", "pipe.res"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        WatchedRun run;
        run.args = {QUORLE_TOOL_BIN};
        run.args.insert(run.args.end(), command.begin(), command.end());
        std::string out;
        int status = watched_run(dir.path, run, &out, k_bound_seconds);
        ASSERT_NE(status, -1) << "quorle-tool waited on the pipe";
        EXPECT_EQ(status, 1) << out;
        EXPECT_NE(out.find("not a regular file"), std::string::npos) << out;
    }
}

// F5 after the archive was replaced by a pipe: the new one is refused at once and
// the open archive stays. The replacement happens once the viewer runs (its first
// shot is out); F5 and the close follow it through the viewer's own event queue.
TEST(PipeUnderF5, KeepsTheOpenArchive) {
    Magazine mag;
    write_file(mag.dir.file("script.txt"), "wait 2\nshot ready.bmp\nwait 1000000\n");
    std::string dir = mag.dir.path;
    ChildRun child = run_viewer_child(dir, {"quorle", "--script", "script.txt"}, mag.viewer_env(), [dir] {
        alarm(k_bound_seconds);  // a viewer stuck on the pipe ends with SIGALRM
        std::thread([dir] {
            while (read_file(dir + "/ready.bmp").size() < 640 * 480 * 3)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            fs::remove(dir + "/quorle.res");
            if (mkfifo((dir + "/quorle.res").c_str(), 0600) != 0) _exit(124);
            window_push_key(VK_F5, 1);
            window_push_key(VK_F5, 0);
            window_push_close();
        }).detach();
    });
    ASSERT_NE(child.status, 128 + SIGALRM) << "F5 waited on the pipe\n" << child.output;
    EXPECT_EQ(child.status, 1) << child.output;
    EXPECT_NE(child.output.find("reload: 'quorle.res' refused (not a regular file); the open one is kept"),
              std::string::npos)
        << child.output;
    EXPECT_EQ(read_file(mag.dir.file("history.log")), "index.pml\r\n");
}

// A termination signal that arrives while the program waits (here in opening a pipe
// that no one reads) ends the wait: the call fails with EINTR and the signal is
// noted, so the program goes on to close. A call restarted after the handler would
// leave it waiting for good.
TEST(SignalOnce, EndsTheWaitItArrivesIn) {
    TempDir dir;
    make_pipe(dir.file("pipe"));
    std::string pipe = dir.file("pipe");
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        signals_install();
        int fd = open(pipe.c_str(), O_WRONLY);
        _exit(fd < 0 && errno == EINTR && signals_received() ? 0 : 3);
    }
    ASSERT_GT(pid, 0);
    int waiting = watched_until_blocked(pid, SYS_openat, -1, k_bound_seconds);
    if (waiting) kill(pid, SIGTERM);
    int status = watched_wait(pid, k_bound_seconds);
    ASSERT_TRUE(waiting) << "the child never waited on the pipe; status " << status;
    EXPECT_EQ(status, 0) << (status == -1 ? "the signal did not end the wait" : "the wait did not end with EINTR");
}

}  // namespace
