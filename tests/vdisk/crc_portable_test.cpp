// The portable CRC-32 that builds without zlib use, checked against zlib's crc32 and
// crc32_combine64 and against the archive CRC the desktop build computes.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <vector>

#include "vdisk/crc_portable.h"
#include "vdisk/vdisk.h"

namespace {

// The fixed seed gives the same bytes on every run, so a failing length or split can be
// reproduced; each byte is the low 8 bits of one 32-bit mt19937 output.
std::vector<unsigned char> random_bytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<unsigned char> bytes(size);
    for (unsigned char& b : bytes) b = (unsigned char)random();
    return bytes;
}

TEST(CrcPortable, KnownCheckValues) {
    const unsigned char digits[] = "123456789";
    // The first argument is the running CRC of the bytes before, as in zlib: 0 gives the common
    // CRC-32 check value, and 0xFFFFFFFF gives the archive's variant that vdisk_crc also yields.
    EXPECT_EQ(vdisk_crc_portable_update(0, digits, 9), 0xCBF43926u) << "the common CRC-32";
    EXPECT_EQ(vdisk_crc_portable_update(0xFFFFFFFFu, digits, 9), 0xD202D277u) << "the archive's zero start";
    // A zero length hands back the initial value unchanged, whichever start is used.
    EXPECT_EQ(vdisk_crc_portable_update(0xFFFFFFFFu, digits, 0), 0xFFFFFFFFu) << "nothing read";
    EXPECT_EQ(vdisk_crc_portable_update(0, digits, 0), 0u);
}

TEST(CrcPortable, EveryLengthAndAlignmentMatchesZlib) {
    std::vector<unsigned char> bytes = random_bytes(300, 1);
    // Starts 0 to 3 place the data at every offset from a 4-byte boundary, and each length from 0
    // to the end is run from three initial values, so 297 to 300 lengths per start.
    for (size_t start = 0; start < 4; start++) {
        for (size_t size = 0; start + size <= bytes.size(); size++) {
            for (uint32_t initial : {0u, 0xFFFFFFFFu, 0x12345678u}) {
                uint32_t zlib = (uint32_t)crc32(initial, bytes.data() + start, (uInt)size);
                ASSERT_EQ(vdisk_crc_portable_update(initial, bytes.data() + start, size), zlib)
                    << "start " << start << ", size " << size << ", initial " << std::hex << initial;
            }
        }
    }
}

TEST(CrcPortable, LargeBlockMatchesZlibAndTheArchiveCrc) {
    // 3 << 20 is 3145728 bytes, well inside zlib's uInt length.
    std::vector<unsigned char> bytes = random_bytes(3 << 20, 2);
    EXPECT_EQ(vdisk_crc_portable_update(0, bytes.data(), bytes.size()), (uint32_t)crc32(0, bytes.data(), (uInt)bytes.size()));
    // This ties the two builds together: the archive CRC equals the portable update started from
    // 0xFFFFFFFF.
    EXPECT_EQ(vdisk_crc_portable_update(0xFFFFFFFFu, bytes.data(), bytes.size()), vdisk_crc(bytes.data(), bytes.size()));
}

TEST(CrcPortable, CombineMatchesZlib) {
    std::vector<unsigned char> bytes = random_bytes(70000, 3);
    // The splits cover an empty first piece (0), an empty second piece (bytes.size()), pieces of
    // 1, 3 and 4 bytes, and a 64 KiB first piece.
    for (size_t split : {size_t(0), size_t(1), size_t(3), size_t(4), size_t(1000), size_t(65536), bytes.size()}) {
        uint32_t a = (uint32_t)crc32(0, bytes.data(), (uInt)split);
        uint32_t b = (uint32_t)crc32(0, bytes.data() + split, (uInt)(bytes.size() - split));
        uint64_t length_b = bytes.size() - split;
        // Combining needs only the two CRCs and the second piece's length; the result must match
        // zlib's combine and, on the next check, the CRC of all 70000 bytes in one pass.
        EXPECT_EQ(vdisk_crc_portable_combine(a, b, length_b), (uint32_t)crc32_combine64(a, b, (z_off64_t)length_b))
            << "split at " << split;
        EXPECT_EQ(vdisk_crc_portable_combine(a, b, length_b), (uint32_t)crc32(0, bytes.data(), (uInt)bytes.size()));
    }
    // Lengths far beyond any buffer: only the powers of x are exercised.
    for (uint64_t length : {uint64_t(1) << 32, (uint64_t(1) << 40) + 12345, ~uint64_t(0) >> 1}) {
        // The lengths are 2^32, 2^40 + 12345 and 2^63 - 1, the largest positive value of a signed
        // 64-bit z_off64_t.
        EXPECT_EQ(vdisk_crc_portable_combine(0xDEADBEEFu, 0x01234567u, length),
                  (uint32_t)crc32_combine64(0xDEADBEEFu, 0x01234567u, (z_off64_t)length))
            << "length " << length;
    }
}

}  // namespace
