// The markers of a JPEG before its picture data: the frame header (size and number
// of components) and the orientation a camera notes in its EXIF block. Read by the
// loader to refuse what the decoders cannot show alike, and by the authors' checks.
#include <cstdio>
#include <cstring>

#include "base/memory.h"
#include "pictures/pictures_internal.h"
#include "vdisk/vdisk.h"

namespace {

enum { EXIF_ORIENTATION_TAG = 0x0112, MARKER_LIMIT = 4096 };

int read_byte(VFile* file) {
    unsigned char b;
    return vfile_read(&b, 1, 1, file) == 1 ? b : -1;
}

int read_u16_be(VFile* file) {
    int high = read_byte(file), low = read_byte(file);
    return high < 0 || low < 0 ? -1 : high << 8 | low;
}

// A TIFF number of `bytes` bytes at `at` in the block's byte order.
uint32_t tiff_number(const unsigned char* block, size_t at, int bytes, int big_endian) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; i++) {
        int k = big_endian ? i : bytes - 1 - i;
        value = value << 8 | block[at + k];
    }
    return value;
}

// The orientation entry of the first image directory of an EXIF block ("Exif\0\0"
// and a TIFF structure), or 0.
int exif_orientation(const unsigned char* block, size_t size) {
    if (size < 14 || std::memcmp(block, "Exif\0\0", 6) != 0) return 0;
    const unsigned char* tiff = block + 6;
    size_t length = size - 6;
    int big = 0;
    if (std::memcmp(tiff, "MM\0*", 4) == 0) big = 1;
    else if (std::memcmp(tiff, "II*\0", 4) != 0) return 0;
    uint32_t directory = tiff_number(tiff, 4, 4, big);
    if (directory > length || length - directory < 2) return 0;
    uint32_t count = tiff_number(tiff, directory, 2, big);
    for (uint32_t i = 0; i < count; i++) {
        size_t entry = directory + 2 + (size_t)i * 12;
        if (entry + 12 > length) return 0;
        if (tiff_number(tiff, entry, 2, big) != EXIF_ORIENTATION_TAG) continue;
        uint32_t value = tiff_number(tiff, entry + 8, 2, big);
        return value >= 1 && value <= 8 ? (int)value : 0;
    }
    return 0;
}

// Reads an APP1 segment of `length` bytes and notes its orientation.
void read_app1(VFile* file, long length, JpegHeader* header) {
    auto* block = static_cast<unsigned char*>(mem_alloc((size_t)length));
    if (!block) return;
    if (vfile_read(block, 1, (size_t)length, file) == length && !header->orientation)
        header->orientation = exif_orientation(block, (size_t)length);
    mem_free(block);
}

// A start-of-frame marker: C0 to CF but for the table and arithmetic-coding ones.
int is_frame(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

void read_markers(VFile* file, JpegHeader* header) {
    if (read_byte(file) != 0xFF || read_byte(file) != 0xD8) return;
    for (int seen = 0; seen < MARKER_LIMIT; seen++) {
        int byte = read_byte(file);
        if (byte != 0xFF) return;
        int marker;
        do marker = read_byte(file);
        while (marker == 0xFF);
        if (marker < 0 || marker == 0xD9 || marker == 0xDA) return;
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;
        int length = read_u16_be(file);
        if (length < 2) return;
        long start = vfile_tell(file);
        if (is_frame(marker)) {
            read_byte(file);   // sample precision
            header->height = read_u16_be(file);
            header->width = read_u16_be(file);
            header->components = read_byte(file);
            return;
        }
        if (marker == 0xE1) read_app1(file, length - 2, header);
        if (vfile_seek(file, start + length - 2, SEEK_SET) != 0) return;
    }
}

}  // namespace

void jpeg_header_read(VFile* file, JpegHeader* header) {
    std::memset(header, 0, sizeof *header);
    read_markers(file, header);
    if (header->width < 0 || header->height < 0 || header->components < 0) header->width = header->height = header->components = 0;
    vfile_seek(file, 0, SEEK_SET);
}

int picture_orientation(const char* name) {
    VFile* file = name ? vfile_open(name) : nullptr;
    if (!file) return 0;
    JpegHeader header{};
    if (picture_format_of(file) == PICTURE_FORMAT_JPEG) jpeg_header_read(file, &header);
    vfile_close(file);
    return header.orientation;
}
