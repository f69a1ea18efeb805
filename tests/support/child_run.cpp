// Forked runs of app_main: output through a pipe, the number of allocations written
// at exit.
#include "support/child_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/memory.h"
#include "shell/app.h"
#include "support/fixtures.h"

namespace {

// The file write_calls fills. It is set in the child before the atexit registration.
std::string s_calls_file;

// Runs at exit in the child and records mem_call_count in a file, because the parent cannot see
// the child's memory. If the file cannot be opened, nothing is written and the parent's calls
// stays -1.
void write_calls() {
    if (FILE* file = std::fopen(s_calls_file.c_str(), "w")) {
        std::fprintf(file, "%lld\n", (long long)mem_call_count());
        std::fclose(file);
    }
}

// Standard output and error go into a pipe the parent reads: a pipe takes no file
// space, so a child whose file writes are made to fail still reports.
[[noreturn]] void child(int output, const std::string& dir, const std::vector<std::string>& args,
                        const std::vector<std::string>& env, const std::function<void()>& prepare) {
    // Exit code 120 marks a child that could not enter dir, before anything else runs.
    if (chdir(dir.c_str()) != 0) _exit(120);
    dup2(output, 1);
    dup2(output, 2);
    // After the dup2 calls, only descriptors 1 and 2 hold the pipe's write end. The parent's read
    // therefore sees end-of-file once the child is gone.
    close(output);
    // Each entry is split at its first '=', and setenv replaces any value already set.
    for (const std::string& e : env) {
        size_t eq = e.find('=');
        setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    s_calls_file = dir + "/.child-calls";
    std::atexit(write_calls);
    if (prepare) prepare();
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    // argv points into copy because app_main takes modifiable char* strings; copy must outlive the
    // call.
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = app_main((int)copy.size(), argv.data());
    std::fflush(nullptr);
    // std::exit rather than _exit, so the registered write_calls runs.
    std::exit(status);
}

}  // namespace

ChildRun run_viewer_child(const std::string& dir, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::function<void()>& prepare) {
    // Flushes buffered output before fork, so the child does not inherit it and write it a second
    // time.
    std::fflush(nullptr);
    ChildRun run;
    int pipe_ends[2];
    // If the pipe fails, the defaults come back: status -1, empty output, calls -1.
    if (pipe(pipe_ends) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipe_ends[0]);
        child(pipe_ends[1], dir, args, env, prepare);
    }
    // The parent drops its write end; otherwise read would never see end-of-file.
    close(pipe_ends[1]);
    char block[4096];
    ssize_t got;
    // Interrupted reads are retried, and any other error stops the reading.
    while ((got = read(pipe_ends[0], block, sizeof block)) != 0) {
        if (got > 0) run.output.append(block, (size_t)got);
        else if (errno != EINTR) break;
    }
    close(pipe_ends[0]);
    // When fork failed, the only write end was closed above, so the loop ended at once; status
    // stays -1.
    if (pid < 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is reported as 128 + the signal number.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::string calls = read_file(dir + "/.child-calls");
    // An empty or missing file leaves calls at -1, which is the case when the child did not end
    // through exit.
    if (!calls.empty()) run.calls = std::atoll(calls.c_str());
    // Removed so that a later run in the same dir cannot read this count.
    std::remove((dir + "/.child-calls").c_str());
    return run;
}
