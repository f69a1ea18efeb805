// The presented frame as the platform's presenter takes it, and its rows widened to
// 0x00RRGGBB: the one place the 8-bit palette, 5-6-5 and 5-5-5 pixels are turned into
// 8-bit red, green and blue (presenters that show only 32 bits, screenshots).
#pragma once
#include <cstdint>

#include "platform/present.h"

struct Display;

// The display's primary surface as a frame, with display_row_to_xrgb as its
// conversion and the whole picture as its changed rectangle. Returns 1, or 0 (frame
// untouched) for no display or no primary.
int display_frame_of(const Display* display, PresentFrame* frame);
// Row `y` of `frame` as frame->width pixels 0x00RRGGBB into `out`.
void display_row_to_xrgb(const PresentFrame* frame, int y, uint32_t* out);
