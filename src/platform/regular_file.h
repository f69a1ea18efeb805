// Opening files for reading that must be regular files: a folder opens on Linux but
// every read of it fails, and a named pipe blocks the opener until a writer comes.
#pragma once
#include <cstdio>

// Opens path for binary reading when it is a regular file. Returns the stream, or
// none when it is missing or unreadable (errno says why), or a folder, pipe,
// socket or device (errno 0).
FILE* regular_file_open(const char* path);
