// Watching folders for saved files, for the viewer's --watch: a file written and
// closed, moved or renamed into a folder, created or deleted there. The desktop has
// it (inotify); the browser page and the windowless backend do not.
#pragma once

// 1 when this platform can watch folders.
int file_watch_available();
// Starts watching (nothing is watched until folders are added). 1, or 0 with errno set.
int file_watch_open();
// Watches one more folder (following a link to it); adding a folder twice is harmless.
// 1, or 0 with errno set.
int file_watch_add(const char* folder);
// What one event names: the folder it came from (as added), the name in it, and
// whether that name is a folder.
typedef void (*FileWatchSeen)(void* context, const char* folder, const char* name, int is_folder);
// Takes every event waiting, without blocking, calling `seen` for each one that names
// a file or folder. Returns how many were seen, or -1 when the watch cannot be read.
int file_watch_read(FileWatchSeen seen, void* context);
// The descriptor that has input while events wait (for the idle wait), or -1.
int file_watch_descriptor();
// Stops watching every folder.
void file_watch_close();
