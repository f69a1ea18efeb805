// Building 24-bit BMP files in memory, for tests that need pictures in an archive.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A bottom-up 24-bit BMP of width x height whose pixel (x, y) (top row first) is
// pixel(x, y) as 0x00RRGGBB.
std::string make_bmp(int width, int height, const std::function<uint32_t(int x, int y)>& pixel);
// A picture of one colour.
std::string make_bmp_filled(int width, int height, uint32_t colour);

// Reads a 24-bit BMP (as screenshots are written); *width and *height get its size.
// Returns the pixels as 0x00RRGGBB, top row first, or nothing for a file it cannot read.
std::vector<uint32_t> read_bmp(const std::string& bytes, int* width, int* height);
// How many pixels of the rectangle x, y, w, h (clipped to the picture) lie within two
// steps of `colour` in each component (fonts are tinted by multiplying, so text colours
// come out a step off).
int count_near(const std::vector<uint32_t>& pixels, int width, int height, int x, int y, int w, int h,
               uint32_t colour);
