// Code page conversions through glibc's iconv.
#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

// Converts `length` bytes between two iconv encodings through a 256-byte buffer, putting
// `replacement` in place of each byte that cannot be converted; when iconv cannot open the pair,
// the text comes back unchanged.
static std::string convert(const char* from, const char* to, const char* text, size_t length,
                           const char* replacement) {
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == (iconv_t)-1) return std::string(text, length);
    char* in = const_cast<char*>(text);
    size_t in_left = length;
    char buf[256];
    while (in_left > 0) {
        char* dst = buf;
        size_t dst_left = sizeof buf;
        // iconv advances `in` and `dst` as it goes; E2BIG only means the buffer is full, so what
        // was produced is appended and the loop calls again.
        size_t r = iconv(cd, &in, &in_left, &dst, &dst_left);
        out.append(buf, (size_t)(dst - buf));
        if (r == (size_t)-1 && errno != E2BIG) {
            // An unmappable or broken sequence: replace one byte and go on.
            out.append(replacement);
            in++;
            in_left--;
            // Resets the conversion state after the skipped byte, so a half-read sequence does not
            // run into the next bytes.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    return out;
}

std::string cp1250_to_utf8(const char* text, size_t length) {
    return convert("CP1250", "UTF-8", text, length, "\xEF\xBF\xBD");
}

std::string cp1250_to_utf8(const char* text) { return cp1250_to_utf8(text, std::strlen(text)); }

std::string utf8_to_cp1250(const char* text) {
    return convert("UTF-8", "CP1250", text, std::strlen(text), "?");
}
