// PNG writing through libpng, for the desktop and quorle-tool, whose shots are files.
#include <png.h>

#include "platform/picture_write.h"

// libpng reports failures by longjmp; this frame holds no objects to unwind.
int png_write_rgb(FILE* stream, const unsigned char* rgb, int width, int height) {
    if (!stream || !rgb || width <= 0 || height <= 0) return 0;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_init_io(png, stream);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; y++) png_write_row(png, rgb + (size_t)y * width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return 1;
}

// Shots are files here: the script's path, BMP or PNG.
int shot_kept_by_platform() { return 0; }
int shot_keep(const char*, const unsigned char*, int, int) { return 0; }
