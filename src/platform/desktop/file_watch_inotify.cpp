// Watching folders with inotify: one descriptor, one watch per folder, and the folder
// of each watch kept by its number so that an event can say where it happened.
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/file_watch.h"

static int s_fd = -1;
static std::map<int, std::string> s_folders;

// The events that mean a file of the folder was saved, whatever way the editor saves:
// written in place, written anew and renamed over the old name, or removed.
static const uint32_t SAVED = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE;

int file_watch_available() { return 1; }

int file_watch_open() {
    if (s_fd >= 0) return 1;
    s_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return s_fd >= 0;
}

int file_watch_add(const char* folder) {
    if (s_fd < 0) return errno = EBADF, 0;
    int wd = inotify_add_watch(s_fd, folder, SAVED | IN_ONLYDIR);
    if (wd < 0) return 0;
    s_folders.emplace(wd, folder);
    return 1;
}

int file_watch_read(FileWatchSeen seen, void* context) {
    if (s_fd < 0) return -1;
    int count = 0;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        ssize_t got = read(s_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && errno == EAGAIN) return count;
        if (got <= 0) return -1;
        for (ssize_t at = 0; at + (ssize_t)sizeof(inotify_event) <= got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += (ssize_t)sizeof(inotify_event) + event->len;
            if (event->mask & IN_IGNORED) {
                s_folders.erase(event->wd);
                continue;
            }
            auto folder = s_folders.find(event->wd);
            // An overflowed queue names nothing but still means files changed.
            if (event->mask & IN_Q_OVERFLOW) {
                seen(context, "", "", 0);
                count++;
                continue;
            }
            if (folder == s_folders.end() || event->len == 0 || !event->name[0]) continue;
            seen(context, folder->second.c_str(), event->name, (event->mask & IN_ISDIR) != 0);
            count++;
        }
    }
}

int file_watch_descriptor() { return s_fd; }

void file_watch_close() {
    if (s_fd >= 0) close(s_fd);
    s_fd = -1;
    s_folders.clear();
}
