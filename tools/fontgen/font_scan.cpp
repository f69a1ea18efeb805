// Counts the glyphs of a font picture with the viewer's own column scan.
#include "fontgen/font_scan.h"

#include "sprites/font.h"

int font_scan_count(const Image& img) {
    return font_scan_glyphs(img.pixels.data(), img.width, img.height, nullptr, nullptr, 0);
}
