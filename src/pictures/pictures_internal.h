// Inside the picture loader only: the decoders behind load_bitmap and what they share.
#pragma once
#include "pictures/pictures.h"

struct VFile;

// What a file's first bytes say it is.
enum PictureFormat { PICTURE_FORMAT_UNKNOWN = 0, PICTURE_FORMAT_BMP, PICTURE_FORMAT_JPEG, PICTURE_FORMAT_PNG };
// The format the first bytes of the open file show; leaves the file at its start.
PictureFormat picture_format_of(VFile* file);

// Reads an uncompressed 24- or 32-bit BMP from an open file. None when the file is
// refused.
Bitmap* bmp_read(VFile* file);
// Decodes a JPEG or a PNG from an open file. A file the decoder rejects writes its
// message to the log, completing an open "loading bitmap" line when `line_open` is
// 1, on a line of its own when 0, and not at all when JPEG_LOG_NONE.
enum { JPEG_LOG_NONE = 2 };
Bitmap* jpeg_read(VFile* file, const char* name, int line_open);
Bitmap* png_read(VFile* file, const char* name, int line_open);

// What the markers before a JPEG's picture data tell: the frame's size and number of
// components (0 when no frame header was found) and the EXIF orientation (0 when the
// file has none). Leaves the file at its start.
struct JpegHeader {
    int width, height, components;
    int orientation;
};
void jpeg_header_read(VFile* file, JpegHeader* header);

// A record with a zero-filled block of width x height pixels, or none when the size
// is not positive, above PICTURE_MAX_PIXELS, or memory is short.
Bitmap* bitmap_new(int width, int height);
// Records why the load in progress fails (printf-style), for picture_failure; 0 is
// returned so a reader can fail and say why in one statement.
int picture_refuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Records that a width x height picture is above PICTURE_MAX_PIXELS; returns 0.
int picture_refuse_size(int64_t width, int64_t height);
