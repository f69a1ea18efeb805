// Inside the picture loader only: the two decoders behind load_bitmap.
#pragma once
#include "pictures/pictures.h"

struct VFile;

// Reads a 24-bit uncompressed BMP from an open file. None when the file is refused.
Bitmap* bmp_read(VFile* file);
// Decodes a JPEG from an open file. A file the decoder rejects writes its message to
// the log, completing an open "loading bitmap" line when `line_open` is 1, on a line
// of its own when 0, and not at all when JPEG_LOG_NONE.
enum { JPEG_LOG_NONE = 2 };
Bitmap* jpeg_read(VFile* file, const char* name, int line_open);
// A record with a zero-filled block of width x height pixels, or none when the size
// is not positive, above PICTURE_MAX_PIXELS, or memory is short.
Bitmap* bitmap_new(int width, int height);
// Records why the load in progress fails (printf-style), for picture_failure; 0 is
// returned so a reader can fail and say why in one statement.
int picture_refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
