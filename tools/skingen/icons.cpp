// Button icons: arrows, the exit sign, the menu, help, music and move signs.
#include "skingen/icons.h"

#include <cmath>

#include "common/text.h"

static void arrow(Image* img, double cx, double cy, double s, double dx, double dy, uint32_t c) {
    // A triangle pointing along (dx, dy).
    double px = -dy, py = dx;
    // The tip lies 0.38 s ahead of the centre and the base 0.25 s behind, 0.34 s to either side
    // along (px, py), the direction turned a quarter turn. A unit direction keeps these
    // proportions.
    fill_triangle(img, cx + dx * s * 0.38, cy + dy * s * 0.38, cx - dx * s * 0.25 + px * s * 0.34,
                  cy - dy * s * 0.25 + py * s * 0.34, cx - dx * s * 0.25 - px * s * 0.34, cy - dy * s * 0.25 - py * s * 0.34, c);
}

static void exit_sign(Image* img, double cx, double cy, double s, uint32_t c) {
    double r = s * 0.32, t = s * 0.09;
    auto inside = [=](double x, double y) {
        double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
        // A ring of radius 0.32 s and thickness 0.09 s, opened at the top where |dx| < 0.14 s.
        bool ring = d <= r + t / 2 && d >= r - t / 2;
        bool gap = dy < 0 && std::fabs(dx) < s * 0.14;
        // A vertical stroke from just above the ring down to just above the centre, filling the
        // gap.
        bool bar = std::fabs(dx) <= t / 2 && dy >= -r - t && dy <= -s * 0.02;
        return (ring && !gap) || bar;
    };
    fill_shape(img, (int)(cx - s / 2), (int)(cy - s / 2), (int)(cx + s / 2) + 1, (int)(cy + s / 2) + 1, inside, c);
}

static void menu_sign(Image* img, double cx, double cy, double s, uint32_t c) {
    for (int i = -1; i <= 1; i++) {
        // Three rows 0.22 s apart, each a dot on the left and a thick line to its right.
        double y = cy + i * s * 0.22;
        fill_circle(img, cx - s * 0.26, y, s * 0.06, c);
        draw_line(img, cx - s * 0.12, y, cx + s * 0.32, y, s * 0.1, c);
    }
}

static void move_sign(Image* img, double cx, double cy, double s, uint32_t c) {
    draw_line(img, cx - s * 0.3, cy, cx + s * 0.3, cy, s * 0.07, c);
    draw_line(img, cx, cy - s * 0.3, cx, cy + s * 0.3, s * 0.07, c);
    // Half-size arrows sit at the four ends of the cross, one pointing out along each arm.
    arrow(img, cx + s * 0.3, cy, s * 0.5, 1, 0, c);
    arrow(img, cx - s * 0.3, cy, s * 0.5, -1, 0, c);
    arrow(img, cx, cy + s * 0.3, s * 0.5, 0, 1, c);
    arrow(img, cx, cy - s * 0.3, s * 0.5, 0, -1, c);
}

// A glyph of DejaVu Sans Bold centred on the point.
static void glyph_sign(Image* img, const char* utf8, double cx, double cy, double s, uint32_t c) {
    Face face;
    // The face is opened at 0.72 s pixels and closed again on every call; if the font can't be
    // opened nothing is drawn.
    if (!face_open(&face, font_path("DejaVuSans-Bold.ttf"), (int)(s * 0.72))) return;
    GlyphBitmap g;
    // Only the first code point of the text is drawn.
    uint32_t cp = utf8_decode(utf8)[0];
    if (face_glyph(&face, cp, &g)) {
        int x0 = (int)std::lround(cx - g.width / 2.0), y0 = (int)std::lround(cy - g.rows / 2.0);
        for (int j = 0; j < g.rows; j++)
            for (int i = 0; i < g.width; i++) image_blend(img, x0 + i, y0 + j, c, g.coverage[(size_t)j * g.width + i] / 255.0);
    }
    face_close(&face);
}

// A note with the slot's digit in the lower right corner.
static void music_slot(Image* img, double cx, double cy, double s, char digit, uint32_t c) {
    // The note is moved up and left and the digit, smaller, down and right, so both fit one
    // square.
    glyph_sign(img, "\u266A", cx - s * 0.14, cy - s * 0.06, s * 0.85, c);
    char text[2] = {digit, 0};
    glyph_sign(img, text, cx + s * 0.24, cy + s * 0.18, s * 0.6, c);
}

// Exact names are tested before the seven-character "music" form, so "music" itself draws the
// double note; "music01" to "music04" pass name[6], the last digit, to music_slot. Unknown names
// draw nothing.
int draw_icon(Image* img, const std::string& name, double cx, double cy, double size, uint32_t colour) {
    if (name == "up") arrow(img, cx, cy, size, 0, -1, colour);
    else if (name == "down") arrow(img, cx, cy, size, 0, 1, colour);
    else if (name == "left") arrow(img, cx, cy, size, -1, 0, colour);
    else if (name == "right") arrow(img, cx, cy, size, 1, 0, colour);
    else if (name == "exit") exit_sign(img, cx, cy, size, colour);
    else if (name == "menu") menu_sign(img, cx, cy, size, colour);
    else if (name == "help") glyph_sign(img, "?", cx, cy, size, colour);
    else if (name == "music") glyph_sign(img, "\u266B", cx, cy, size, colour);
    else if (name == "move") move_sign(img, cx, cy, size, colour);
    else if (name.size() == 7 && name.compare(0, 5, "music") == 0) music_slot(img, cx, cy, size, name[6], colour);
    else return 0;
    return 1;
}
