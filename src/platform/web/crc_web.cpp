// The archive's CRC-32 in the page, where there is no zlib: the portable table version.
#include "vdisk/crc_portable.h"
#include "vdisk/vdisk.h"

uint32_t vdisk_crc_update(uint32_t crc, const unsigned char* data, size_t size) {
    return vdisk_crc_portable_update(crc, data, size);
}

uint32_t vdisk_crc(const unsigned char* data, size_t size) { return vdisk_crc_update(0xFFFFFFFFu, data, size); }

// The zero start shifted past B's bytes has to be taken out once more, as with zlib.
uint32_t vdisk_crc_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b) {
    return vdisk_crc_portable_combine(crc_a, crc_b, length_b) ^ vdisk_crc_portable_combine(0xFFFFFFFFu, 0, length_b);
}
