// The BMP reader: uncompressed 24- and 32-bit pictures with any information header
// (the 12-byte OS/2 one, the 40-byte one and its longer successors), stored bottom
// row first or top row first. Palette, 16-bit and compressed pictures are refused
// with what to do instead.
#include <cstdio>
#include <cstring>

#include "base/memory.h"
#include "pictures/pictures_internal.h"
#include "vdisk/vdisk.h"

namespace {

enum {
    FILE_HEADER_SIZE = 14,
    CORE_HEADER_SIZE = 12,
    INFO_HEADER_SIZE = 40,
    HEADER_READ = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 16,   // the headers and the colour masks
    BI_RGB = 0,
    BI_BITFIELDS = 3,
    BI_ALPHABITFIELDS = 6,
};

// The header fields the reader looks at.
struct BmpHeader {
    uint32_t pixel_offset, info_size;
    int64_t width, height;   // height negative for a picture stored top row first
    uint32_t bit_count, compression;
    uint32_t red_mask, green_mask, blue_mask;
    int has_masks;
};

uint32_t le(const unsigned char* p, int bytes) {
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; i--) value = value << 8 | p[i];
    return value;
}

// Signature, file header and information header. 1 when every field could be read.
int read_header(VFile* file, BmpHeader* h) {
    unsigned char b[HEADER_READ] = {0};
    long got = vfile_read(b, 1, sizeof b, file);
    if (got < FILE_HEADER_SIZE + 4 || b[0] != 'B' || b[1] != 'M') return 0;
    std::memset(h, 0, sizeof *h);
    h->pixel_offset = le(b + 10, 4);
    h->info_size = le(b + 14, 4);
    if (h->info_size == CORE_HEADER_SIZE) {
        if (got < FILE_HEADER_SIZE + CORE_HEADER_SIZE) return 0;
        h->width = (int16_t)le(b + 18, 2);
        h->height = (int16_t)le(b + 20, 2);
        h->bit_count = le(b + 24, 2);
        return 1;
    }
    if (h->info_size < INFO_HEADER_SIZE || got < FILE_HEADER_SIZE + INFO_HEADER_SIZE) return 0;
    h->width = (int32_t)le(b + 18, 4);
    h->height = (int32_t)le(b + 22, 4);
    h->bit_count = le(b + 28, 2);
    h->compression = le(b + 30, 4);
    // The masks close a longer header, or follow a 40-byte one when the compression names them.
    int masks_follow = h->info_size > INFO_HEADER_SIZE || h->compression == BI_BITFIELDS ||
                       h->compression == BI_ALPHABITFIELDS;
    if (masks_follow && got >= FILE_HEADER_SIZE + INFO_HEADER_SIZE + 12) {
        h->red_mask = le(b + 54, 4);
        h->green_mask = le(b + 58, 4);
        h->blue_mask = le(b + 62, 4);
        h->has_masks = 1;
    }
    return 1;
}

long file_length(VFile* file) {
    if (vfile_seek(file, 0, SEEK_END) != 0) return -1;
    return vfile_tell(file);
}

// Where the headers end: the masks a 40-byte header's compression names follow it.
int64_t headers_end(const BmpHeader& h) {
    int64_t end = FILE_HEADER_SIZE + (int64_t)h.info_size;
    if (h.info_size == INFO_HEADER_SIZE && (h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS))
        end += 12;
    return end;
}

// Colour masks name the usual eight bits of red, green and blue of a 32-bit pixel.
int usual_masks(const BmpHeader& h) {
    return h.has_masks && h.red_mask == 0x00FF0000u && h.green_mask == 0x0000FF00u && h.blue_mask == 0x000000FFu;
}

// Whether the pixel format is one this reader takes; says why not and what to do.
int format_usable(const BmpHeader& h) {
    if (h.bit_count <= 8)
        return picture_refuse("%u-bit palette BMP: save it as 24-bit or PNG", (unsigned)h.bit_count);
    if (h.bit_count != 24 && h.bit_count != 32)
        return picture_refuse("%u-bit BMP: save it as 24-bit or PNG", (unsigned)h.bit_count);
    int masked = h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS;
    if (h.bit_count == 32 && masked && !usual_masks(h))
        return picture_refuse("32-bit BMP with unusual colour masks: save it as 24-bit or PNG");
    if (h.compression != BI_RGB && !(h.bit_count == 32 && masked))
        return picture_refuse("compressed BMP (compression %u): save it as uncompressed 24-bit or PNG",
                              (unsigned)h.compression);
    return 1;
}

// Whether the header describes a picture this reader takes; says why not.
int header_usable(VFile* file, const BmpHeader& h, int64_t rows, int64_t row_bytes) {
    if (!format_usable(h)) return 0;
    if ((int64_t)h.pixel_offset < headers_end(h))
        return picture_refuse("not a BMP picture (pixel data at offset %u, inside its %u-byte header): save it "
                              "again as a 24-bit BMP, a JPEG or a PNG",
                              (unsigned)h.pixel_offset, (unsigned)h.info_size);
    if (h.width <= 0 || rows == 0)
        return picture_refuse("a BMP of %lld x %lld pixels (an empty picture): save the picture again", (long long)h.width,
                              (long long)h.height);
    if (h.width * rows > PICTURE_MAX_PIXELS) return picture_refuse_size(h.width, rows);
    // The file must hold every row; only the last row's padding may be missing.
    int64_t needed = row_bytes * (rows - 1) + h.width * (h.bit_count / 8);
    long length = file_length(file);
    if (length < 0 || (int64_t)length - h.pixel_offset < needed) return picture_refuse("a BMP shorter than its rows (the file is cut short): copy or save it again");
    return 1;
}

}  // namespace

Bitmap* bmp_read(VFile* file) {
    BmpHeader h;
    if (!read_header(file, &h)) {
        picture_refuse("not a BMP picture (no BM signature or a short header): save it as a 24-bit BMP, "
                       "a JPEG or a PNG");
        return nullptr;
    }
    int top_down = h.height < 0;
    int64_t rows = top_down ? -h.height : h.height;
    int bytes_per_pixel = (int)h.bit_count / 8;
    int64_t row_bytes = (h.width * bytes_per_pixel + 3) & ~(int64_t)3;
    if (!header_usable(file, h, rows, row_bytes)) return nullptr;
    Bitmap* bitmap = bitmap_new((int)h.width, (int)rows);
    if (!bitmap) {
        picture_refuse("not enough memory for %lld x %lld pixels", (long long)h.width, (long long)rows);
        return nullptr;
    }
    auto* row = static_cast<unsigned char*>(mem_alloc((size_t)row_bytes));
    if (!row || vfile_seek(file, (long)h.pixel_offset, SEEK_SET) != 0) {
        mem_free(row);
        bitmap_free(bitmap);
        return nullptr;
    }
    // File row k is picture row k when stored top row first, else row rows - 1 - k;
    // bytes blue, green, red (and a fourth that is not shown), then the 0.
    for (int64_t k = 0; k < rows; k++) {
        vfile_read(row, 1, (size_t)row_bytes, file);
        int64_t y = top_down ? k : rows - 1 - k;
        auto* out = reinterpret_cast<unsigned char*>(bitmap->pixels + (size_t)y * (size_t)h.width);
        for (int64_t x = 0; x < h.width; x++) {
            out[x * 4 + 0] = row[x * bytes_per_pixel + 0];
            out[x * 4 + 1] = row[x * bytes_per_pixel + 1];
            out[x * 4 + 2] = row[x * bytes_per_pixel + 2];
        }
    }
    mem_free(row);
    return bitmap;
}
