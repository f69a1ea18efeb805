// Background runs of the real programs: fork, limits, exec; bounded waits; the
// blocked system call read from /proc.
#include "support/watched_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "support/fixtures.h"

extern char** environ;

namespace {

// The polling interval for both waits: an end or a blocked call is noticed at most about 5 ms
// late, and the test process wakes that often meanwhile.
const auto k_poll = std::chrono::milliseconds(5);

// Builds the child's whole environment: an ASAN_OPTIONS entry first when a limit applies under the
// sanitizer, then the run's own entries, then every inherited variable, so a lookup that takes the
// first match sees the run's values.
std::vector<std::string> environment_for(const WatchedRun& run) {
    std::vector<std::string> out = run.env;
    if (run.memory_mb && programs_have_address_sanitizer()) {
        const char* inherited = std::getenv("ASAN_OPTIONS");
        // The inherited options are kept in front, joined by ':'; for example "detect_leaks=0"
        // with a 64 MB limit gives
        // "detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=64".
        std::string options = inherited && inherited[0] ? std::string(inherited) + ":" : "";
        options += "allocator_may_return_null=1:max_allocation_size_mb=" + std::to_string(run.memory_mb);
        out.insert(out.begin(), "ASAN_OPTIONS=" + options);
    }
    for (char** e = environ; *e; e++) out.push_back(*e);
    return out;
}

// In the child: standard streams, the limit, then the program. Never returns.
[[noreturn]] void exec_child(const std::string& cwd, const WatchedRun& run, std::vector<std::string> env) {
    // Each failing step ends the child with its own code, 120 to 123, since the child has no other
    // way to report. It uses _exit so the parent's atexit handlers and copied stdio buffers are
    // not run in the child.
    if (chdir(cwd.c_str()) != 0) _exit(120);
    int in = open("/dev/null", O_RDONLY);
    int out = open(run.stdout_path.empty() ? "/dev/null" : run.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // With no error path, standard error is a dup of standard output's descriptor, so both streams
    // land in one file in the order they were written.
    int err = run.stderr_path.empty() ? dup(out) : open(run.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(121);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (run.memory_mb && !programs_have_address_sanitizer()) {
        // Megabytes to bytes: 64 << 20 = 67108864, set as both the soft and hard address-space
        // limit.
        rlim_t bytes = (rlim_t)run.memory_mb << 20;
        struct rlimit limit = {bytes, bytes};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(122);
    }
    // The arguments and environment are copied into owned strings because execve wants non-const
    // char pointers; these stay valid until execve.
    std::vector<std::string> args = run.args;
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(123);
}

// A signal gives 128 plus its number, for example SIGKILL (9) gives 137.
int status_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

// 1 once the process has ended (it is left to be reaped).
int has_ended(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT leaves the ended child unreaped, so the waitpid that follows still gets its status.
    // With WNOHANG and nothing ended, si_pid stays 0 from the zeroed struct. A waitid error counts
    // as ended, so no loop spins on a process that cannot be waited for.
    if (waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0) return 1;
    return info.si_pid == pid;
}

}  // namespace

int programs_have_address_sanitizer() {
#ifdef __SANITIZE_ADDRESS__
    return 1;
#else
    return 0;
#endif
}

int sanitizer_reported(const std::string& output) {
    for (const char* said : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (output.find(said) != std::string::npos) return 1;
    return 0;
}

pid_t watched_start(const std::string& cwd, const WatchedRun& run) {
    std::vector<std::string> env = environment_for(run);
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) exec_child(cwd, run, env);
    return pid;
}

int watched_wait(pid_t pid, int bound_seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(bound_seconds);
    while (!has_ended(pid) && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(k_poll);
    int status = 0;
    // The final check decides: a program that ends just as the bound passes still gets its status.
    if (has_ended(pid)) return waitpid(pid, &status, 0) == pid ? status_of(status) : -1;
    // When the bound has passed, the program is killed and reaped so no zombie outlives the test.
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

int watched_until_blocked(pid_t pid, long number, long first, int bound_seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(bound_seconds);
    std::string proc = "/proc/" + std::to_string(pid);
    while (!has_ended(pid) && std::chrono::steady_clock::now() < end) {
        // Asleep (not merely waiting for a processor in the middle of a quick call),
        // and in the call: "NUMBER ARG0 ARG1 ...".
        std::string stat = read_file(proc + "/stat");
        // The state letter follows the last ')', because the command name in parentheses may
        // itself hold spaces or ')'. 'S' is an interruptible sleep.
        size_t close = stat.rfind(')');
        int asleep = close != std::string::npos && stat.compare(close, 4, ") S ") == 0;
        long call = -1;
        unsigned long argument = 0;
        if (FILE* file = asleep ? std::fopen((proc + "/syscall").c_str(), "r") : nullptr) {
            // Unless the first two fields parse as a decimal call number and a hex first argument,
            // call stays -1 and cannot match.
            if (std::fscanf(file, "%ld %lx", &call, &argument) != 2) call = -1;
            std::fclose(file);
        }
        if (call == number && (first < 0 || argument == (unsigned long)first)) return 1;
        std::this_thread::sleep_for(k_poll);
    }
    return 0;
}

// The run is taken by value, so redirecting both streams into the capture file in cwd leaves the
// caller's run untouched. The capture is read even after a timeout, then removed.
int watched_run(const std::string& cwd, WatchedRun run, std::string* out, int bound_seconds) {
    std::string capture = cwd + "/.watched-output";
    run.stdout_path = capture;
    run.stderr_path.clear();
    pid_t pid = watched_start(cwd, run);
    if (pid < 0) return -1;
    int status = watched_wait(pid, bound_seconds);
    if (out) *out = read_file(capture);
    std::remove(capture.c_str());
    return status;
}
