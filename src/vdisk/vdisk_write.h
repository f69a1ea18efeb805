// Writing an archive: the packing side of the archive format, for the authors' tool
// and for tests that build their own archives.
#pragma once
#include <cstddef>
#include <cstdint>

struct VDiskSource {
    const char* name;            // at most 255 bytes
    const unsigned char* data;
    uint32_t size;
};

// Writes the archive: header with the magic and reserved bytes zero, the directory in
// the given order, the data in the same order, and the zero-start CRC trailer. The
// file is written next to `path` under a unique temporary name and renamed over it,
// so a failed write leaves nothing half-written; a symbolic link at `path` is refused,
// never written through. Returns 1, or 0 with the reason in `error`.
int vdisk_write(const char* path, const VDiskSource* sources, int count, char* error, size_t error_size);
