// A CRC-32 of our own (the reflected 0xEDB88320 polynomial) for builds without zlib:
// the same conventions as zlib's crc32() and crc32_combine64().
#pragma once
#include <cstddef>
#include <cstdint>

// The CRC of `size` more bytes after a CRC of `crc` so far, with the register inverted
// on entry and on exit as zlib does: 0 starts the common CRC-32, 0xFFFFFFFF starts the
// register at 0 (the archive's variant).
uint32_t vdisk_crc_portable_update(uint32_t crc, const unsigned char* data, size_t size);
// The CRC of A followed by B from the CRCs of A and B and B's length, as zlib's
// crc32_combine64 gives it for the common start value.
uint32_t vdisk_crc_portable_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b);
