// The CRC-32 routines of the libraries this platform links (libdeflate and zlib on a
// desktop and in quorle-tool; none in the web page), with zlib's conventions: the
// reflected 0xEDB88320 polynomial, the register inverted on entry and on exit. Where
// a platform has none, the archive uses its own table version (vdisk/crc_portable.h).
#pragma once
#include <cstddef>
#include <cstdint>

// The CRC of `size` more bytes after a CRC of *crc so far, into *crc. Returns 1, or 0
// with *crc untouched when this platform has no routine of its own.
int crc32_library_update(uint32_t* crc, const unsigned char* data, size_t size);
// The CRC of A followed by B from the CRCs of A and B and B's length, for the common
// start value, into *out. Returns 1, or 0 when this platform has no routine of its own.
int crc32_library_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b, uint32_t* out);
