// The tokenizer's scans: where a run of plain bytes, a word or a tag's text ends.
// Each scan has a portable form, a byte at a time, and where SSE2 is a vector form
// that looks at sixteen bytes at a time and finishes with the portable one; the two
// forms give the same answer, which the markup tests check on every build.
#pragma once
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "markup/pml_internal.h"

namespace pml_scan {

// Bytes that may end a token or change the source's state, per kind of token: a
// word, a tag, a preformatted line. Every other byte is simply kept.
enum : unsigned char { STOPS_WORD = 1, STOPS_TAG = 2, STOPS_PRE = 4, STOPS_ALL = 7 };

struct StopTable {
    unsigned char of[256];
    constexpr StopTable() : of{} {
        of[(unsigned char)'\t'] = of[(unsigned char)'\r'] = of[(unsigned char)'\n'] = STOPS_ALL;
        of[PML_END_BYTE] = of[(unsigned char)'>'] = STOPS_ALL;
        of[(unsigned char)' '] = STOPS_WORD;
        of[(unsigned char)'<'] = STOPS_WORD | STOPS_PRE;
    }
};
constexpr StopTable k_stops;

// The bytes that end a word outside preformatted mode (a blank, a line end, a tab,
// '<', 0xFF), and those that end a tag or send it to the byte-by-byte path (a tab or
// a line end, which the source delivers changed, '>' and 0xFF).
enum : unsigned char { ENDS_WORD = 1, ENDS_TAG = 2 };

struct EndTable {
    unsigned char of[256];
    constexpr EndTable() : of{} {
        of[(unsigned char)' '] = of[(unsigned char)'<'] = ENDS_WORD;
        of[(unsigned char)'\t'] = of[(unsigned char)'\r'] = of[(unsigned char)'\n'] = ENDS_WORD | ENDS_TAG;
        of[PML_END_BYTE] = ENDS_WORD | ENDS_TAG;
        of[(unsigned char)'>'] = ENDS_TAG;
    }
};
constexpr EndTable k_ends;

// The end of the run of kept bytes that starts at `at`: the first byte that may stop
// a token of the `mask`'s kind, or `end`.
inline const unsigned char* plain_run_end_portable(const unsigned char* at, const unsigned char* end,
                                                   unsigned char mask) {
    while (at < end && !(k_stops.of[*at] & mask)) at++;
    return at;
}

// The same, sixteen bytes at a time where SSE2 is. The vector test also stops at
// other control bytes, which the byte-by-byte path then keeps as any byte: the run
// may end before the portable scan's, never after it.
inline const unsigned char* plain_run_end(const unsigned char* at, const unsigned char* end, unsigned char mask) {
#if defined(__SSE2__)
    // Stops in every state: '>', 0xFF and the control bytes up to CR (tab, LF, CR);
    // a word also stops at a blank and below, a word or a line at '<'.
    const __m128i low = _mm_set1_epi8(mask == STOPS_WORD ? 0x20 : 0x0D);
    const __m128i open = _mm_set1_epi8(mask == STOPS_TAG ? '>' : '<');
    const __m128i close = _mm_set1_epi8('>'), all_ones = _mm_set1_epi8((char)0xFF);
    while (end - at >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i stops = _mm_cmpeq_epi8(_mm_min_epu8(bytes, low), bytes);
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, open));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, close));
        stops = _mm_or_si128(stops, _mm_cmpeq_epi8(bytes, all_ones));
        unsigned found = (unsigned)_mm_movemask_epi8(stops);
        if (found) return at + __builtin_ctz(found);
        at += 16;
    }
#endif
    return plain_run_end_portable(at, end, mask);
}

// The first byte from `at` on that ends a tag's text or sends it to the byte-by-byte
// path, or `end`.
inline const unsigned char* tag_end_portable(const unsigned char* at, const unsigned char* end) {
    while (at < end && !(k_ends.of[*at] & ENDS_TAG)) at++;
    return at;
}

inline const unsigned char* tag_end(const unsigned char* at, const unsigned char* end) {
#if defined(__SSE2__)
    // Candidates sixteen at a time: the bytes up to CR, '>' and 0xFF; a control byte
    // among them that is no tab or line end stays in the tag.
    const __m128i low = _mm_set1_epi8(0x0D), close = _mm_set1_epi8('>'), all_ones = _mm_set1_epi8((char)0xFF);
    while (end - at >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(bytes, low), bytes);
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, close));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, all_ones));
        for (unsigned found = (unsigned)_mm_movemask_epi8(hits); found; found &= found - 1) {
            const unsigned char* hit = at + __builtin_ctz(found);
            if (k_ends.of[*hit] & ENDS_TAG) return hit;
        }
        at += 16;
    }
#endif
    return tag_end_portable(at, end);
}

// The first byte from `at` on that ends a word (a blank, a line end, a tab, '<' or
// 0xFF; other control bytes stay in it), or `end`, and whether a ';' comes before it
// (only then can the word hold an entity).
inline const unsigned char* word_end_portable(const unsigned char* at, const unsigned char* end, int* semicolon) {
    int semicolons = 0;
    for (; at < end && !(k_ends.of[*at] & ENDS_WORD); at++) semicolons |= *at == ';';
    *semicolon = semicolons;
    return at;
}

inline const unsigned char* word_end(const unsigned char* at, const unsigned char* end, int* semicolon) {
#if defined(__SSE2__)
    unsigned semicolons = 0;
    const __m128i blank = _mm_set1_epi8(0x20), open = _mm_set1_epi8('<');
    const __m128i all_ones = _mm_set1_epi8((char)0xFF), semi = _mm_set1_epi8(';');
    while (end - at >= 16) {
        __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i hits = _mm_cmpeq_epi8(_mm_min_epu8(bytes, blank), bytes);
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, open));
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, all_ones));
        unsigned in_chunk = (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, semi));
        for (unsigned found = (unsigned)_mm_movemask_epi8(hits); found; found &= found - 1) {
            unsigned bit = (unsigned)__builtin_ctz(found);
            if (k_ends.of[at[bit]] & ENDS_WORD) {
                *semicolon = semicolons || (in_chunk & ((1u << bit) - 1));
                return at + bit;
            }
        }
        semicolons |= in_chunk;
        at += 16;
    }
    const unsigned char* stop = word_end_portable(at, end, semicolon);
    *semicolon |= semicolons != 0;
    return stop;
#else
    return word_end_portable(at, end, semicolon);
#endif
}

}  // namespace pml_scan
