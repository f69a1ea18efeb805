// The archive's zero-start CRC-32. Like zlib, every routine here inverts the register
// on entry and exit, so handing it 0xFFFFFFFF as the previous value starts the
// register at 0. Large pieces are folded 512 bits wide first where the processor can;
// the rest goes to the platform's library routine, or to our own table version where
// the platform has none (the web page).
#include "platform/crc32.h"
#include "vdisk/crc_portable.h"
#include "vdisk/crc_wide.h"
#include "vdisk/vdisk.h"

// Below this the wide fold's set-up and reduction cost more than they save.
enum : size_t { WIDE_FROM = 1024 };

uint32_t vdisk_crc_update(uint32_t crc, const unsigned char* data, size_t size) {
    if (size == 0) return crc;
    if (size >= WIDE_FROM && crc_wide_available()) {
        size_t used = 0;
        crc = ~crc_wide_fold(~crc, data, size, &used);
        data += used;
        size -= used;
    }
    if (crc32_library_update(&crc, data, size)) return crc;
    return vdisk_crc_portable_update(crc, data, size);
}

uint32_t vdisk_crc(const unsigned char* data, size_t size) {
    return vdisk_crc_update(0xFFFFFFFFu, data, size);
}

// The combine of the common start value, from the library where there is one.
static uint32_t combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b) {
    uint32_t joined = 0;
    if (crc32_library_combine(crc_a, crc_b, length_b, &joined)) return joined;
    return vdisk_crc_portable_combine(crc_a, crc_b, length_b);
}

// The value of A followed by B from the values of A and B alone. The combine assumes
// the common start value; for the zero start the shifted start value has to be taken
// out once more.
uint32_t vdisk_crc_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b) {
    return combine(crc_a, crc_b, length_b) ^ combine(0xFFFFFFFFu, 0, length_b);
}
