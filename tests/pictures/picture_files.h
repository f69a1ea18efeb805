// Builders of picture files for the loader's tests: BMP bytes with every header field
// open to change, JPEG bytes from libjpeg-turbo's compressor (RGB, grey or CMYK, with
// an EXIF orientation when asked) and PNG bytes from libpng.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <vector>

#include "base/log.h"
#include "pictures/pictures.h"
#include "support/fixtures.h"

// The header fields a test may spoil.
struct BmpSpec {
    int width = 1, height = 1;
    std::string signature = "BM";
    uint32_t pixel_offset = 54;
    uint16_t bit_count = 24;
    uint32_t compression = 0;
    int fill_image_size = 1;   // 0 writes 0 into the image-size field
    uint32_t info_size = 40;   // a longer header is written with zeros past its 40th byte
    int top_down = 0;          // 1: the rows top row first, the height negative
    // 0x00RRGGBB of picture pixel (x, y), y counted from the top.
    std::function<uint32_t(int, int)> pixel = [](int x, int y) { return (uint32_t)(x * 40 << 16 | y * 40 << 8 | 7); };
};

inline void put_le(std::string* out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out->push_back((char)(v >> (8 * i) & 0xFF));
}

inline std::string make_bmp(const BmpSpec& spec) {
    int width = spec.width < 0 ? -spec.width : spec.width;
    int height = spec.height < 0 ? -spec.height : spec.height;
    int pixel_bytes = spec.bit_count == 32 ? 4 : 3;
    int row_bytes = (width * pixel_bytes + 3) & ~3;
    std::string out = spec.signature;
    put_le(&out, 14 + spec.info_size + (uint32_t)(row_bytes * height), 4);
    put_le(&out, 0, 4);
    put_le(&out, spec.pixel_offset, 4);
    put_le(&out, spec.info_size, 4);
    put_le(&out, (uint32_t)spec.width, 4);
    put_le(&out, (uint32_t)(spec.top_down ? -spec.height : spec.height), 4);
    put_le(&out, 1, 2);
    put_le(&out, spec.bit_count, 2);
    put_le(&out, spec.compression, 4);
    put_le(&out, spec.fill_image_size ? (uint32_t)(row_bytes * height) : 0, 4);
    put_le(&out, 2835, 4);
    put_le(&out, 2835, 4);
    put_le(&out, 0, 4);
    put_le(&out, 0, 4);
    out.append(spec.info_size > 40 ? spec.info_size - 40 : 0, '\0');
    for (int k = 0; k < height; k++) {
        int y = spec.top_down ? k : height - 1 - k;  // bottom row first unless top-down
        // A 32-bit pixel's fourth byte is not shown: 0x5A stands for whatever a writer puts there.
        for (int x = 0; x < width; x++) put_le(&out, spec.pixel(x, y) | (pixel_bytes == 4 ? 0x5A000000u : 0), pixel_bytes);
        for (int pad = width * pixel_bytes; pad < row_bytes; pad++) out.push_back((char)0xAA);
    }
    return out;
}

// A JPEG of width x height: three components from `pixel` (0x00RRGGBB), or one grey
// component (the red byte) when `grey` is 1, or four (CMYK, the red byte inverted as
// cyan and so on, black 0) when `grey` is 4. Quality 100, no chroma subsampling.
inline std::string make_jpeg(int width, int height, std::function<uint32_t(int, int)> pixel, int grey = 0) {
    int cmyk = grey == 4;
    if (cmyk) grey = 0;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = grey ? 1 : cmyk ? 4 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; c++) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    std::string row((size_t)width * cinfo.input_components, '\0');
    while (cinfo.next_scanline < cinfo.image_height) {
        int y = (int)cinfo.next_scanline;
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, y);
            if (grey) {
                row[(size_t)x] = (char)(v >> 16 & 0xFF);
            } else if (cmyk) {
                row[(size_t)x * 4] = (char)(255 - (v >> 16 & 0xFF));
                row[(size_t)x * 4 + 1] = (char)(255 - (v >> 8 & 0xFF));
                row[(size_t)x * 4 + 2] = (char)(255 - (v & 0xFF));
                row[(size_t)x * 4 + 3] = 0;
            } else {
                row[(size_t)x * 3] = (char)(v >> 16 & 0xFF);
                row[(size_t)x * 3 + 1] = (char)(v >> 8 & 0xFF);
                row[(size_t)x * 3 + 2] = (char)(v & 0xFF);
            }
        }
        JSAMPROW rows[1] = {reinterpret_cast<JSAMPROW>(row.data())};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    free(buffer);
    return out;
}

