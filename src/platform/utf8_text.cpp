// UTF-8 articles to code page 1250: recognising them, converting them character by
// character with the place each character came from, and places as an editor counts them.
#include "platform/utf8_text.h"

#include <cstring>

namespace {

// The characters of code page 1250's bytes 0x80 to 0xFF (0 where a byte has none).
const uint16_t k_upper_half[128] = {
    0x20AC, 0x0000, 0x201A, 0x0000, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0000, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0000, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0000, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const unsigned char k_bom[3] = {0xEF, 0xBB, 0xBF};

int starts_with_bom(const unsigned char* bytes, size_t size) {
    return size >= 3 && std::memcmp(bytes, k_bom, 3) == 0;
}

// The length of the valid UTF-8 sequence at p (1 to 4) with its character in *code,
// or 0 when the bytes there are no UTF-8 (overlong forms and surrogates included).
size_t decode(const unsigned char* p, size_t left, uint32_t* code) {
    unsigned char c = p[0];
    if (c < 0x80) return *code = c, 1;
    size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (length == 0 || length > left) return 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
    if (p[1] < low || p[1] > high) return 0;
    uint32_t value = c & (0x7F >> length);
    for (size_t i = 1; i < length; i++) {
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
        value = value << 6 | (p[i] & 0x3F);
    }
    *code = value;
    return length;
}

// The code page 1250 byte of a character, or 0 when the code page lacks it.
unsigned char to_cp1250(uint32_t code) {
    if (code < 0x80) return (unsigned char)code;
    for (int i = 0; i < 128; i++) {
        if (k_upper_half[i] == code) return (unsigned char)(0x80 + i);
    }
    return 0;
}

}  // namespace

int utf8_text_is_utf8(const unsigned char* bytes, size_t size) {
    if (starts_with_bom(bytes, size)) return 1;
    int multi = 0;
    for (size_t i = 0; i < size;) {
        uint32_t code;
        size_t length = decode(bytes + i, size - i, &code);
        if (!length) return 0;
        multi |= length > 1;
        i += length;
    }
    return multi;
}

size_t utf8_text_convert(unsigned char* bytes, size_t size, uint32_t* places, std::vector<Utf8Missing>* missing) {
    size_t in = starts_with_bom(bytes, size) ? 3 : 0, out = 0;
    while (in < size) {
        uint32_t code = UTF8_NOT_UTF8;
        size_t length = decode(bytes + in, size - in, &code);
        unsigned char byte = length ? to_cp1250(code) : 0;
        // NUL is a character of its own and stays one; only a lacking one is '?'.
        if (!byte && code != 0) {
            if (!length) length = 1, code = UTF8_NOT_UTF8;
            if (missing) missing->push_back({in, length, code});
            byte = '?';
        }
        if (places) places[out] = (uint32_t)in;
        bytes[out++] = byte;
        in += length;
    }
    if (places) places[out] = (uint32_t)size;
    return out;
}

void utf8_text_line_column(const unsigned char* bytes, size_t size, size_t offset, int* line, int* column) {
    if (offset > size) offset = size;
    size_t start = starts_with_bom(bytes, size) && offset >= 3 ? 3 : 0;
    *line = 1;
    *column = 1;
    for (size_t i = start; i < offset; i++) {
        if (bytes[i] == '\n') (*line)++, *column = 1;
        else if ((bytes[i] & 0xC0) != 0x80) (*column)++;
    }
}

const char* utf8_text_suggestion(uint32_t code_point) {
    static const struct {
        uint32_t code;
        const char* text;
    } k_spellings[] = {
        {0x2192, "->"},  {0x2190, "<-"},  {0x2194, "<->"}, {0x21D2, "=>"},   {0x21D0, "<="},  {0x2264, "<="},
        {0x2265, ">="},  {0x2260, "!="},  {0x2248, "~"},   {0x2212, "-"},    {0x2010, "-"},   {0x2011, "-"},
        {0x2012, "-"},   {0x2015, "-"},   {0x2032, "'"},   {0x2033, "\""},   {0x00BD, "1/2"}, {0x00BC, "1/4"},
        {0x00BE, "3/4"}, {0x00B2, "^2"},  {0x00B3, "^3"},  {0x2009, " "},    {0x200A, " "},   {0x2002, " "},
        {0x2003, " "},   {0x202F, " "},   {0x2007, " "},   {0x00B9, "^1"},
    };
    for (const auto& s : k_spellings) {
        if (s.code == code_point) return s.text;
    }
    return nullptr;
}
