// Syncing in the page: its files live in memory, and the page keeps its working folder
// in IndexedDB itself (at the run's end, and through localStorage when the reader
// leaves). The C library's fsync would wait for IndexedDB, suspending the program in
// the middle of a call, which the page's leaving cannot wait for; so nothing is done.
#include "platform/file_write.h"

int file_sync(int) { return 1; }
