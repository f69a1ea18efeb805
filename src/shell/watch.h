// The viewer's --watch: the magazine's folder (or the folder of its archive file) is
// watched, and about a quarter of a second after the last save of a burst the article
// shown is read again, as F5 does.
#pragma once
#include <cstdint>

// How long a burst of saves must have been quiet before the reload.
enum { WATCH_DELAY_US = 250000 };

// The reload a burst of saves is waiting for: each save moves it to WATCH_DELAY_US
// after that save, so the burst reloads once.
struct WatchDebounce {
    int pending;     // 1 while a reload waits
    int64_t due_us;  // when it may run, on the steady clock
};
void watch_debounce_note(WatchDebounce* debounce, int64_t now_us);
int watch_debounce_due(const WatchDebounce* debounce, int64_t now_us);

// Whether a name seen in a watched folder is a file of the magazine: in a folder
// magazine every name that the folder reading takes (none beginning with '.'); beside
// an archive file (`archive_leaf`, else none) that file's own name only.
int watch_name_counts(const char* archive_leaf, const char* name);

// Starts watching the magazine at `path`, a folder (with its folders) or an archive
// file. 1; 0 after saying why in the log and on standard error (the viewer then runs
// on without it).
int watch_start(const char* path);
// Takes the watch's events and, once a burst has been quiet for WATCH_DELAY_US and
// the view is at rest, reads the article again. 1 when it did (the frame may change).
int watch_step();
// 1 while a reload waits for its time: the loop then runs its passes instead of
// waiting for an event.
int watch_pending();
// Stops watching.
void watch_stop();
