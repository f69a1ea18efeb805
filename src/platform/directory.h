// The working directory and folder creation, standing in for the Windows directory
// calls (the export writes into a folder it creates and makes current for a moment).
#pragma once
#include <cstddef>

// Copies the working directory into buffer. Returns 1, or 0 when it does not fit or
// cannot be read.
int directory_get_current(char* buffer, size_t capacity);
// Makes path the working directory. Returns 1 or 0.
int directory_set_current(const char* path);
// Creates the folder `name` (one component of the working directory) when it is
// missing and makes it the working directory; a symbolic link at the name is refused
// (ELOOP), so what is written there stays inside the working directory. Returns 1, or
// 0 with errno set.
int directory_enter_own(const char* name);
// Creates the folder `path` and the folders on the way to it when they are missing
// (with `mode` less the umask) and makes it the working directory; a symbolic link at
// its last component is refused (ELOOP). Returns 1, or 0 with errno set.
int directory_enter_made(const char* path, int mode);
