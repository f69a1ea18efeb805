// quorle-covergen OUTDIR: the start and end covers, the plasma map "plazma.jpg"
// (its blue channel is the dissolve threshold and runs over the whole range 0 to
// 255), and the pictures and animation frames shown inside the articles.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "common/image_io.h"
#include "common/text.h"

static const double PI = 3.14159265358979323846;

// A smooth field of summed sines, scaled to 0..1 over the picture.
static std::vector<double> plasma_field(int w, int h, double scale) {
    // Each slot first holds the raw sum of four sines and is rescaled in place once the whole
    // picture has been seen.
    std::vector<double> v((size_t)w * h);
    // Four sines sum to between -4 and 4, so the first pixel replaces both of these starting
    // bounds.
    double lo = 1e9, hi = -1e9;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // The scale stretches the pattern: the start cover passes 0.6, which makes its
            // features about 1.7 times wider than in the plasma map, which uses 1.0.
            double fx = x * scale, fy = y * scale;
            // The last term makes rings around the point (410, 170) in scaled coordinates.
            double s = std::sin(fx * 0.021 + 0.7) + std::sin(fy * 0.027 + std::sin(fx * 0.011) * 2.0) +
                       std::sin((fx + fy) * 0.013 + 1.9) + std::sin(std::hypot(fx - 410, fy - 170) * 0.031);
            v[(size_t)y * w + x] = s;
            lo = std::min(lo, s), hi = std::max(hi, s);
        }
    // After this step the smallest sum is exactly 0 and the largest is exactly 1, and that is what
    // lets the blue channel reach both ends of its range.
    for (double& s : v) s = (s - lo) / (hi - lo);
    return v;
}

static int make_plasma(const std::string& dir) {
    std::vector<double> f = plasma_field(640, 480, 1.0);
    Image img = image_make(640, 480, 0);
    for (int i = 0; i < 640 * 480; i++) {
        double t = f[i];
        // Blue is the threshold, so it follows t linearly. For example, t = 0.5 gives
        // lround(127.5) = 128. Red and green only add colour.
        int b = (int)std::lround(t * 255);
        img.pixels[i] = rgb((int)(128 + 127 * std::sin(t * 2 * PI)), (int)(128 + 127 * std::sin(t * 2 * PI + 2.1)), b);
    }
    std::string path = dir + "/plazma.jpg";
    Image back;
    // The JPEG is read back because lossy compression can move the extremes, and the range check
    // must see the decoded file.
    if (!write_jpeg(path, img, 95) || !read_jpeg(path, &back)) return 0;
    // The bounds start inverted, so the first pixel sets both of them.
    int lo = 255, hi = 0;
    for (uint32_t p : back.pixels) lo = std::min(lo, blue_of(p)), hi = std::max(hi, blue_of(p));
    if (lo != 0 || hi != 255) {
        std::fprintf(stderr, "covergen: the plasma's blue channel runs from %d to %d, not 0 to 255\n", lo, hi);
        return 0;
    }
    return 1;
}

// Text with a soft glow: the string drawn faintly around its place, then solid.
static void glow_text(Image* img, Face* face, const std::string& text, int cx, int y, uint32_t glow, uint32_t colour) {
    // x is the left edge that centres the string's measured width on cx.
    int x = cx - text_measure(face, text) / 2;
    // This makes 6 radii by 16 directions, 22.5 degrees apart, so 96 faint passes in all. Where
    // the offsets overlap near the letters, the 6% blends add up to a stronger glow.
    for (int r = 6; r >= 1; r -= 1)
        for (int a = 0; a < 16; a++) {
            // The text is drawn on a copy, so that comparing the copy with the original shows
            // which pixels the pass touched.
            Image layer = *img;
            text_draw_utf8(&layer, face, text, x + (int)std::lround(r * std::cos(a * PI / 8)), y + (int)std::lround(r * std::sin(a * PI / 8)), glow);
            for (size_t i = 0; i < img->pixels.size(); i++)
                if (layer.pixels[i] != img->pixels[i]) img->pixels[i] = mix(img->pixels[i], layer.pixels[i], 0.06);
        }
    // A dark shadow is drawn 3 px right and 4 px down, and the solid text then covers all of it
    // except the lower-right edge.
    text_draw_utf8(img, face, text, x + 3, y + 4, rgb(10, 4, 20));
    text_draw_utf8(img, face, text, x, y, colour);
}

