// The BMP reader: 24-bit uncompressed pictures with a 54-byte header, bottom row first.
#include <cstdio>

#include "base/memory.h"
#include "pictures/pictures_internal.h"
#include "vdisk/vdisk.h"

enum { BMP_PIXEL_OFFSET = 54 };

// The header fields the reader looks at.
struct BmpHeader {
    uint32_t pixel_offset;
    int32_t width, height;
    uint16_t bit_count;
    uint32_t compression;
};

static int read_u16(VFile* file, uint16_t* value) {
    unsigned char b[2];
    if (vfile_read(b, 1, 2, file) != 2) return 0;
    *value = (uint16_t)(b[0] | b[1] << 8);
    return 1;
}

static int read_u32(VFile* file, uint32_t* value) {
    unsigned char b[4];
    if (vfile_read(b, 1, 4, file) != 4) return 0;
    *value = (uint32_t)b[0] | (uint32_t)b[1] << 8 | (uint32_t)b[2] << 16 | (uint32_t)b[3] << 24;
    return 1;
}

// Signature, file header and information header. 1 when every field could be read.
static int read_header(VFile* file, BmpHeader* header) {
    unsigned char magic[2];
    if (vfile_read(magic, 1, 2, file) != 2 || magic[0] != 'B' || magic[1] != 'M') return 0;
    uint32_t ignored, width, height, compression;
    uint16_t planes, bit_count;
    if (!read_u32(file, &ignored) || !read_u32(file, &ignored) || !read_u32(file, &header->pixel_offset)) return 0;
    if (!read_u32(file, &ignored) || !read_u32(file, &width) || !read_u32(file, &height)) return 0;
    if (!read_u16(file, &planes) || !read_u16(file, &bit_count) || !read_u32(file, &compression)) return 0;
    header->width = (int32_t)width;
    header->height = (int32_t)height;
    header->bit_count = bit_count;
    header->compression = compression;
    return 1;
}

static long file_length(VFile* file) {
    if (vfile_seek(file, 0, SEEK_END) != 0) return -1;
    return vfile_tell(file);
}

// The file must hold every row; only the last row's padding may be missing.
static int rows_fit_file(VFile* file, const BmpHeader& header, int64_t row_bytes) {
    int64_t needed = row_bytes * (header.height - 1) + (int64_t)header.width * 3;
    long length = file_length(file);
    return length >= 0 && (int64_t)length - BMP_PIXEL_OFFSET >= needed;
}

// Whether the header describes a picture this reader takes; says why not.
static int header_usable(VFile* file, const BmpHeader& header, int64_t row_bytes) {
    if (header.pixel_offset != BMP_PIXEL_OFFSET)
        return picture_refuse("not an uncompressed 24-bit BMP (pixel data at offset %u, not 54)", header.pixel_offset);
    if (header.bit_count != 24 || header.compression != 0)
        return picture_refuse("not an uncompressed 24-bit BMP (%u bits per pixel, compression %u)", header.bit_count,
                              header.compression);
    if (header.width <= 0 || header.height <= 0)
        return picture_refuse("a BMP of %d x %d pixels (top-down or empty pictures are not read)", header.width,
                              header.height);
    if ((int64_t)header.width * header.height > PICTURE_MAX_PIXELS)
        return picture_refuse("too large: %d x %d pixels (at most %d pixels in all)", header.width, header.height,
                              (int)PICTURE_MAX_PIXELS);
    if (!rows_fit_file(file, header, row_bytes)) return picture_refuse("a BMP shorter than its rows");
    return 1;
}

Bitmap* bmp_read(VFile* file) {
    BmpHeader header;
    if (!read_header(file, &header)) {
        picture_refuse("not a BMP picture (no BM signature or a short header)");
        return nullptr;
    }
    int64_t row_bytes = ((int64_t)header.width * 3 + 3) & ~(int64_t)3;
    if (!header_usable(file, header, row_bytes)) return nullptr;
    Bitmap* bitmap = bitmap_new(header.width, header.height);
    if (!bitmap) {
        picture_refuse("not enough memory for %d x %d pixels", header.width, header.height);
        return nullptr;
    }
    auto* row = static_cast<unsigned char*>(mem_alloc((size_t)row_bytes));
    if (!row || vfile_seek(file, BMP_PIXEL_OFFSET, SEEK_SET) != 0) {
        mem_free(row);
        bitmap_free(bitmap);
        return nullptr;
    }
    // File row k is picture row height - 1 - k; bytes blue, green, red, then the 0.
    for (int k = 0; k < header.height; k++) {
        vfile_read(row, 1, (size_t)row_bytes, file);
        auto* out = reinterpret_cast<unsigned char*>(bitmap->pixels + (size_t)(header.height - 1 - k) * header.width);
        for (int x = 0; x < header.width; x++) {
            out[x * 4 + 0] = row[x * 3 + 0];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
        }
    }
    mem_free(row);
    return bitmap;
}
