// The CRC-32 in the page, where there is no zlib: no library routine, so the archive
// uses its own table version.
#include "platform/crc32.h"

int crc32_library_update(uint32_t*, const unsigned char*, size_t) { return 0; }
int crc32_library_combine(uint32_t, uint32_t, uint64_t, uint32_t*) { return 0; }
