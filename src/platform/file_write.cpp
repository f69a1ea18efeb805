// Writing files without following symbolic links, through POSIX *at calls on the
// target's folder, O_NOFOLLOW and O_EXCL.
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// A name that the next temporary file may take: the target's name (cut so that the
// whole fits one component), a number mixed from the process, the clock and a
// counter (O_EXCL settles the rare clash), and ".tmp", so that a file left by a
// crash says what it is.
void temp_name(const char* name, char* out, size_t size) {
    static uint32_t s_counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint32_t mix = (uint32_t)getpid() * 2654435761u ^ (uint32_t)now.tv_nsec ^ (++s_counter * 40503u);
    std::snprintf(out, size, "%.*s.%08x.tmp", (int)(size - 14), name, (unsigned)mix);
}

// Notes the failed step and its errno. Returns 0.
int fail(FileReplace* f, FileWriteStep step, int error) {
    f->error = error ? error : EIO;
    f->failed = step;
    return 0;
}

// Closes the stream and the folder a replacement holds.
void release(FileReplace* f) {
    if (f->stream) std::fclose(f->stream);
    f->stream = nullptr;
    if (f->dir_fd >= 0) close(f->dir_fd);
    f->dir_fd = -1;
}

// Creates the temporary file in f->dir_fd, retrying while a name is taken.
int create_temp(FileReplace* f, int mode) {
    for (int attempt = 0; attempt < 64; attempt++) {
        temp_name(f->name, f->temp, sizeof f->temp);
        int fd = openat(f->dir_fd, f->temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, (mode_t)mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Why `name` cannot be one component of a folder to write in, or 0 when it can.
int plain_name_error(const char* name) {
    if (!name || !name[0] || std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return EISDIR;
    if (std::strchr(name, '/')) return ENOENT;
    return std::strlen(name) < FILE_WRITE_NAME_SIZE ? 0 : ENAMETOOLONG;
}

}  // namespace

int file_replace_begin_at(FileReplace* f, int dir_fd, const char* name, int mode) {
    *f = FileReplace{};
    f->dir_fd = -1;
    if (int error = plain_name_error(name)) return fail(f, FILE_STEP_CREATE, error);
    std::snprintf(f->name, sizeof f->name, "%s", name);
    f->dir_fd = dup(dir_fd);
    if (f->dir_fd < 0) return fail(f, FILE_STEP_CREATE, errno);
    (void)fcntl(f->dir_fd, F_SETFD, FD_CLOEXEC);
    struct stat old_info;
    int exists = fstatat(f->dir_fd, name, &old_info, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISLNK(old_info.st_mode)) {
        release(f);
        return fail(f, FILE_STEP_CREATE, ELOOP);
    }
    int fd = create_temp(f, mode);
    if (fd < 0) {
        int error = errno;
        release(f);
        return fail(f, FILE_STEP_CREATE, error);
    }
    // A replaced file keeps its permissions; a new one gets the caller's mode.
    if (exists && S_ISREG(old_info.st_mode)) (void)fchmod(fd, old_info.st_mode & 07777);
    f->stream = fdopen(fd, "wb");
    if (!f->stream) {
        int error = errno;
        close(fd);
        unlinkat(f->dir_fd, f->temp, 0);
        release(f);
        return fail(f, FILE_STEP_CREATE, error);
    }
    return 1;
}

int file_replace_begin(FileReplace* f, const char* path, int mode) {
    *f = FileReplace{};
    f->dir_fd = -1;
    if (!path || !path[0]) return fail(f, FILE_STEP_CREATE, ENOENT);
    const char* slash = std::strrchr(path, '/');
    std::string folder = !slash ? "." : slash == path ? "/" : std::string(path, (size_t)(slash - path));
    int dir_fd = file_open_folder(folder.c_str());
    if (dir_fd < 0) return fail(f, FILE_STEP_CREATE, errno);
    int ok = file_replace_begin_at(f, dir_fd, slash ? slash + 1 : path, mode);
    close(dir_fd);
    return ok;
}

int file_replace_commit(FileReplace* f) {
    if (!f->stream) return fail(f, f->failed ? f->failed : FILE_STEP_WRITE, f->error);
    errno = 0;
    int written = std::fflush(f->stream) == 0 && !std::ferror(f->stream);
    int error = written ? 0 : (errno ? errno : EIO);
    if (written && !file_sync(fileno(f->stream))) written = 0, error = errno;
    if (std::fclose(f->stream) != 0 && written) written = 0, error = errno;
    f->stream = nullptr;
    if (!written) {
        unlinkat(f->dir_fd, f->temp, 0);
        release(f);
        return fail(f, FILE_STEP_WRITE, error);
    }
    if (renameat(f->dir_fd, f->temp, f->dir_fd, f->name) != 0) {
        error = errno;
        unlinkat(f->dir_fd, f->temp, 0);
        release(f);
        return fail(f, FILE_STEP_REPLACE, error);
    }
    release(f);
    return 1;
}

void file_replace_abort(FileReplace* f) {
    if (f->stream) {
        std::fclose(f->stream);
        f->stream = nullptr;
        unlinkat(f->dir_fd, f->temp, 0);
    }
    release(f);
}

int file_open_in_place(const char* path) {
    if (!path || !path[0]) {
        errno = ENOENT;
        return -1;
    }
    // Non-blocking, so that a named pipe at the name cannot hold the opener.
    int fd = open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

int file_open_folder_at(int dir_fd, const char* name, int create) {
    if (int error = plain_name_error(name)) {
        errno = error;
        return -1;
    }
    if (create && mkdirat(dir_fd, name, 0777) != 0 && errno != EEXIST) return -1;
    struct stat info;
    if (fstatat(dir_fd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode)) {
        errno = ELOOP;
        return -1;
    }
    return openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

int file_open_folder(const char* path) {
    if (!path || !path[0]) {
        errno = ENOENT;
        return -1;
    }
    return open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int file_make_folder(const char* path, int mode) {
    if (!path || !path[0]) {
        errno = ENOENT;
        return -1;
    }
    std::string rest = path;
    int folder = open(rest[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    size_t start = 0;
    while (folder >= 0) {
        while (start < rest.size() && rest[start] == '/') start++;
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string name = rest.substr(start, end - start);
        start = end;
        if (name.empty()) return folder;
        while (start < rest.size() && rest[start] == '/') start++;
        int last = start >= rest.size();
        int next;
        if (name == "." || name == "..") {
            next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        } else {
            if (mkdirat(folder, name.c_str(), (mode_t)mode) != 0 && errno != EEXIST) next = -1;
            else if (last) next = file_open_folder_at(folder, name.c_str(), 0);
            else next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        int error = errno;
        close(folder);
        errno = error;
        folder = next;
    }
    return -1;
}

int file_lock(int fd, int wait) {
    int result;
    // A signal that comes while waiting is noted by its handler; the wait goes on,
    // and a second signal ends the process as it does anywhere else.
    do result = flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (result != 0 && errno == EINTR);
    if (result == 0) return 1;
    return errno == EWOULDBLOCK ? 0 : -1;
}

int file_truncate(int fd) { return ftruncate(fd, 0) == 0; }

const char* file_write_reason(int error) {
    if (error == ELOOP) return "it is a symbolic link, which is never written through";
    if (error == EINVAL) return "it is not a regular file";
    return std::strerror(error);
}

const char* file_write_step_verb(FileWriteStep step) {
    if (step == FILE_STEP_WRITE) return "write";
    if (step == FILE_STEP_REPLACE) return "replace";
    return "create";
}
