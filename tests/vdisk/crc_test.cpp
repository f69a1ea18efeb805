// The archive's zero-start CRC against its known check values.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "vdisk/crc_wide.h"
#include "vdisk/vdisk.h"

namespace {

struct CrcCase {
    const char* text;
    uint32_t expected;
};

TEST(VdiskCrc, KnownCheckValues) {
    const CrcCase cases[] = {
        {"123456789", 0xD202D277u},
        {"abc", 0x359A672Fu},
        {"", 0xFFFFFFFFu},
    };
    for (const CrcCase& c : cases) {
        EXPECT_EQ(vdisk_crc(reinterpret_cast<const unsigned char*>(c.text), std::strlen(c.text)), c.expected)
            << "text '" << c.text << "'";
    }
}

TEST(VdiskCrc, DiffersFromCommonCrc) {
    const unsigned char digits[] = "123456789";
    EXPECT_EQ(crc32(0, digits, 9), 0xCBF43926u);
    EXPECT_NE(vdisk_crc(digits, 9), crc32(0, digits, 9));
}

TEST(VdiskCrc, UpdateInPiecesMatchesWhole) {
    const unsigned char digits[] = "123456789";
    uint32_t crc = vdisk_crc(digits, 4);
    crc = vdisk_crc_update(crc, digits + 4, 5);
    EXPECT_EQ(crc, 0xD202D277u);
}

}  // namespace

namespace {

TEST(VdiskCrc, CombiningPiecesMatchesOnePass) {
    std::vector<unsigned char> data(100000);
    for (size_t i = 0; i < data.size(); i++) data[i] = (unsigned char)(i * 131 + (i >> 7));
    uint32_t whole = vdisk_crc(data.data(), data.size());
    for (size_t split : {size_t(0), size_t(1), size_t(9), size_t(32768), size_t(50000), data.size()}) {
        uint32_t a = vdisk_crc(data.data(), split);
        uint32_t b = vdisk_crc(data.data() + split, data.size() - split);
        EXPECT_EQ(vdisk_crc_combine(a, b, data.size() - split), whole) << "split at " << split;
    }
}

}  // namespace

namespace {

// The fast CRC gives zlib's values at every length and alignment, from either start.
TEST(VdiskCrc, AgreesWithZlibAtEveryLengthAndPlace) {
    std::vector<unsigned char> data(4096 + 64);
    for (size_t i = 0; i < data.size(); i++) data[i] = (unsigned char)(i * 167 + (i >> 5) * 13);
    for (size_t start = 0; start < 64; start += 7) {
        for (size_t size = 0; size <= 4096; size += size < 300 ? 1 : 97) {
            const unsigned char* p = data.data() + start;
            ASSERT_EQ(vdisk_crc(p, size), (uint32_t)crc32(0xFFFFFFFFu, p, (uInt)size)) << start << " " << size;
            ASSERT_EQ(vdisk_crc_update(0, p, size), (uint32_t)crc32(0, p, (uInt)size)) << start << " " << size;
        }
    }
}

// The wide fold, where the processor has it, against zlib over sizes around its
// block and round sizes and far past them, at odd places, from both start values.
// Everywhere the archive's CRC of these sizes agrees with zlib and the fold takes
// only what it can fold: all whole blocks from 256 bytes on where it runs, nothing
// (the register handed back as it came) where it cannot. Where it cannot run the
// test says so by ending as skipped, after those checks.
TEST(VdiskCrc, WideFoldAgreesWithZlib) {
    const int wide = crc_wide_available();
    std::vector<unsigned char> data((1 << 20) + 64);
    uint32_t seed = 12345;
    for (unsigned char& byte : data) byte = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 24);
    const size_t sizes[] = {255, 256, 257, 319, 320, 511, 512, 513, 1023, 1024, 1088, 4095, 65536 + 37, 1 << 20};
    for (size_t start : {0, 1, 13, 63}) {
        for (size_t size : sizes) {
            const unsigned char* p = data.data() + start;
            // A raw register r is zlib's value ~r: the fold's result, carried on by
            // zlib over the bytes it left, is zlib's value of all of them.
            for (uint32_t raw : {0u, 0x12345678u}) {
                size_t used = 1;
                uint32_t reg = crc_wide_fold(raw, p, size, &used);
                if (wide && size >= 256) {
                    EXPECT_EQ(used, size / 64 * 64) << size;
                    EXPECT_EQ((uint32_t)crc32(~reg, p + used, (uInt)(size - used)), (uint32_t)crc32(~raw, p, (uInt)size))
                        << start << " " << size << " " << raw;
                } else {
                    EXPECT_EQ(used, 0u) << size;
                    EXPECT_EQ(reg, raw) << size;
                }
            }
            EXPECT_EQ(vdisk_crc_update(0, p, size), (uint32_t)crc32(0, p, (uInt)size)) << start << " " << size;
            EXPECT_EQ(vdisk_crc(p, size), (uint32_t)crc32(0xFFFFFFFFu, p, (uInt)size)) << start << " " << size;
        }
    }
    if (!wide)
        GTEST_SKIP() << "the wide CRC fold was not run: this processor has no AVX-512 with VPCLMULQDQ, so only the "
                        "fallback (libdeflate) and the fold's refusal were checked; run this test on one that has it";
}

}  // namespace
