// The search's pre-filter: whether an article's raw bytes can hold a match at all,
// so that only articles that can are parsed.
#pragma once
#include <cstddef>

enum { SEARCH_PIECE_MAX = 128 };

// The parts of a search text that must lie in an article's bytes unchanged: the
// text cut at every byte that the parser can make out of other bytes (a blank from
// a tab or a line end, and the characters of the five entities: '"', '<', '>', '&'
// and the blank of &nbsp;). A word or an author's name that holds the search text
// holds each piece as bytes of the file, letters in either case.
struct SearchPieces {
    int count;    // 0: nothing to look for, every article must be parsed
    size_t start[SEARCH_PIECE_MAX];
    size_t length[SEARCH_PIECE_MAX];
    const char* text;
};

// Cuts `text` (which must outlive the pieces) into its pieces.
void search_pieces(const char* text, SearchPieces* pieces);
// 1 when every piece occurs in the `size` bytes at data with the letters a-z and
// A-Z taken alike (so the article may match and must be parsed), 0 when one does not
// (no word or author of the article can match). 1 when there are no pieces.
int search_bytes_may_match(const SearchPieces* pieces, const unsigned char* data, size_t size);
