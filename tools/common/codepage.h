// Code page 1250 bytes to Unicode code points (through iconv), for the generators.
#pragma once
#include <cstdint>

// The code point of a code page 1250 byte, or 0 when the byte is unassigned.
uint32_t cp1250_to_unicode(unsigned char byte);
