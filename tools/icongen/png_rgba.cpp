// PNG output of the icon generator (libpng, no time stamp, so builds repeat exactly).
#include "icongen/png_rgba.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <png.h>

static int write_rows(FILE* f, const Image& colour, const Image& alpha) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // The info struct is only created when the write struct exists, so this one check covers the
    // failure of either.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    // The row buffer is created before setjmp, so a libpng error that jumps back finds it already
    // constructed, and it is freed on return.
    std::vector<unsigned char> row((size_t)colour.width * 4);
    // libpng reports errors by jumping back here with a nonzero value. The structs are then
    // destroyed and the write counts as failed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, colour.width, colour.height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < colour.height; y++) {
        for (int x = 0; x < colour.width; x++) {
            uint32_t c = image_get(colour, x, y);
            unsigned char* p = &row[4 * (size_t)x];
            // Opacity is taken from alpha's red channel, which draw_app_icon fills with the page's
            // coverage.
            p[0] = red_of(c), p[1] = green_of(c), p[2] = blue_of(c), p[3] = red_of(image_get(alpha, x, y));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

int write_png_rgba(const std::string& path, const Image& colour, const Image& alpha) {
    // Both pictures must have the same size, because each row reads colour and alpha at the same x
    // and y.
    if (colour.width != alpha.width || colour.height != alpha.height) {
        std::fprintf(stderr, "%s: the colour and alpha pictures differ in size\n", path.c_str());
        return 0;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        return 0;
    }
    int ok = write_rows(f, colour, alpha);
    // A failing fclose also counts as a failed write, because buffered bytes may not have reached
    // the file.
    if (std::fclose(f) != 0) ok = 0;
    if (!ok) std::fprintf(stderr, "%s: cannot write the PNG file\n", path.c_str());
    return ok;
}
