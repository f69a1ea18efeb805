// External addresses on a desktop go to xdg-open, started directly with an argument vector.
#include "platform/shell_open.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

// Earlier helpers that have ended are collected on the next call (they are not
// waited for, so the viewer never blocks on the desktop).
enum { MAX_HELPERS = 16 };
static pid_t s_helpers[MAX_HELPERS];

static void collect_helpers() {
    for (pid_t& pid : s_helpers) {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == pid) pid = 0;
    }
}

int shell_open_address(const char* address) {
    if (!address || !address[0]) return 0;
    collect_helpers();
    char program[] = "xdg-open";
    char* argv[] = {program, const_cast<char*>(address), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid;
    int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return 0;
    for (pid_t& slot : s_helpers) {
        if (slot <= 0) {
            slot = pid;
            break;
        }
    }
    return 1;
}
