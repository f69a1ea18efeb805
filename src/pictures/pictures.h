// Picture loading: BMP, JPEG and PNG files, from the archive or loose, decoded into
// a Bitmap of 32-bit pixels.
#pragma once
#include <cstdint>

// A decoded picture: width x height pixels of 4 bytes (blue, green, red, 0 in memory,
// 0x00RRGGBB as a little-endian value), top row first, rows packed without gaps.
// Record and pixels come from mem_alloc and belong to the caller. The converters may
// replace `pixels` by a block in the display's format.
struct Bitmap {
    int32_t width;
    int32_t height;
    uint32_t* pixels;
};

// The largest number of pixels a picture may have (64 MB of pixels, far above any
// picture of a 640 x 480 magazine); larger ones are refused before anything is
// allocated or decoded for them.
enum { PICTURE_MAX_PIXELS = 4096 * 4096 };

// Loads a picture: BMP, JPEG or PNG as the file's first bytes show, whatever its name;
// a file whose bytes show none of them is read as JPEG when the name's part after
// its first dot is exactly "jpg", else as BMP (and refused). Writes "loading bitmap 'name' " to the log and, on success, "WxH\n".
// Returns the Bitmap, or none (file missing, not a picture this loader reads, or
// memory short); the log line then stays open for the next line to continue.
Bitmap* load_bitmap(const char* name);
// The same picture as load_bitmap gives, decoded without a word to the log: for the
// checks that look at the files a document or skin will load before it loads them.
Bitmap* load_bitmap_quiet(const char* name);
// Decodes a picture for the closing cover: as load_bitmap chooses, but a file whose
// bytes show no format is read as JPEG whatever its name. Writes only the closing "WxH\n" on success; a file the decoder
// rejects puts the decoder's message in the log and gives none.
Bitmap* load_jpeg(const char* name);
// Why the last load_bitmap or load_jpeg gave none, in words for a person ("no such
// file", "8-bit palette BMP: save it as 24-bit or PNG", "CMYK JPEG: save it as RGB",
// "5000 x 4000 pixels: at most 4096 x 4096", the decoder's message, ...); empty after
// a load that succeeded.
const char* picture_failure();
// Releases the pixels and the record; none is accepted.
void bitmap_free(Bitmap* bitmap);

// 1 when the name's part after its first dot is exactly "jpg".
int picture_name_is_jpeg(const char* name);

// The EXIF orientation a JPEG carries (1 normal, 2 to 8 mirrored or turned, as a
// camera notes how it was held), or 0 for a file without one or not a JPEG. Pictures
// are drawn as stored, whatever it says.
int picture_orientation(const char* name);
