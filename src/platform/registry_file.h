// The registry file as each backend keeps it (a file on disk on a desktop and in
// quorle-tool, localStorage in the web page): reading it whole and replacing it in one
// step; its place is registry_file_path (registry.h). Used only by registry.cpp, which
// parses and edits the text the same way everywhere.
#pragma once
#include <string>

// Largest registry file that is read; a bigger one counts as damaged.
enum { REGISTRY_MAX_FILE_SIZE = 4 * 1024 * 1024 };

// Reads the whole file into text. Returns 1 with *exists 0 when there is no file (or
// a plain file stands where a folder of its path should be),
// 1 with *exists 1 when it was read, 0 when it exists but cannot be read or is too big.
int registry_file_load(const char* path, std::string* text, int* exists);
// Writes text to a temporary file beside path (creating the folders first), flushes it
// to the disk and renames it over path, so that readers see the old or the new file
// whole. A symbolic link at path is refused, never written through. Returns 1, or 0
// with errno set (ELOOP for a link; path then unchanged).
int registry_file_replace(const char* path, const std::string& text);
