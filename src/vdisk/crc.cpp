// The archive's zero-start CRC-32, computed with libdeflate (carry-less multiply
// where the processor has it): like zlib, it inverts the register on entry and exit,
// so handing it 0xFFFFFFFF as the previous value starts the register at 0. Large
// pieces are folded 512 bits wide first where the processor can.
#include <libdeflate.h>
#include <zlib.h>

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
    return libdeflate_crc32(crc, data, size);
}

uint32_t vdisk_crc(const unsigned char* data, size_t size) {
    return vdisk_crc_update(0xFFFFFFFFu, data, size);
}

// The value of A followed by B from the values of A and B alone. zlib's combine
// assumes the common start value; for the zero start the shifted start value has
// to be taken out once more.
uint32_t vdisk_crc_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b) {
    return (uint32_t)(crc32_combine64(crc_a, crc_b, (z_off64_t)length_b) ^
                      crc32_combine64(0xFFFFFFFFu, 0, (z_off64_t)length_b));
}
