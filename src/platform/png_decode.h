// The PNG decoder of this platform: libpng on a desktop and in quorle-tool, the
// browser's own in the web page. It reads through the same reader and fills the
// pixels the same way as the JPEG decoder (platform/jpeg_decode.h).
#pragma once
#include "platform/jpeg_decode.h"

// Decodes one PNG into the pixels `pixels` gives: 0x00RRGGBB, top row first, with no
// padding between rows. Palettes and grey are expanded, 16-bit samples reduced to 8
// and transparent pixels composed onto black; the stored values are kept (no gamma or
// colour profile is applied). Returns 1, or 0 with the decoder's reason in `reason`
// (at most JPEG_REASON_SIZE bytes, empty when the pixels were refused).
int png_decode(const JpegInput* input, JpegPixels pixels, void* pixels_context, char* reason);

// A colour channel `value` seen through `alpha` (0 transparent, 255 opaque) on black.
inline uint32_t png_on_black(uint32_t value, uint32_t alpha) { return (value * alpha + 127) / 255; }
