// The registry file on disk, for the desktop and quorle-tool: its place in the user's
// configuration folder, its whole-file read and its atomic replace.
#include "platform/registry_file.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_write.h"
#include "platform/registry.h"
#include "platform/regular_file.h"

// The home folder from the environment, else from the password database.
static const char* home_folder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    struct passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] ? entry->pw_dir : nullptr;
}

int registry_file_path(char* buffer, int capacity) {
    if (!buffer || capacity <= 0) return 0;
    buffer[0] = 0;
    const char* own = std::getenv("QUORLE_REGISTRY");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    int length;
    if (own && own[0]) {
        length = std::snprintf(buffer, (size_t)capacity, "%s", own);
    } else if (xdg && xdg[0] == '/') {
        length = std::snprintf(buffer, (size_t)capacity, "%s/quorle2/registry.reg", xdg);
    } else {
        const char* home = home_folder();
        if (!home) return 0;
        length = std::snprintf(buffer, (size_t)capacity, "%s/.config/quorle2/registry.reg", home);
    }
    if (length < 0 || length >= capacity) {
        buffer[0] = 0;
        return 0;
    }
    return 1;
}

int registry_file_load(const char* path, std::string* text, int* exists) {
    text->clear();
    *exists = 0;
    // Opened without blocking: a named pipe or a folder in its place exists but
    // cannot be read.
    FILE* file = regular_file_open(path);
    if (!file && errno == 0) *exists = 1;
    if (!file) return errno == ENOENT || errno == ENOTDIR ? 1 : 0;
    *exists = 1;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0) {
        if (text->size() + got > (size_t)REGISTRY_MAX_FILE_SIZE) break;
        text->append(block, got);
    }
    int ok = !std::ferror(file) && got == 0;
    std::fclose(file);
    return ok;
}

// Creates every missing folder on the way to the file (like mkdir -p), private to the user.
static int make_parent_folders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string folder = path.substr(0, slash);
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return 0;
    }
    return 1;
}

int registry_file_replace(const char* path, const std::string& text) {
    if (!make_parent_folders(path)) return 0;
    // A new file stays private to the user; a replaced one keeps its mode.
    FileReplace out;
    if (!file_replace_begin(&out, path, 0600)) {
        errno = out.error;
        return 0;
    }
    std::fwrite(text.data(), 1, text.size(), out.stream);
    if (file_replace_commit(&out)) return 1;
    errno = out.error;
    return 0;
}
