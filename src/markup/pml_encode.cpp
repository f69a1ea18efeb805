// Words written for the parser to read back: the reader's history keeps names that
// hold blanks, '<' or '&' this way, checked against the parser's own decoding.
#include <cstring>
#include <string>

#include "markup/pml_internal.h"

// Bytes that end a word, or that the character source turns into blanks.
static int breaks_word(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '<' || c == PML_END_BYTE;
}

// Whether the parser, reading `written` as a word, gives back exactly `text`.
static int reads_back(const char* written, const char* text) {
    for (const unsigned char* p = (const unsigned char*)written; *p; p++)
        if (breaks_word(*p)) return 0;
    std::string copy = written;
    pml_decode_entities(copy.data());
    return std::strcmp(copy.c_str(), text) == 0;
}

// Every '&', '<', '>' and blank of text as its reference; 0 when out is too small.
static int with_references(const char* text, char* out, size_t capacity) {
    size_t used = 0;
    for (const char* p = text; *p; p++) {
        const char* piece = *p == '&' ? "&amp;" : *p == '<' ? "&lt;" : *p == '>' ? "&gt;" : *p == ' ' ? "&nbsp;" : nullptr;
        size_t length = piece ? std::strlen(piece) : 1;
        if (used + length + 1 > capacity) return 0;
        std::memcpy(out + used, piece ? piece : p, length);
        used += length;
    }
    out[used] = 0;
    return 1;
}

int pml_encode_word(const char* text, char* out, size_t capacity) {
    if (!text || !text[0] || !out || capacity == 0) return 0;
    size_t length = std::strlen(text);
    if (length < capacity && reads_back(text, text)) {
        std::memcpy(out, text, length + 1);
        return 1;
    }
    if (with_references(text, out, capacity) && reads_back(out, text)) return 1;
    out[0] = 0;
    return 0;
}
