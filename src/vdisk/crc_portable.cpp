// The portable CRC-32: a byte table built at compile time, four bytes per step, and
// the combine through powers of x modulo the polynomial.
#include "vdisk/crc_portable.h"

#include <array>

namespace {

constexpr uint32_t POLY = 0xEDB88320u;  // reflected: bit 31 is x^0, bit 0 is x^31

// k_table[t][b]: the register after byte b followed by t zero bytes, for four bytes a step.
constexpr std::array<std::array<uint32_t, 256>, 4> make_tables() {
    std::array<std::array<uint32_t, 256>, 4> tables{};
    for (uint32_t b = 0; b < 256; b++) {
        uint32_t r = b;
        for (int bit = 0; bit < 8; bit++) r = r & 1 ? (r >> 1) ^ POLY : r >> 1;
        tables[0][b] = r;
    }
    for (int t = 1; t < 4; t++)
        for (uint32_t b = 0; b < 256; b++)
            tables[t][b] = (tables[t - 1][b] >> 8) ^ tables[0][tables[t - 1][b] & 0xFF];
    return tables;
}

constexpr auto k_table = make_tables();

// a * b modulo the polynomial, both in the reflected representation.
uint32_t multiply(uint32_t a, uint32_t b) {
    uint32_t product = 0;
    for (uint32_t m = 1u << 31; m; m >>= 1) {
        if (a & m) {
            product ^= b;
            if ((a & (m - 1)) == 0) break;
        }
        b = b & 1 ? (b >> 1) ^ POLY : b >> 1;
    }
    return product;
}

// x^(8 * bytes) modulo the polynomial: the factor that moves a CRC past `bytes` zero bytes.
uint32_t zeros_factor(uint64_t bytes) {
    uint32_t power = 1u << 23;  // x^8: one byte
    uint32_t result = 1u << 31; // x^0
    for (; bytes; bytes >>= 1) {
        if (bytes & 1) result = multiply(power, result);
        power = multiply(power, power);
    }
    return result;
}

}  // namespace

uint32_t vdisk_crc_portable_update(uint32_t crc, const unsigned char* data, size_t size) {
    uint32_t r = ~crc;
    for (; size >= 4; size -= 4, data += 4) {
        r ^= (uint32_t)data[0] | (uint32_t)data[1] << 8 | (uint32_t)data[2] << 16 | (uint32_t)data[3] << 24;
        r = k_table[3][r & 0xFF] ^ k_table[2][r >> 8 & 0xFF] ^ k_table[1][r >> 16 & 0xFF] ^ k_table[0][r >> 24];
    }
    for (; size; size--, data++) r = (r >> 8) ^ k_table[0][(r ^ *data) & 0xFF];
    return ~r;
}

uint32_t vdisk_crc_portable_combine(uint32_t crc_a, uint32_t crc_b, uint64_t length_b) {
    return multiply(zeros_factor(length_b), crc_a) ^ crc_b;
}
