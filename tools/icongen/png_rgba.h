// Writing a picture with its alpha channel as a PNG file.
#pragma once
#include <string>

#include "common/image.h"

// Writes colour's pixels with alpha's red channel as their opacity (both pictures
// of one size) as an 8-bit RGBA PNG. Returns 1, or 0 after printing why.
int write_png_rgba(const std::string& path, const Image& colour, const Image& alpha);
