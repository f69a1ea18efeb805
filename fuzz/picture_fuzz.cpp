// Fuzz target for picture loading: the input after its first byte is a BMP, JPEG or
// PNG file (the first byte picks the name, which chooses the decoder for bytes that
// show no format, and whether the file is an archive entry or a loose file) loaded with load_bitmap and put into a surface of
// the display depth the byte also picks.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/display.h"
#include "display/pixels.h"
#include "fuzz_support.h"
#include "pictures/pictures.h"
#include "vdisk/vdisk.h"

int fuzz_picture(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    if (size < 1) return 0;
    static const char* const names[] = {"picture.bmp", "picture.jpg", "picture.JPG", "picture"};
    const char* name = names[data[0] & 3];
    int in_archive = (data[0] >> 2) & 1;
    static const int depths[] = {32, 16, 8, 32};
    int depth = depths[(data[0] >> 3) & 3];

    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (in_archive) {
        if (!fuzz_write_archive("picture.res", {{name, bytes}}) || !vdisk_open("picture.res")) std::abort();
    } else {
        vdisk_close();
        if (!fuzz_write_file(name, bytes.data(), bytes.size())) std::abort();
    }
    Bitmap* bitmap = load_bitmap(name);
    if (bitmap) {
        if (bitmap->width <= 0 || bitmap->height <= 0 ||
            (int64_t)bitmap->width * bitmap->height > PICTURE_MAX_PIXELS)
            std::abort();
        // The first and the last row and a diagonal are read, so a block shorter than
        // width x height shows without reading all of a large picture.
        int64_t width = bitmap->width, height = bitmap->height;
        uint32_t sum = 0;
        for (int64_t x = 0; x < width; x++) sum += bitmap->pixels[x] + bitmap->pixels[(height - 1) * width + x];
        for (int64_t y = 0; y < height; y++) sum += bitmap->pixels[y * width + y % width];
        if (width <= 2048 && height <= 2048 && (sum & 1) == (data[0] >> 5 & 1u)) {
            static Display* displays[3] = {fuzz_display(32), fuzz_display(16), fuzz_display(8)};
            Display* display = displays[depth == 32 ? 0 : depth == 16 ? 1 : 2];
            Surface* surface = surface_from_pixels(display, bitmap->pixels, bitmap->width, bitmap->height,
                                                   data[0] >> 6 & 1, nullptr);
            bitmap->pixels = nullptr;
            surface_free(surface);
        }
        bitmap_free(bitmap);
    }
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_picture)
