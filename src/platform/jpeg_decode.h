// The JPEG decoder of this platform: libjpeg-turbo on a desktop and in quorle-tool,
// the browser's own in the web page. It reads through the caller's reader and fills
// the pixels the caller provides once the picture's size is known; what a refused
// picture means (the log line, the reason kept) stays with the picture loader.
#pragma once
#include <cstddef>
#include <cstdint>

// Where the bytes come from: `read` copies up to `size` bytes into `buffer` and
// returns how many (0 at the end of the file, negative on a failure).
struct JpegInput {
    long (*read)(void* context, unsigned char* buffer, long size);
    void* context;
};

// Called once with the picture's size: returns width x height pixels to fill, or
// none when the caller cannot hold the picture (the decode then fails).
typedef uint32_t* (*JpegPixels)(void* context, int width, int height);

enum { JPEG_REASON_SIZE = 200 };

// Decodes one JPEG into the pixels `pixels` gives: 0x00RRGGBB, top row first, with no
// padding between rows. Colour and greyscale pictures alike. Returns 1, or 0 with the
// decoder's reason in `reason` (at most JPEG_REASON_SIZE bytes, empty when the pixels
// were refused).
int jpeg_decode(const JpegInput* input, JpegPixels pixels, void* pixels_context, char* reason);
