// The browser page watches no folders: the option that asks for it is refused.
#include <cerrno>

#include "platform/file_watch.h"

int file_watch_available() { return 0; }
int file_watch_open() { return errno = ENOSYS, 0; }
int file_watch_add(const char*) { return errno = ENOSYS, 0; }
int file_watch_read(FileWatchSeen, void*) { return -1; }
int file_watch_descriptor() { return -1; }
void file_watch_close() {}
