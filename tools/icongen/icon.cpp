// The desktop icon: a night-blue page with a steel rim and a folded corner, the
// logo's blue ring and gold dot on it, and, at larger sizes, a title and text lines.
#include "icongen/icon.h"

#include <algorithm>
#include <cmath>

namespace {

// The page in the 256-pixel design; every size scales it.
struct Page {
    double left, top, right, bottom;  // outline
    double corner;                    // radius of the rounded corners
    double fold;                      // side of the folded top-right corner
};

bool inside_page(const Page& p, double x, double y) {
    if (x < p.left || x >= p.right || y < p.top || y >= p.bottom) return false;
    if ((p.right - x) + (y - p.top) < p.fold) return false;
    double cx = std::clamp(x, p.left + p.corner, p.right - p.corner);
    double cy = std::clamp(y, p.top + p.corner, p.bottom - p.corner);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= p.corner * p.corner;
}

Page inset(const Page& p, double by) {
    // The diagonal moves inwards by `by` too: the fold's side grows by by * (2 - sqrt 2).
    return {p.left + by, p.top + by, p.right - by, p.bottom - by, std::max(0.0, p.corner - by),
            p.fold + by * (2 - std::sqrt(2.0))};
}

void fill_page(Image* img, const Page& p, const ColourAt& colour) {
    fill_shape(img, (int)p.left, (int)p.top, (int)std::ceil(p.right), (int)std::ceil(p.bottom),
               [&p](double x, double y) { return inside_page(p, x, y); }, colour);
}

// The folded-over corner: a steel triangle below the cut, with a dark crease.
void draw_fold(Image* img, const Page& p, double u) {
    double x0 = p.right - p.fold, y1 = p.top + p.fold;
    fill_triangle(img, x0, p.top, x0, y1, p.right, y1, rgb(170, 186, 216));
    fill_triangle(img, x0 + 3 * u, y1 - 3 * u, x0 + 3 * u, y1 - p.fold * 0.55, x0 + p.fold * 0.45, y1 - 3 * u,
                  rgb(120, 138, 176));
    draw_line(img, x0, p.top, p.right, y1, std::max(1.0, 3 * u), rgb(14, 20, 36));
}

// Where the logo sits and how its ring is cut, in the 256-pixel design. Small
// icons get a bigger logo with a thicker ring, so that it still reads as a Q.
struct Logo {
    double cx, cy, r;
    double inner, dot;  // the ring's inner radius and the dot's, as parts of r
};

Logo logo_for(int size) {
    if (size <= 16) return {120, 136, 72, 0.55, 0.36};
    if (size <= 32) return {120, 134, 62, 0.68, 0.37};
    return {120, 96, 46, 22.0 / 30, 11.0 / 30};
}

// The magazine's logo: a blue ring with a tail and a gold dot in the middle.
void draw_logo(Image* img, const Logo& logo, double u) {
    double cx = logo.cx * u, cy = logo.cy * u, r = logo.r * u;
    uint32_t blue = rgb(90, 180, 255);
    fill_ring(img, cx, cy, r, r * logo.inner, blue);
    draw_line(img, cx + r / 3, cy + r / 3, cx + r * 26 / 30, cy + r * 28 / 30, r * (1 - logo.inner) * 1.1, blue);
    fill_circle(img, cx, cy, r * logo.dot, rgb(255, 200, 90));
}

// A gold title and lines of text below the logo, as an article's start looks.
void draw_text_lines(Image* img, double u) {
    double thick = 7 * u;
    draw_line(img, 76 * u, 170 * u, 180 * u, 170 * u, 10 * u, rgb(255, 216, 112));
    const double ends[] = {188, 176, 188, 140};
    for (int i = 0; i < 4; i++) {
        double y = (192 + i * 14) * u;
        draw_line(img, 66 * u, y, ends[i] * u, y, thick, rgb(196, 212, 236));
    }
}

}  // namespace

void draw_app_icon(int size, Image* colour, Image* alpha) {
    double u = size / 256.0;
    // Small icons use more of their square so that the page stays readable.
    double margin = size <= 32 ? 0.5 : 1.0;
    Page page = {(44 - 20 * (1 - margin)) * u, 12 * u * margin, (212 + 20 * (1 - margin)) * u, 248 * u, 14 * u, 52 * u};
    *alpha = image_make(size, size, 0);
    fill_page(alpha, page, [](int, int) { return rgb(255, 255, 255); });
    // Everything outside the outline keeps the rim's colour, so that the blended
    // edge pixels do not darken.
    *colour = image_make(size, size, rgb(120, 138, 176));
    double rim = std::max(1.0, 6 * u);
    Page inner = inset(page, rim);
    fill_page(colour, inner, [&](int, int y) {
        double t = (y - inner.top) / std::max(1.0, inner.bottom - inner.top);
        return mix(rgb(26, 44, 88), rgb(8, 14, 32), t);
    });
    draw_fold(colour, page, u);
    draw_logo(colour, logo_for(size), u);
    if (size >= 48) draw_text_lines(colour, u);
}