// The retro floor of the covers: lines running to a vanishing point.
static void grid_floor(Image* img, int horizon, uint32_t colour) {
    // These are 33 rays from (320, horizon) towards y = 520, below the picture, spread 90 px apart
    // there. The outer rays leave the picture at its sides.
    for (int k = -16; k <= 16; k++) draw_line(img, 320, horizon, 320 + k * 90, 480 + 40, 1.2, colour);
    for (int i = 1; i < 12; i++) {
        // The exponent 2.2 packs the lines near the horizon. With a horizon at 330, i = 1 falls
        // about 0.8 px below it and i = 11 lands on y = 480.
        double y = horizon + (480 - horizon) * std::pow(i / 11.0, 2.2);
        draw_line(img, 0, y, 640, y, 1.1, colour);
    }
}

static int make_start_cover(const std::string& dir) {
    Image img = image_make(640, 480, 0);
    std::vector<double> f = plasma_field(640, 480, 0.6);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            double t = f[(size_t)y * 640 + x], fade = y < 330 ? 1.0 : 0.35;
            img.pixels[(size_t)y * 640 + x] = mix(rgb(10, 6, 34), rgb(70, 20, 110), t * fade);
        }
    // The sun's disc spans y 244 to 428, and the floor drawn at 330 hides its lower part.
    fill_circle(&img, 320, 336, 92, rgb(255, 120, 60));
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++) {
            uint32_t p = image_get(img, x, y);
            // This cuts dark bands across the sun, which thicken towards the horizon. At y = 290,
            // (y - 280) / 12 is 0, so there is no band. At y = 322 it is 3, so rows with y % 7
            // below 3 turn dark.
            if (y > 280 && y < 330 && red_of(p) > 200 && (y % 7) < (y - 280) / 12) image_set(&img, x, y, rgb(40, 12, 60));
        }
    fill_rect(&img, 0, 330, 640, 150, rgb(14, 6, 30));
    grid_floor(&img, 330, rgb(220, 60, 200));
    Face big, small;
    if (!face_open(&big, font_path("DejaVuSans-Bold.ttf"), 104) || !face_open(&small, font_path("DejaVuSans.ttf"), 22)) return 0;
    glow_text(&img, &big, "QUORLE", 320, 190, rgb(120, 220, 255), rgb(240, 248, 255));
    // Text positions give the baseline. A middle dot separates the two phrases.
    text_draw_centred(&img, &small, "magazyn elektroniczny  \u00B7  numer pierwszy", 320, 236, rgb(200, 230, 255));
    text_draw_centred(&img, &small, "the sample issue", 320, 420, rgb(255, 170, 230));
    face_close(&big);
    face_close(&small);
    return write_jpeg(dir + "/cover1.jpg", img, 92);
}

