// BMP and JPEG files for the asset generators (the JPEG side through libjpeg).
#include "common/image_io.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

static void put16(std::vector<unsigned char>* out, unsigned v) {
    // Values are written little-endian, as the BMP format requires.
    out->push_back(v & 0xFF);
    out->push_back((v >> 8) & 0xFF);
}

static void put32(std::vector<unsigned char>* out, unsigned v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

static int fail(const char* what, const std::string& path) {
    std::fprintf(stderr, "%s: %s\n", what, path.c_str());
    return 0;
}

int write_bmp(const std::string& path, const Image& img) {
    // Each row is padded to a multiple of 4 bytes. For example, width 5 needs 15 bytes, which pads
    // to 16.
    int row_bytes = (img.width * 3 + 3) & ~3;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    // The total file size is 14 header bytes plus 40 info bytes (54 in all) plus the pixel rows.
    put32(&out, 54 + row_bytes * img.height);
    put32(&out, 0);
    put32(&out, 54);
    put32(&out, 40);
    put32(&out, img.width);
    // A positive height marks the rows as stored bottom first, which is why the loop below runs
    // from the last row up.
    put32(&out, img.height);
    put16(&out, 1);
    put16(&out, 24);
    put32(&out, 0);
    put32(&out, row_bytes * img.height);
    // These are the horizontal and vertical resolutions in pixels per metre. The next two fields
    // leave the palette counts at zero.
    put32(&out, 2835);
    put32(&out, 2835);
    put32(&out, 0);
    put32(&out, 0);
    for (int y = img.height - 1; y >= 0; y--) {
        for (int x = 0; x < img.width; x++) {
            uint32_t c = img.pixels[(size_t)y * img.width + x];
            // Each pixel is stored as blue, green, red.
            out.push_back(blue_of(c));
            out.push_back(green_of(c));
            out.push_back(red_of(c));
        }
        for (int pad = img.width * 3; pad < row_bytes; pad++) out.push_back(0);
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write", path);
    size_t written = std::fwrite(out.data(), 1, out.size(), f);
    // A failed close also counts as a failed write, because buffered data may only reach the file
    // on close.
    if (std::fclose(f) != 0 || written != out.size()) return fail("cannot write", path);
    return 1;
}

static unsigned get32(const unsigned char* p) {
    // The cast keeps the top byte's shift unsigned rather than a shift into the sign bit of an
    // int.
    return p[0] | p[1] << 8 | p[2] << 16 | (unsigned)p[3] << 24;
}

int read_bmp(const std::string& path, Image* img) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot open", path);
    std::vector<unsigned char> data;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.insert(data.end(), buf, buf + n);
    std::fclose(f);
    // Only files whose pixel data starts at offset 54 are accepted, which matches what write_bmp
    // produces.
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M' || get32(&data[10]) != 54) return fail("not a 24-bit BMP", path);
    int width = (int)get32(&data[18]), height = (int)get32(&data[22]);
    // A negative height (rows stored top first) is rejected here together with sizes over 65536,
    // which also bounds row_bytes times height.
    if (width <= 0 || height <= 0 || width > 65536 || height > 65536) return fail("bad BMP size", path);
    size_t row_bytes = ((size_t)width * 3 + 3) & ~(size_t)3;
    if (data.size() < 54 + row_bytes * height) return fail("short BMP", path);
    *img = image_make(width, height, 0);
    for (int y = 0; y < height; y++) {
        // Picture row y is file row height - 1 - y, because the file stores the bottom row first.
        // The bytes are read back as blue, green, red.
        const unsigned char* row = &data[54 + row_bytes * (height - 1 - y)];
        for (int x = 0; x < width; x++) image_set(img, x, y, rgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
    return 1;
}

int write_jpeg(const std::string& path, const Image& img, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return fail("cannot write", path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = img.width;
    cinfo.image_height = img.height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Setting every component's sampling factors to 1 after jpeg_set_defaults turns off chroma
    // subsampling.
    for (int i = 0; i < cinfo.num_components; i++) cinfo.comp_info[i].h_samp_factor = cinfo.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row((size_t)img.width * 3);
    while (cinfo.next_scanline < cinfo.image_height) {
        for (int x = 0; x < img.width; x++) {
            uint32_t c = img.pixels[(size_t)cinfo.next_scanline * img.width + x];
            row[3 * x] = red_of(c), row[3 * x + 1] = green_of(c), row[3 * x + 2] = blue_of(c);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(f) != 0) return fail("cannot write", path);
    return 1;
}

int read_jpeg(const std::string& path, Image* img) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return fail("cannot open", path);
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // Asking for RGB output between reading the header and starting decompression makes greyscale
    // files come out as three channels, which the row loop expects.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    *img = image_make(cinfo.output_width, cinfo.output_height, 0);
    std::vector<unsigned char> row((size_t)cinfo.output_width * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        // The row number is taken before reading, because jpeg_read_scanlines advances
        // output_scanline.
        int y = cinfo.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        for (int x = 0; x < img->width; x++) image_set(img, x, y, rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return 1;
}

int read_picture(const std::string& path, Image* img) {
    size_t n = path.size();
    // Only a lowercase ".jpg" suffix after at least one other character selects JPEG. Anything
    // else, including ".JPG", goes to the BMP reader.
    if (n > 4 && path.compare(n - 4, 4, ".jpg") == 0) return read_jpeg(path, img);
    return read_bmp(path, img);
}
