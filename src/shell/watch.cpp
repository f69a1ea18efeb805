// Watching the magazine for an author's saves and reading the article again after a
// burst of them, through the same reload as F5 (and so with the same refusals).
#include "shell/watch.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "base/log.h"
#include "platform/file_watch.h"
#include "platform/window.h"
#include "viewer/input.h"
#include "viewer/navigation.h"

namespace fs = std::filesystem;

void watch_debounce_note(WatchDebounce* debounce, int64_t now_us) {
    debounce->pending = 1;
    debounce->due_us = now_us + WATCH_DELAY_US;
}

int watch_debounce_due(const WatchDebounce* debounce, int64_t now_us) {
    return debounce->pending && now_us >= debounce->due_us;
}

int watch_name_counts(const char* archive_leaf, const char* name) {
    if (archive_leaf) return std::strcmp(archive_leaf, name) == 0;
    return name[0] != 0 && name[0] != '.';
}

namespace {

struct Watch {
    int on = 0;
    std::string archive_leaf;  // "" for a folder magazine
    WatchDebounce debounce = {0, 0};
    std::string last;  // the latest file saved, for the log
    std::set<fs::path> folders;  // the folders watched, by their real paths
};

Watch s_watch;

int64_t now_us() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

// Watches a folder of a folder magazine and the folders in it, as the folder reading
// walks them (names beginning with '.' left out, links followed, each folder once).
void watch_tree(const fs::path& folder) {
    std::error_code ec;
    fs::path real = fs::canonical(folder, ec);
    if (ec || s_watch.folders.count(real)) return;
    if (!file_watch_add(folder.c_str())) {
        int error = errno;
        log_write("[%s] watch: cannot watch '%s': %s\n", log_now(), folder.c_str(), std::strerror(error));
        errno = error;
        return;
    }
    s_watch.folders.insert(real);
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string leaf = it->path().filename().string();
        std::error_code status_error;
        if (!leaf.empty() && leaf[0] != '.' && fs::is_directory(it->status(status_error))) watch_tree(it->path());
    }
}

void seen(void*, const char* folder, const char* name, int is_folder) {
    // An overflowed queue names nothing: something changed all the same.
    if (!name[0]) {
        watch_debounce_note(&s_watch.debounce, now_us());
        return;
    }
    const char* leaf = s_watch.archive_leaf.empty() ? nullptr : s_watch.archive_leaf.c_str();
    if (!watch_name_counts(leaf, name)) return;
    // A folder made (or moved) into a folder magazine is watched from now on; what it
    // holds already is read by the reload this event brings.
    if (is_folder && !leaf) watch_tree(fs::path(folder) / name);
    s_watch.last = name;
    watch_debounce_note(&s_watch.debounce, now_us());
}

}  // namespace

int watch_start(const char* path) {
    const char* why = nullptr;
    int error = 0;
    std::error_code ec;
    fs::path magazine(path);
    if (!file_watch_available()) {
        why = "this build cannot watch folders";
    } else if (!file_watch_open()) {
        error = errno;
    } else if (fs::is_directory(magazine, ec)) {
        s_watch.archive_leaf.clear();
        errno = 0;
        watch_tree(magazine);
        if (s_watch.folders.empty()) error = errno ? errno : ENOENT;
    } else {
        // An archive file is written anew or renamed into place by whoever packs it:
        // its folder is watched for its name.
        s_watch.archive_leaf = magazine.filename().string();
        fs::path folder = magazine.parent_path().empty() ? fs::path(".") : magazine.parent_path();
        if (!file_watch_add(folder.c_str())) error = errno;
    }
    if (why || error) {
        if (!why) why = std::strerror(error);
        log_write("[%s] watch: cannot watch '%s': %s\n", log_now(), path, why);
        std::fprintf(stderr, "quorle: --watch: cannot watch '%s': %s\n", path, why);
        watch_stop();
        return 0;
    }
    s_watch.on = 1;
    window_wake_on_input(file_watch_descriptor());
    log_write("[%s] watch: watching '%s'\n", log_now(), path);
    return 1;
}

int watch_step() {
    if (!s_watch.on) return 0;
    if (file_watch_read(seen, nullptr) < 0) {
        log_write("[%s] watch: the watch cannot be read any more: %s\n", log_now(), std::strerror(errno));
        watch_stop();
        return 0;
    }
    if (!watch_debounce_due(&s_watch.debounce, now_us())) return 0;
    // A scroll, a page-turn or a cover runs to its end first, as for F5.
    NavEntry* top = nav_current();
    std::string article = top ? top->name : "";
    int reloaded = viewer_reload();
    if (reloaded < 0) return 0;
    s_watch.debounce.pending = 0;
    if (reloaded) log_write("[%s] watch: '%s' saved: '%s' read again\n", log_now(), s_watch.last.c_str(), article.c_str());
    else log_write("[%s] watch: '%s' saved: '%s' stays as it was\n", log_now(), s_watch.last.c_str(), article.c_str());
    // An author watching the log sees each reload as it happens.
    log_flush();
    return 1;
}

int watch_pending() { return s_watch.on && s_watch.debounce.pending; }

void watch_stop() {
    window_wake_on_input(-1);
    file_watch_close();
    s_watch = Watch{};
}