static int make_end_cover(const std::string& dir) {
    Image img = image_make(640, 480, 0);
    fill_vgradient(&img, 0, 0, 640, 300, rgb(4, 10, 30), rgb(40, 24, 70));
    fill_vgradient(&img, 0, 300, 640, 180, rgb(8, 4, 20), rgb(2, 2, 8));
    // The 180 star positions come from a multiplicative hash of i, so every run places them
    // identically. y stays under 290, above the floor at 300.
    for (int i = 0; i < 180; i++) {
        uint32_t h = (uint32_t)i * 2654435761u;
        int x = (int)(h % 640), y = (int)((h >> 12) % 290);
        // Stars that fall inside the rectangle behind the lettering are dropped rather than moved.
        if (y > 80 && y < 285 && x > 30 && x < 610) continue;  // keep the lettering clear
        // The top four bits (0 to 15) set the radius, which runs from 0.6 to 1.85.
        fill_circle(&img, x, y, 0.6 + (h >> 28) / 12.0, rgb(200, 210, 255));
    }
    fill_circle(&img, 500, 110, 46, rgb(255, 244, 210));
    // This dark disc, offset up and to the right, cuts the bright disc into a crescent.
    fill_circle(&img, 522, 98, 42, rgb(26, 18, 56));
    grid_floor(&img, 300, rgb(80, 160, 255));
    Face big, mid, small;
    if (!face_open(&big, font_path("DejaVuSans-Bold.ttf"), 64) || !face_open(&mid, font_path("DejaVuSans-Bold.ttf"), 30) ||
        !face_open(&small, font_path("DejaVuSans.ttf"), 20))
        return 0;
    glow_text(&img, &mid, "QUORLE", 320, 120, rgb(255, 120, 220), rgb(255, 240, 250));
    glow_text(&img, &big, "Do zobaczenia!", 320, 230, rgb(120, 200, 255), rgb(240, 248, 255));
    text_draw_centred(&img, &small, "see you in the next issue", 320, 272, rgb(200, 220, 255));
    face_close(&big);
    face_close(&mid);
    face_close(&small);
    return write_jpeg(dir + "/cover2.jpg", img, 92);
}

// ---- pictures inside the articles ----

// The emblem of the magazine on black, to be shown with black transparent.
static int make_logo(const std::string& dir) {
    Image img = image_make(72, 72, 0);
    // The ring's inner radius is 22/30 of its outer radius and the dot's radius is 11/30 of it.
    // The icon's large logo uses the same proportions.
    fill_ring(&img, 36, 36, 30, 22, rgb(90, 180, 255));
    draw_line(&img, 46, 46, 62, 64, 8, rgb(90, 180, 255));
    fill_circle(&img, 36, 36, 11, rgb(255, 200, 90));
    return write_bmp(dir + "/logo.bmp", img);
}

// Eight frames of a turning wire cube.
static int make_spin(const std::string& dir) {
    for (int f = 0; f < 8; f++) {
        Image img = image_make(56, 56, 0);
        // The cube turns by pi/16 per frame about the vertical axis, while b tilts it by 0.5 rad
        // so that the top face shows.
        double a = f * PI / 16, b = 0.5;
        double px[8], py[8];
        for (int i = 0; i < 8; i++) {
            // Bits 0, 1 and 2 of i choose -1 or +1 for x, y and z, which gives all eight corners.
            double x = (i & 1) ? 1 : -1, y = (i & 2) ? 1 : -1, z = (i & 4) ? 1 : -1;
            double x1 = x * std::cos(a) - z * std::sin(a), z1 = x * std::sin(a) + z * std::cos(a);
            double y1 = y * std::cos(b) - z1 * std::sin(b), z2 = y * std::sin(b) + z1 * std::cos(b);
            // This is the perspective divisor. At z2 = 0, one unit is 17 px from the centre at 28.
            // A negative z2 enlarges the point.
            double k = 17 / (1 + z2 * 0.18);
            px[i] = 28 + x1 * k, py[i] = 28 + y1 * k;
        }
        // Each corner joins the corner that differs in one bit, but only from the end where that
        // bit is clear, so each of the 12 edges is drawn once. The four edges of the z = +1 face
        // get the pinker colour.
        for (int i = 0; i < 8; i++)
            for (int bit = 1; bit < 8; bit <<= 1)
                if (!(i & bit)) draw_line(&img, px[i], py[i], px[i | bit], py[i | bit], 1.8, mix(rgb(90, 200, 255), rgb(255, 120, 220), (i & 4) ? 0.8 : 0.1));
        char name[32];
        // The frames are named spin01 to spin08.
        std::snprintf(name, sizeof name, "/spin%02d.bmp", f + 1);
        if (!write_bmp(dir + name, img)) return 0;
    }
    return 1;
}

