// Articles authors write in UTF-8: how such a file is recognised, and its conversion
// to code page 1250, the text every part of the viewer reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A character of the author's file that code page 1250 lacks (it becomes '?'), or a
// byte that is no UTF-8 in a file that starts with a byte-order mark.
struct Utf8Missing {
    size_t offset;        // of its first byte in the author's file
    size_t length;        // its bytes there
    uint32_t code_point;  // UTF8_NOT_UTF8 for a byte that is no UTF-8
};

constexpr uint32_t UTF8_NOT_UTF8 = 0xFFFFFFFFu;

// 1 when the bytes are to be read as UTF-8: they start with a byte-order mark, or they
// are valid UTF-8 holding at least one multi-byte sequence. Anything else (plain
// ASCII, or a byte no UTF-8 allows) is code page 1250 as it stands.
int utf8_text_is_utf8(const unsigned char* bytes, size_t size);
// Converts UTF-8 bytes to code page 1250 in place and returns the new size (never
// more than `size`). A byte-order mark at the start is dropped; each character the
// code page lacks becomes '?' and is added to `missing` (may be none). When `places`
// is given (size + 1 entries), places[i] receives the offset in the original bytes of
// the character that gave byte i, and places[new size] = size.
size_t utf8_text_convert(unsigned char* bytes, size_t size, uint32_t* places, std::vector<Utf8Missing>* missing);
// Line and column, from 1, of byte `offset` of a UTF-8 file: a column counts
// characters (a multi-byte sequence is one, a tab is one), as an editor shows it; the
// byte-order mark counts for nothing.
void utf8_text_line_column(const unsigned char* bytes, size_t size, size_t offset, int* line, int* column);
// What to write instead of a character code page 1250 lacks ("->" for U+2192), or
// none when there is no usual spelling.
const char* utf8_text_suggestion(uint32_t code_point);
