// The working directory and folder creation, standing in for the Windows directory
// calls (the export writes into a folder it creates and makes current for a moment).
#pragma once
#include <cstddef>

// Copies the working directory into buffer. Returns 1, or 0 when it does not fit or
// cannot be read.
int directory_get_current(char* buffer, size_t capacity);
// Makes path the working directory. Returns 1 or 0.
int directory_set_current(const char* path);
// Creates the folder `name` (relative to the working directory). Returns 1 when it
// was made or a folder of that name exists already, 0 otherwise (a plain file of
// that name counts as a failure).
int directory_create(const char* name);