// The archive's layout as a labelled strip.
static int make_archive_diagram(const std::string& dir) {
    Image img = image_make(250, 84, rgb(12, 18, 34));
    Face face;
    if (!face_open(&face, font_path("DejaVuSansCondensed.ttf"), 11)) return 0;
    struct Part { int x, w; uint32_t c; const char* top; const char* bottom; };
    const Part parts[] = {{6, 34, rgb(70, 130, 220), "header", "24 B"},
                          {42, 78, rgb(60, 170, 120), "directory", "264 B each"},
                          {122, 96, rgb(200, 140, 60), "data", "as stored"},
                          {220, 24, rgb(200, 70, 90), "CRC", "4 B"}};
    for (const Part& p : parts) {
        // Each bar covers rows 30 to 54. Its labels are centred over the bar, on baselines 22
        // above it and 72 below it.
        fill_round_rect(&img, p.x, 30, p.w, 24, 3, p.c);
        text_draw_centred(&img, &face, p.top, p.x + p.w / 2, 22, rgb(230, 236, 255));
        text_draw_centred(&img, &face, p.bottom, p.x + p.w / 2, 72, rgb(170, 186, 220));
    }
    face_close(&face);
    return write_bmp(dir + "/archive.bmp", img);
}

// A small made-up landscape: sky, sun, hills and their reflection in a lake.
static int make_landscape(const std::string& dir) {
    int w = 100, h = 75, shore = 52;
    Image img = image_make(w, h, 0);
    fill_vgradient(&img, 0, 0, w, shore, rgb(40, 50, 120), rgb(250, 150, 90));
    fill_circle(&img, 68, 39, 10, rgb(255, 226, 150));
    for (int x = 0; x < w; x++) {
        // Three sines keep the hill's top between rows 24 and 46, always above the shore at 52.
        double hill = 35 + 6 * std::sin(x * 0.09) + 3 * std::sin(x * 0.26 + 1) + 2 * std::sin(x * 0.8);
        for (int y = (int)hill; y < shore; y++) image_set(&img, x, y, mix(rgb(50, 30, 60), rgb(24, 14, 34), (y - hill) / 20.0));
    }
    for (int y = shore; y < h; y++)
        for (int x = 0; x < w; x++) {
            // A row below the shore reads its mirror row above the shore, shifted by a rounded
            // wave of up to 2 rows. For example, y = 52 reads row 51 plus the wave.
            int src = shore - 1 - (y - shore) + (int)std::lround(std::sin(y * 0.9 + x * 0.05) * 1.5);
            // The clamp keeps every read above the shore, so reflected rows never read rows that
            // were already reflected.
            image_set(&img, x, y, mix(image_get(img, x, std::clamp(src, 0, shore - 1)), rgb(10, 20, 50), 0.35));
        }
    return write_jpeg(dir + "/lake.jpg", img, 90);
}

// The box behind a link's description (the template info.pml places it).
static int make_info_box(const std::string& dir) {
    Image img = image_make(260, 22, rgb(30, 26, 12));
    fill_vgradient(&img, 1, 1, 258, 20, rgb(72, 60, 24), rgb(36, 30, 12));
    draw_bevel(&img, 0, 0, 260, 22, 1, rgb(255, 220, 120), rgb(120, 90, 30));
    return write_bmp(dir + "/infobox.bmp", img);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorle-covergen OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    // The && chain stops at the first failure, which leaves the later files unwritten and gives
    // exit status 1.
    int ok = make_plasma(dir) && make_start_cover(dir) && make_end_cover(dir) && make_logo(dir) && make_spin(dir) &&
             make_archive_diagram(dir) && make_landscape(dir) && make_info_box(dir);
    return ok ? 0 : 1;
}