// The JPEG with an EXIF block (APP1) after its start marker noting `orientation`, in
// Intel byte order, or Motorola's when `big_endian` is 1.
inline std::string with_exif_orientation(const std::string& jpeg, int orientation, int big_endian = 0) {
    auto put = [&](std::string* out, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; i++) {
            int shift = big_endian ? 8 * (bytes - 1 - i) : 8 * i;
            out->push_back((char)(v >> shift & 0xFF));
        }
    };
    std::string tiff = big_endian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
    put(&tiff, 8, 4);            // the first directory right after the header
    put(&tiff, 2, 2);            // two entries: a resolution unit, then the orientation
    put(&tiff, 0x0128, 2), put(&tiff, 3, 2), put(&tiff, 1, 4), put(&tiff, 2, 2), put(&tiff, 0, 2);
    put(&tiff, 0x0112, 2), put(&tiff, 3, 2), put(&tiff, 1, 4), put(&tiff, (uint32_t)orientation, 2), put(&tiff, 0, 2);
    put(&tiff, 0, 4);            // no next directory
    std::string block = std::string("Exif\0\0", 6) + tiff;
    std::string app1 = "\xFF\xE1";
    app1.push_back((char)((block.size() + 2) >> 8));
    app1.push_back((char)((block.size() + 2) & 0xFF));
    return jpeg.substr(0, 2) + app1 + block + jpeg.substr(2);
}

// A PNG of width x height from `pixel` (0xAARRGGBB, alpha 255 opaque) in the colour
// type asked: PNG_COLOR_TYPE_RGB_ALPHA, RGB, GRAY (the red byte), or PALETTE (the
// picture's colours, at most 256, in a palette; alphas below 255 in a tRNS chunk).
// `depth` 16 stores every sample twice (value * 257) where the type allows it.
inline std::string make_png(int width, int height, std::function<uint32_t(int, int)> pixel,
                            int colour_type = PNG_COLOR_TYPE_RGB_ALPHA, int depth = 8) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out, [](png_structp p, png_bytep data, size_t size) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), size);
        },
        nullptr);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, depth, colour_type, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<uint32_t> colours;
    if (colour_type == PNG_COLOR_TYPE_PALETTE) {
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++) {
                uint32_t v = pixel(x, y);
                int known = 0;
                for (uint32_t c : colours) known |= c == v;
                if (!known) colours.push_back(v);
            }
        std::vector<png_color> palette;
        std::vector<png_byte> alphas;
        for (uint32_t c : colours) {
            palette.push_back({(png_byte)(c >> 16), (png_byte)(c >> 8), (png_byte)c});
            alphas.push_back((png_byte)(c >> 24));
        }
        png_set_PLTE(png, info, palette.data(), (int)palette.size());
        png_set_tRNS(png, info, alphas.data(), (int)alphas.size(), nullptr);
    }
    png_write_info(png, info);
    int channels = colour_type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : colour_type == PNG_COLOR_TYPE_RGB ? 3 : 1;
    int sample_bytes = depth == 16 ? 2 : 1;
    std::vector<png_byte> row((size_t)width * channels * sample_bytes);
    for (int y = 0; y < height; y++) {
        size_t at = 0;
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, y);
            png_byte samples[4] = {(png_byte)(v >> 16), (png_byte)(v >> 8), (png_byte)v, (png_byte)(v >> 24)};
            if (colour_type == PNG_COLOR_TYPE_PALETTE) {
                size_t index = 0;
                while (colours[index] != v) index++;
                samples[0] = (png_byte)index;
            }
            for (int c = 0; c < channels; c++)
                for (int b = 0; b < sample_bytes; b++) row[at++] = samples[c];
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Log text with each "[HH:MM:SS]" time stamp replaced by "[T]".
inline std::string without_stamps(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '[' && i + 9 < text.size() && text[i + 9] == ']' && text[i + 3] == ':') {
            out += "[T]";
            i += 9;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A test in its own directory with the log open there: pictures are written as
// loose files and loaded the way the viewer loads them.
class PictureTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        dir.cd();
        g_error_logging = 1;
        log_open("quorle.log");
    }
    void TearDown() override { log_close(); }
    // Writes the file and loads it with load_bitmap.
    Bitmap* load(const std::string& name, const std::string& bytes) {
        write_file(dir.file(name), bytes);
        return load_bitmap(name.c_str());
    }
    // The log so far, without its time stamps.
    std::string log_text() {
        log_flush();
        return without_stamps(read_file(dir.file("quorle.log")));
    }
};
