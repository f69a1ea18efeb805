// The CRC-32 of the desktop and quorle-tool: libdeflate's (carry-less multiply where
// the processor has it) for the bytes, zlib's for joining two CRCs.
#include <libdeflate.h>
#include <zlib.h>

#include "platform/crc32.h"

int crc32_library_update(uint32_t* crc, const unsigned char* data, size_t size) {
    *crc = libdeflate_crc32(*crc, data, size);
    return 1;
}

int crc32_library_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b, uint32_t* out) {
    *out = (uint32_t)crc32_combine64(crc_a, crc_b, (z_off64_t)length_b);
    return 1;
}
