// A tiny tracker module for the music tests: two channels, one 16-row pattern
// (about two seconds), one square-wave instrument that sounds on the first row.
#pragma once
#include <string>

// The bytes of the module file.
std::string tiny_xm();
