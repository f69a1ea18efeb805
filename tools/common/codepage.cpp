// One-byte conversions from code page 1250 with the C library's iconv.
#include "common/codepage.h"

#include <iconv.h>

uint32_t cp1250_to_unicode(unsigned char byte) {
    // A converter is opened and closed on every call.
    iconv_t cd = iconv_open("UTF-32LE", "CP1250");
    if (cd == (iconv_t)-1) return 0;
    char in[1] = {(char)byte};
    unsigned char out[4] = {0, 0, 0, 0};
    char* in_ptr = in;
    char* out_ptr = (char*)out;
    size_t in_left = 1, out_left = 4;
    size_t r = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(cd);
    // Zero comes back when iconv fails or writes fewer than the four bytes of one UTF-32 code
    // unit.
    if (r == (size_t)-1 || out_left != 0) return 0;
    // The bytes are read as little-endian to match the "UTF-32LE" target.
    return out[0] | out[1] << 8 | out[2] << 16 | (uint32_t)out[3] << 24;
}
