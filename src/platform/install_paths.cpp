// The installed sample magazine's path, found from /proc/self/exe.
#include "platform/install_paths.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#ifndef QUORLE_INSTALL_DATADIR
#define QUORLE_INSTALL_DATADIR "/usr/local/share"
#endif

static const char k_sample[] = "/quorle/quorle.res";

// The running program's prefix: its path without the last two components
// (/usr/bin/quorle gives /usr). Returns 1, or 0 when it cannot be read.
static int program_prefix(char* out, size_t capacity) {
    ssize_t n = readlink("/proc/self/exe", out, capacity - 1);
    if (n <= 0 || (size_t)n >= capacity - 1) return 0;
    out[n] = 0;
    for (int cut = 0; cut < 2; cut++) {
        char* slash = std::strrchr(out, '/');
        if (!slash) return 0;
        *slash = 0;
    }
    return 1;
}

int install_sample_path(char* out, size_t capacity) {
    char prefix[4096];
    if (program_prefix(prefix, sizeof prefix)) {
        int n = std::snprintf(out, capacity, "%s/share%s", prefix, k_sample);
        if (n > 0 && (size_t)n < capacity && access(out, R_OK) == 0) return 1;
    }
    int n = std::snprintf(out, capacity, "%s%s", QUORLE_INSTALL_DATADIR, k_sample);
    return n > 0 && (size_t)n < capacity;
}
