// The one road from a picture to a ready display surface: keying, conversion to the
// display's depth and the upload of the rows.
#include "base/log.h"
#include "base/memory.h"
#include "display/display.h"
#include "display/pixels.h"

// The rows to upload in the display's format, or none when memory is short; sets
// *row_bytes. The 32-bit block is the picture itself.
static void* convert_for_display(const Display* display, uint32_t* pixels, int width, int height, int padded,
                                 int transparent, int* row_bytes) {
    int count = width * height;
    switch (display->bits_per_pixel) {
        case 8:
            *row_bytes = padded ? width + 1 : width;
            if (padded) return pixels_to_grey8_padded(pixels, width, height, transparent);
            return pixels_to_grey8(pixels, count, transparent);
        case 16:
            *row_bytes = width * 2;
            if (display->layout_555) return pixels_to_555(pixels, count, transparent);
            return pixels_to_565(pixels, count, transparent);
        default:
            *row_bytes = width * 4;
            return pixels;
    }
}

// The surface to write into: the one given when it has the size and depth needed,
// else a new one (the given one is released once the new one stands).
static Surface* surface_for_picture(Display* display, Surface* surface, int width, int height, int transparent) {
    int bytes = display->bits_per_pixel / 8;
    if (surface && surface->width == width && surface->height == height && surface->bytes_per_pixel == bytes)
        return surface;
    if (!display->device) fatal_error(display, "bezsens");
    Surface* fresh = surface_create(width, height, bytes, transparent);
    if (fresh) surface_free(surface);
    return fresh;
}

Surface* surface_from_pixels(Display* display, uint32_t* pixels, int width, int height, int transparent,
                             Surface* surface) {
    if (!display) fatal_error(nullptr, "???");
    if (!pixels || width < 0 || height < 0 || width > SURFACE_MAX_SIDE || height > SURFACE_MAX_SIDE) {
        mem_free(pixels);
        return nullptr;
    }
    // Rows of an 8-bit surface are a whole number of 16-bit words: odd widths get a column.
    int padded = display->bits_per_pixel == 8 && (width & 1);
    if (transparent) pixels_key_near_black(pixels, width * height, PIXELS_KEY_THRESHOLD);
    else pixels_protect_black(pixels, width * height);
    int row_bytes = 0;
    void* upload = convert_for_display(display, pixels, width, height, padded, transparent, &row_bytes);
    if (upload != pixels) mem_free(pixels);
    if (!upload) return nullptr;
    surface = surface_for_picture(display, surface, padded ? width + 1 : width, height, transparent);
    if (!surface) {
        mem_free(upload);
        return nullptr;
    }
    surface_write_rows(surface, upload, row_bytes, row_bytes, height);
    if (transparent) surface->color_key = 1;
    mem_free(upload);
    return surface;
}
