// Syncing a written file to the disk, for the desktop and quorle-tool.
#include <unistd.h>

#include "platform/file_write.h"

int file_sync(int fd) { return fsync(fd) == 0; }
