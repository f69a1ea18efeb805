// A program on a pseudo-terminal, signalled when its output shows a given text.
#include "support/terminal_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace {

enum { SILENCE_LIMIT_MS = 120000 };

// A new terminal pair: the reading side, and the program's side in raw mode so that
// its "\n" stays "\n". Returns 0 when the system has none to give.
int open_terminal(int* master, int* slave) {
    *master = posix_openpt(O_RDWR | O_NOCTTY);
    if (*master < 0) return 0;
    const char* name = nullptr;
    if (grantpt(*master) != 0 || unlockpt(*master) != 0 || !(name = ptsname(*master)) ||
        (*slave = open(name, O_RDWR | O_NOCTTY)) < 0) {
        close(*master);
        return 0;
    }
    termios raw{};
    if (tcgetattr(*slave, &raw) == 0) {
        cfmakeraw(&raw);
        tcsetattr(*slave, TCSANOW, &raw);
    }
    return 1;
}

pid_t spawn_on(int slave, int master, const std::string& cwd, const std::vector<std::string>& args,
               const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, slave, 1);
    posix_spawn_file_actions_adddup2(&actions, slave, 2);
    posix_spawn_file_actions_addclose(&actions, slave);
    posix_spawn_file_actions_addclose(&actions, master);
    // The added variables first, so they win over inherited ones of the same name.
    std::vector<std::string> environment = env;
    for (char** e = environ; *e; e++) environment.push_back(*e);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = args;
    std::vector<char*> argv;
    for (std::string& a : argv_copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

int run_until_printed(const std::string& cwd, const std::vector<std::string>& args, const std::vector<std::string>& env,
                      const std::string& wait_for, int signal_number, std::string* out) {
    out->clear();
    int master = -1, slave = -1;
    if (!open_terminal(&master, &slave)) return -1;
    pid_t pid = spawn_on(slave, master, cwd, args, env);
    close(slave);
    if (pid < 0) {
        close(master);
        return -1;
    }
    // Read until the program's side is closed (EIO). A program silent for two minutes
    // is taken as hung and killed, so that a run which never prints the text ends.
    int signalled = 0;
    char block[4096];
    for (;;) {
        pollfd ready = {master, POLLIN, 0};
        int polled = poll(&ready, 1, SILENCE_LIMIT_MS);
        if (polled < 0 && errno == EINTR) continue;
        if (polled == 0) {
            kill(pid, SIGKILL);
            out->append("\n[killed after two silent minutes]\n");
            break;
        }
        ssize_t got = read(master, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        out->append(block, (size_t)got);
        if (!signalled && out->find(wait_for) != std::string::npos) {
            kill(pid, signal_number);
            signalled = 1;
        }
    }
    close(master);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
