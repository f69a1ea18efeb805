// Builders of picture files for the loader's tests: BMP bytes with every header field
// open to change, and JPEG bytes from libjpeg-turbo's compressor.
#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <jpeglib.h>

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
    // 0x00RRGGBB of picture pixel (x, y), y counted from the top.
    std::function<uint32_t(int, int)> pixel = [](int x, int y) { return (uint32_t)(x * 40 << 16 | y * 40 << 8 | 7); };
};

inline void put_le(std::string* out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; i++) out->push_back((char)(v >> (8 * i) & 0xFF));
}

inline std::string make_bmp(const BmpSpec& spec) {
    int width = spec.width < 0 ? -spec.width : spec.width;
    int height = spec.height < 0 ? -spec.height : spec.height;
    int row_bytes = (width * 3 + 3) & ~3;
    std::string out = spec.signature;
    put_le(&out, 54 + (uint32_t)(row_bytes * height), 4);
    put_le(&out, 0, 4);
    put_le(&out, spec.pixel_offset, 4);
    put_le(&out, 40, 4);
    put_le(&out, (uint32_t)spec.width, 4);
    put_le(&out, (uint32_t)spec.height, 4);
    put_le(&out, 1, 2);
    put_le(&out, spec.bit_count, 2);
    put_le(&out, spec.compression, 4);
    put_le(&out, spec.fill_image_size ? (uint32_t)(row_bytes * height) : 0, 4);
    put_le(&out, 2835, 4);
    put_le(&out, 2835, 4);
    put_le(&out, 0, 4);
    put_le(&out, 0, 4);
    for (int k = 0; k < height; k++) {
        int y = height - 1 - k;  // bottom row first
        for (int x = 0; x < width; x++) put_le(&out, spec.pixel(x, y), 3);
        for (int pad = width * 3; pad < row_bytes; pad++) out.push_back((char)0xAA);
    }
    return out;
}

// A JPEG of width x height: three components from `pixel` (0x00RRGGBB), or one grey
// component (the red byte) when `grey` is 1. Quality 100, no chroma subsampling.
inline std::string make_jpeg(int width, int height, std::function<uint32_t(int, int)> pixel, int grey = 0) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr error;
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = (JDIMENSION)width;
    cinfo.image_height = (JDIMENSION)height;
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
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
