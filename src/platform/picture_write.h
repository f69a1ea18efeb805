// Pictures the programs write out: the PNG encoder of this platform (libpng on a
// desktop and in quorle-tool), and where the viewer's shots go on a platform that
// keeps them itself (the web page keeps each in the page, under its name).
#pragma once
#include <cstdio>

// Encodes width x height rows of red, green, blue (top row first) as an 8-bit RGB PNG
// into `stream`. Returns 1, or 0 when the encoder fails or this platform has none.
int png_write_rgb(FILE* stream, const unsigned char* rgb, int width, int height);

// 1 when this platform keeps the viewer's shots itself instead of in files.
int shot_kept_by_platform();
// Keeps a shot of width x height rows of red, green, blue under `name` (a PNG,
// whatever the name ends in). Returns 1, or 0 when it is not kept (always, on a
// platform whose shots are files).
int shot_keep(const char* name, const unsigned char* rgb, int width, int height);
