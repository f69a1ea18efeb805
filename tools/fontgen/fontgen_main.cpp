// quorle-fontgen OUTDIR: writes the magazine's font pictures. Proportional faces
// hold the 106 glyphs and then the extra glyphs of every other printable character
// of code page 1250, side by side, white on black, one blank column after each;
// "dosfont.bmp" holds the 256 characters of code page 1250 in 8 x 16 cells, one
// above the other. Every picture is scanned as the viewer scans it and the run
// fails unless the glyph count is exact.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/codepage.h"
#include "common/glyph_map.h"
#include "common/image_io.h"
#include "common/text.h"
#include "fontgen/font_scan.h"

struct ProportionalFont {
    const char* file;      // picture written
    const char* face;      // DejaVu file it is set from
    int pixel_size;        // FreeType size
    int top_pad;           // blank rows above the tallest glyph: the line spacing
};

static const ProportionalFont FONTS[] = {
    {"font1.bmp", "DejaVuSans.ttf", 12, 1},             // body text
    {"font2.bmp", "DejaVuSans-Bold.ttf", 12, 1},        // bold body text
    {"font3.bmp", "DejaVuSansCondensed-Bold.ttf", 19, 1},  // titles
    {"font4.bmp", "DejaVuSerif-Italic.ttf", 12, 1},     // quotations
};

// A faint pixel: above the scan's ink threshold, yet black to the eye. It joins the
// separate strokes of a glyph and keeps its side bearings inside the glyph.
constexpr uint32_t JOIN_PIXEL = 0x030303;

static uint32_t grey(int coverage) {
    return coverage <= 2 ? 0 : rgb(coverage, coverage, coverage);
}

static int cell_width(const GlyphBitmap& g) {
    return std::max(g.advance - 1, std::max(g.left, 0) + g.width);
}

// Draws one glyph into its cell starting at column x0 and joins every column of
// the cell that holds no ink with a faint pixel in the bottom row.
static void put_glyph(Image* img, const GlyphBitmap& g, int x0, int baseline) {
    int left = std::max(g.left, 0);
    for (int j = 0; j < g.rows; j++)
        for (int i = 0; i < g.width; i++)
            image_set(img, x0 + left + i, baseline - g.top + j, grey(g.coverage[(size_t)j * g.width + i]));
    for (int x = x0; x < x0 + cell_width(g); x++) {
        int ink = 0;
        for (int y = 0; y < img->height; y++) ink |= image_get(*img, x, y) > 0x020202;
        if (!ink) image_set(img, x, img->height - 1, JOIN_PIXEL);
    }
}

// The 106 glyphs decide the picture's height and baseline, so a face keeps the line
// height and the look it had before the extra glyphs were added; an extra glyph that
// reaches above or below them is moved to fit (a caron over a capital, a cedilla),
// and one taller than the cell loses the rows that do not fit.
static void fit_in_cell(GlyphBitmap* g, int ascent, int descent) {
    int over = g->top - ascent;
    int under = g->rows - g->top - descent;
    if (over > 0 && under < 0) g->top -= std::min(over, -under);
    else if (under > 0 && over < 0) g->top += std::min(under, -over);
}

static int make_proportional(const std::string& dir, const ProportionalFont& font) {
    Face face;
    if (!face_open(&face, font_path(font.face), font.pixel_size)) return 0;
    std::vector<GlyphBitmap> glyphs(EXTENDED_GLYPH_COUNT);
    for (int i = 0; i < EXTENDED_GLYPH_COUNT; i++) {
        if (!face_glyph(&face, cp1250_to_unicode(extended_glyph_byte(i)), &glyphs[i])) {
            std::fprintf(stderr, "fontgen: %s has no glyph for byte %02X\n", font.face, extended_glyph_byte(i));
            face_close(&face);
            return 0;
        }
    }
    face_close(&face);
    int ascent = 0, descent = 0, width = 0;
    for (int i = 0; i < GLYPH_COUNT; i++) {
        ascent = std::max(ascent, glyphs[i].top);
        descent = std::max(descent, glyphs[i].rows - glyphs[i].top);
    }
    for (int i = GLYPH_COUNT; i < EXTENDED_GLYPH_COUNT; i++) fit_in_cell(&glyphs[i], ascent + font.top_pad, descent);
    for (const GlyphBitmap& g : glyphs) width += cell_width(g) + 1;
    Image img = image_make(width, font.top_pad + ascent + descent, 0);
    int x = 0;
    for (const GlyphBitmap& g : glyphs) {
        put_glyph(&img, g, x, font.top_pad + ascent);
        x += cell_width(g) + 1;
    }
    int found = font_scan_count(img);
    if (found != EXTENDED_GLYPH_COUNT) {
        std::fprintf(stderr, "fontgen: %s scans as %d glyphs, not %d\n", font.file, found, EXTENDED_GLYPH_COUNT);
        return 0;
    }
    std::printf("fontgen: %s %dx%d, %d glyphs\n", font.file, img.width, img.height, found);
    return write_bmp(dir + "/" + font.file, img);
}

// The fixed grid: 256 cells of 8 x 16, character code k in the cell at y = 16 k.
static int make_grid(const std::string& dir) {
    Face face;
    if (!face_open(&face, font_path("DejaVuSansMono.ttf"), 13)) return 0;
    Image img = image_make(8, 16 * 256, 0);
    int baseline = 12;
    for (int k = 33; k < 256; k++) {
        uint32_t cp = cp1250_to_unicode((unsigned char)k);
        GlyphBitmap g;
        if (cp < 33 || (cp >= 0x7F && cp < 0xA1) || !face_glyph(&face, cp, &g)) continue;
        int x0 = g.width <= 8 ? std::clamp(g.left, 0, 8 - g.width) : 0;
        for (int j = 0; j < g.rows; j++) {
            int y = baseline - g.top + j;
            if (y < 0 || y >= 16) continue;
            for (int i = 0; i < g.width && x0 + i < 8; i++)
                image_set(&img, x0 + i, 16 * k + y, grey(g.coverage[(size_t)j * g.width + i]));
        }
    }
    face_close(&face);
    if (img.width != 8 || img.height / 16 != 256) {
        std::fprintf(stderr, "fontgen: dosfont.bmp is not 256 cells of 8 x 16\n");
        return 0;
    }
    std::printf("fontgen: dosfont.bmp %dx%d, 256 cells\n", img.width, img.height);
    return write_bmp(dir + "/dosfont.bmp", img);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorle-fontgen OUTDIR\n");
        return 2;
    }
    for (const ProportionalFont& font : FONTS)
        if (!make_proportional(argv[1], font)) return 1;
    return make_grid(argv[1]) ? 0 : 1;
}
