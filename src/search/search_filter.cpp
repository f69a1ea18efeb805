// The search's pre-filter: each piece of the search text looked for in an article's
// raw bytes with the ASCII letters folded, sixteen bytes at a time where SSE2 is.
#include "search/search_filter.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static unsigned char fold(unsigned char c) { return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 32) : c; }

// Bytes that the parser's character source or entity decoding can put into a text
// or a tag without the same byte standing there in the file.
static int made_by_parser(unsigned char c) { return c == ' ' || c == '"' || c == '<' || c == '>' || c == '&'; }

void search_pieces(const char* text, SearchPieces* pieces) {
    pieces->count = 0;
    pieces->text = text;
    if (!text) return;
    size_t i = 0;
    while (text[i]) {
        while (text[i] && made_by_parser((unsigned char)text[i])) i++;
        size_t start = i;
        while (text[i] && !made_by_parser((unsigned char)text[i])) i++;
        if (i == start) continue;
        if (pieces->count == SEARCH_PIECE_MAX) {
            // More pieces than kept: the ones kept still have to be there.
            break;
        }
        pieces->start[pieces->count] = start;
        pieces->length[pieces->count] = i - start;
        pieces->count++;
    }
}

static int same_folded(const unsigned char* a, const unsigned char* b, size_t length) {
    for (size_t i = 0; i < length; i++) {
        if (fold(a[i]) != fold(b[i])) return 0;
    }
    return 1;
}

// The first and second bytes of the needle in both cases, compared at every place
// at once; a place where both agree is checked whole.
static int find_folded(const unsigned char* needle, size_t length, const unsigned char* data, size_t size) {
    if (length > size) return 0;
    size_t last = size - length;  // the last place a match can start
    size_t at = 0;
#if defined(__SSE2__)
    if (length >= 2) {
        unsigned char a = fold(needle[0]), b = fold(needle[1]);
        unsigned char a_low = (a >= 'A' && a <= 'Z') ? (unsigned char)(a + 32) : a;
        unsigned char b_low = (b >= 'A' && b <= 'Z') ? (unsigned char)(b + 32) : b;
        const __m128i first_up = _mm_set1_epi8((char)a), first_low = _mm_set1_epi8((char)a_low);
        const __m128i second_up = _mm_set1_epi8((char)b), second_low = _mm_set1_epi8((char)b_low);
        // Places at..at+15 need bytes up to at+16 for the second byte.
        while (last >= 16 && at <= last - 16) {
            __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
            __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 1));
            __m128i first = _mm_or_si128(_mm_cmpeq_epi8(here, first_up), _mm_cmpeq_epi8(here, first_low));
            __m128i second = _mm_or_si128(_mm_cmpeq_epi8(next, second_up), _mm_cmpeq_epi8(next, second_low));
            unsigned mask = (unsigned)_mm_movemask_epi8(_mm_and_si128(first, second));
            while (mask) {
                unsigned bit = (unsigned)__builtin_ctz(mask);
                if (same_folded(needle, data + at + bit, length)) return 1;
                mask &= mask - 1;
            }
            at += 16;
        }
    }
#endif
    for (; at <= last; at++) {
        if (same_folded(needle, data + at, length)) return 1;
    }
    return 0;
}

int search_bytes_may_match(const SearchPieces* pieces, const unsigned char* data, size_t size) {
    for (int i = 0; i < pieces->count; i++) {
        const auto* piece = reinterpret_cast<const unsigned char*>(pieces->text + pieces->start[i]);
        if (!find_folded(piece, pieces->length[i], data, size)) return 0;
    }
    return 1;
}
