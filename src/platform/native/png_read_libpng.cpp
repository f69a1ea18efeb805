// The PNG decoder of the desktop and quorle-tool: libpng reading through the caller's
// reader, every colour type turned into blue, green, red and alpha, and the alpha
// composed onto black in place.
#include <png.h>

#include <cstdio>
#include <cstring>

#include "platform/png_decode.h"

namespace {

// What the callbacks need: the reader and where a failure's words go.
struct PngJob {
    const JpegInput* input;
    char* reason;
};

void read_bytes(png_structp png, png_bytep data, size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    while (length > 0) {
        long got = job->input->read(job->input->context, data, (long)length);
        if (got <= 0) png_error(png, "the file ends before the picture does");
        data += got;
        length -= (size_t)got;
    }
}

void keep_error(png_structp png, png_const_charp message) {
    auto* job = static_cast<PngJob*>(png_get_error_ptr(png));
    std::snprintf(job->reason, JPEG_REASON_SIZE, "%s", message);
    png_longjmp(png, 1);
}

// Warnings (damaged ancillary chunks the library skips) are not shown anywhere.
void drop_warning(png_structp, png_const_charp) {}

// Eight-bit blue, green, red and alpha whatever the file stores.
void ask_for_bgra(png_structp png, png_infop info) {
    int colour = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
}

// Each pixel's colour seen on black, the top byte cleared.
void compose_onto_black(uint32_t* pixels, size_t count) {
    for (size_t i = 0; i < count; i++) {
        uint32_t p = pixels[i], alpha = p >> 24;
        if (alpha == 255) {
            pixels[i] = p & 0x00FFFFFFu;
            continue;
        }
        pixels[i] = png_on_black(p >> 16 & 0xFF, alpha) << 16 | png_on_black(p >> 8 & 0xFF, alpha) << 8 |
                    png_on_black(p & 0xFF, alpha);
    }
}

}  // namespace

// libpng reports failures by longjmp; this frame holds no objects to unwind.
int png_decode(const JpegInput* input, JpegPixels pixels_for, void* pixels_context, char* reason) {
    reason[0] = 0;
    PngJob job = {input, reason};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, keep_error, drop_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::snprintf(reason, JPEG_REASON_SIZE, "out of memory");
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    png_set_read_fn(png, &job, read_bytes);
    png_read_info(png, info);
    ask_for_bgra(png, info);
    int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    size_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    uint32_t* pixels = pixels_for(pixels_context, (int)width, (int)height);
    if (!pixels) {
        png_destroy_read_struct(&png, &info, nullptr);
        return 0;
    }
    // Interlaced files come in passes over the same rows.
    for (int pass = 0; pass < passes; pass++) {
        for (size_t y = 0; y < height; y++) png_read_row(png, reinterpret_cast<png_bytep>(pixels + y * width), nullptr);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    compose_onto_black(pixels, width * height);
    return 1;
}
