// Working directory and folder creation through POSIX getcwd, chdir and mkdir.
#include "platform/directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int directory_get_current(char* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    return getcwd(buffer, capacity) ? 1 : 0;
}

int directory_set_current(const char* path) { return path && chdir(path) == 0 ? 1 : 0; }

int directory_create(const char* name) {
    if (!name || !name[0]) return 0;
    if (mkdir(name, 0755) == 0) return 1;
    if (errno != EEXIST) return 0;
    struct stat info;
    return stat(name, &info) == 0 && S_ISDIR(info.st_mode) ? 1 : 0;
}
