// Code page 1250 (the system's text) to UTF-8, for the window title, dialogs and JSON.
#pragma once
#include <string>

// Converts cp1250 bytes to UTF-8; bytes with no character map to U+FFFD.
std::string cp1250_to_utf8(const char* text);
std::string cp1250_to_utf8(const char* text, size_t length);
// Converts UTF-8 to cp1250; characters the code page lacks become '?'.
std::string utf8_to_cp1250(const char* text);
