// Where an installed viewer finds the files installed beside it (the sample magazine).
#pragma once
#include <cstddef>

// Writes the path of the installed sample magazine into out: share/quorle/quorle.res
// under the parent of the running program's folder when that file exists there (a
// package unpacked anywhere), else under the install prefix the build was set up
// with. Returns 1, or 0 when the path does not fit in capacity.
int install_sample_path(char* out, size_t capacity);
