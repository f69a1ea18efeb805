// Picture pixels (32-bit 0x00RRGGBB, rows top first without gaps) and their
// conversion into the display's formats: 5-6-5, 5-5-5, 8-bit grey and 32-bit.
#pragma once
#include <cstdint>

#include "display/surface.h"

struct Display;

// The darkest non-zero value of each format: opaque black is drawn as this, so that
// keyed copies still show it.
enum : uint32_t { PIXELS_DARKEST_32 = 0x010101, PIXELS_DARKEST_16 = 0x0821, PIXELS_DARKEST_8 = 1 };
// The threshold below which a transparent picture's near-black becomes the key.
enum { PIXELS_KEY_THRESHOLD = 40 };

// Every pixel whose red, green and blue are all below `threshold` becomes 0.
void pixels_key_near_black(uint32_t* pixels, int count, int threshold);
// Every pixel equal to 0 becomes 0x010101.
void pixels_protect_black(uint32_t* pixels, int count);

// The converters leave their input alone and return a new block from mem_alloc (the
// caller's), or none when memory is short or count is negative. With `transparent`
// 0, output elements that come out 0 become the format's darkest value.
uint16_t* pixels_to_565(const uint32_t* pixels, int count, int transparent);
uint16_t* pixels_to_555(const uint32_t* pixels, int count, int transparent);
uint8_t* pixels_to_grey8(const uint32_t* pixels, int count, int transparent);
// Height rows of width + 1 bytes: width grey values and a pad byte 0 (1 after the
// opaque pass, which covers the pad bytes too).
uint8_t* pixels_to_grey8_padded(const uint32_t* pixels, int width, int height, int transparent);

// Colours pixels in place: each channel becomes floor(colour channel x channel / 256);
// the fourth byte becomes 0.
void pixels_tint(uint32_t* pixels, uint32_t colour, int count);
// `steps` pictures of width x height stacked in a new block from mem_alloc: picture i
// is i x (255 / steps) / 256 of the way from `first` to `second`, byte by byte. None
// when memory is short or a size is not positive.
uint32_t* pixels_crossfade(const uint32_t* first, const uint32_t* second, int width, int height, int steps);
// A new block of block_width x height pixels: row r holds columns left to left +
// block_width - 1 of picture row r (columns outside the picture come out 0). None
// when a size is not positive or memory is short. Fonts cut wide pictures with it.
uint32_t* pixels_extract(const uint32_t* pixels, int width, int height, int left, int block_width);

// Turns a picture into a ready display surface: keys near-black (transparent 1) or
// protects black (transparent 0), converts to the display's depth and writes the
// rows into `surface` (or a new surface when none is given, or when the one given
// does not have the needed size or depth; the given one is then released). On an
// 8-bit display an odd width gets one more column. `pixels` (width x height, from
// mem_alloc) is released whatever happens. Returns the surface, or none when memory
// is short (a surface given then stays the caller's). No display is fatal ("???").
Surface* surface_from_pixels(Display* display, uint32_t* pixels, int width, int height, int transparent,
                             Surface* surface);
