// Folding with 512-bit carry-less multiplies. Four accumulators hold 256 bytes; each
// 128-bit lane is carried forward by multiplying its halves with x^(D+32) and
// x^(D-32) modulo the polynomial (bit-reflected), D being the distance folded. What
// remains is one 128-bit value whose plain CRC (register 0) is the register of all the
// bytes folded.
#include "vdisk/crc_wide.h"

#include <cstring>

#include "vdisk/crc_portable.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace {

// x^(D+32) and x^(D-32) mod P, bit-reflected and shifted left once, for the distances
// folded: 2048 bits between accumulators a round apart, 512 between neighbours, and
// 384, 256, 128 for the lanes of the last accumulator.
constexpr uint64_t K2048_LO = 0x11542778A, K2048_HI = 0x1322D1430;
constexpr uint64_t K512_LO = 0x154442BD4, K512_HI = 0x1C6E41596;
constexpr uint64_t K384_LO = 0x03DB1ECDC, K384_HI = 0x174359406;
constexpr uint64_t K256_LO = 0x0F1DA05AA, K256_HI = 0x15A546366;
constexpr uint64_t K128_LO = 0x1751997D0, K128_HI = 0x0CCAA009E;

__attribute__((target("avx512f,vpclmulqdq"))) inline __m512i fold512(__m512i x, __m512i k, __m512i next) {
    __m512i lo = _mm512_clmulepi64_epi128(x, k, 0x00);
    __m512i hi = _mm512_clmulepi64_epi128(x, k, 0x11);
    return _mm512_ternarylogic_epi64(lo, hi, next, 0x96);  // lo ^ hi ^ next
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i fold128(__m128i x, uint64_t k_lo, uint64_t k_hi) {
    __m128i k = _mm_set_epi64x((long long)k_hi, (long long)k_lo);
    return _mm_xor_si128(_mm_clmulepi64_si128(x, k, 0x00), _mm_clmulepi64_si128(x, k, 0x11));
}

}  // namespace

int crc_wide_available() {
    static const int available = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("vpclmulqdq") &&
                                 __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return available;
}

__attribute__((target("avx512f,vpclmulqdq,pclmul,sse4.1"))) uint32_t crc_wide_fold(uint32_t reg,
                                                                                    const unsigned char* data,
                                                                                    size_t size, size_t* used) {
    *used = 0;
    if (size < 256 || !crc_wide_available()) return reg;
    const __m512i k2048 = _mm512_broadcast_i32x4(_mm_set_epi64x((long long)K2048_HI, (long long)K2048_LO));
    const __m512i k512 = _mm512_broadcast_i32x4(_mm_set_epi64x((long long)K512_HI, (long long)K512_LO));
    // The register enters as the first four bytes' own change.
    __m512i a0 = _mm512_xor_si512(_mm512_loadu_si512(data), _mm512_zextsi128_si512(_mm_cvtsi32_si128((int)reg)));
    __m512i a1 = _mm512_loadu_si512(data + 64);
    __m512i a2 = _mm512_loadu_si512(data + 128);
    __m512i a3 = _mm512_loadu_si512(data + 192);
    size_t done = 256;
    for (; size - done >= 256; done += 256) {
        a0 = fold512(a0, k2048, _mm512_loadu_si512(data + done));
        a1 = fold512(a1, k2048, _mm512_loadu_si512(data + done + 64));
        a2 = fold512(a2, k2048, _mm512_loadu_si512(data + done + 128));
        a3 = fold512(a3, k2048, _mm512_loadu_si512(data + done + 192));
    }
    __m512i a = fold512(a0, k512, a1);
    a = fold512(a, k512, a2);
    a = fold512(a, k512, a3);
    for (; size - done >= 64; done += 64) a = fold512(a, k512, _mm512_loadu_si512(data + done));
    // The four lanes into one: each carried to the place of the last.
    __m128i v = _mm512_extracti32x4_epi32(a, 3);
    v = _mm_xor_si128(v, fold128(_mm512_extracti32x4_epi32(a, 0), K384_LO, K384_HI));
    v = _mm_xor_si128(v, fold128(_mm512_extracti32x4_epi32(a, 1), K256_LO, K256_HI));
    v = _mm_xor_si128(v, fold128(_mm512_extracti32x4_epi32(a, 2), K128_LO, K128_HI));
    unsigned char rest[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(rest), v);
    *used = done;
    // The plain CRC of the remaining 16 bytes from a zero register: the portable
    // update inverts on entry and exit, so ~0 in and ~ out.
    return ~vdisk_crc_portable_update(0xFFFFFFFFu, rest, sizeof rest);
}

#else

int crc_wide_available() { return 0; }

uint32_t crc_wide_fold(uint32_t reg, const unsigned char*, size_t, size_t* used) {
    *used = 0;
    return reg;
}

#endif
