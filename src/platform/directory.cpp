// Working directory and folder creation through POSIX getcwd, chdir and mkdir.
#include "platform/directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_write.h"

int directory_get_current(char* buffer, size_t capacity) {
    if (!buffer || capacity == 0) return 0;
    return getcwd(buffer, capacity) ? 1 : 0;
}

int directory_set_current(const char* path) { return path && chdir(path) == 0 ? 1 : 0; }

// Makes the open folder the working directory and closes it, keeping the errno of a
// refused change. 0 when `folder` is no open folder or cannot be entered.
static int enter_and_close(int folder) {
    if (folder < 0) return 0;
    int entered = fchdir(folder) == 0;
    int error = errno;
    close(folder);
    errno = error;
    return entered;
}

int directory_enter_own(const char* name) { return enter_and_close(file_open_folder_at(AT_FDCWD, name, 1)); }

int directory_enter_made(const char* path, int mode) { return enter_and_close(file_make_folder(path, mode)); }
