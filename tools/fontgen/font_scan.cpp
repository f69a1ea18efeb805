// Counts the glyphs of a font picture by its column scan.
#include "fontgen/font_scan.h"

static int column_has_ink(const Image& img, int x) {
    for (int y = 0; y < img.height; y++)
        if (img.pixels[(size_t)y * img.width + x] > 0x020202) return 1;
    return 0;
}

int font_scan_count(const Image& img) {
    int count = 0, in_glyph = 0;
    for (int x = 0; x < img.width; x++) {
        int ink = column_has_ink(img, x);
        if (ink && !in_glyph) count++;
        in_glyph = ink;
    }
    return count;
}
