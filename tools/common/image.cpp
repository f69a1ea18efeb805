// Pixel operations of the asset generators: colours, coverage filling, compositing.
#include "common/image.h"

#include <algorithm>
#include <cmath>

Image image_make(int width, int height, uint32_t colour) {
    Image img;
    img.width = width;
    img.height = height;
    img.pixels.assign((size_t)width * height, colour);
    return img;
}

static int clamp255(double v) {
    // Values are clamped to 0..255 and rounded to nearest. For example, 127.5 becomes 128.
    return v < 0 ? 0 : v > 255 ? 255 : (int)std::lround(v);
}

uint32_t rgb(int r, int g, int b) {
    // Each channel is clamped separately, so rgb(300, -5, 10) gives 0xFF000A.
    return (uint32_t)clamp255(r) << 16 | (uint32_t)clamp255(g) << 8 | (uint32_t)clamp255(b);
}
int red_of(uint32_t c) { return (c >> 16) & 0xFF; }
int green_of(uint32_t c) { return (c >> 8) & 0xFF; }
int blue_of(uint32_t c) { return c & 0xFF; }

uint32_t mix(uint32_t a, uint32_t b, double t) {
    // Each channel moves the fraction t from a toward b. For example, mix(0x000000, 0xFFFFFF, 0.5)
    // gives 127.5 per channel, which rounds to 0x808080.
    auto part = [t](int x, int y) { return clamp255(x + (y - x) * t); };
    return (uint32_t)part(red_of(a), red_of(b)) << 16 | (uint32_t)part(green_of(a), green_of(b)) << 8 |
           (uint32_t)part(blue_of(a), blue_of(b));
}

uint32_t image_get(const Image& img, int x, int y) {
    // Reads outside the picture give black (0), which image_crop and image_scale rely on for their
    // out-of-range pixels.
    if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
    return img.pixels[(size_t)y * img.width + x];
}

void image_set(Image* img, int x, int y, uint32_t c) {
    if (x < 0 || y < 0 || x >= img->width || y >= img->height) return;
    img->pixels[(size_t)y * img->width + x] = c;
}

void image_blend(Image* img, int x, int y, uint32_t c, double alpha) {
    // Alpha at or below 0 leaves the pixel unchanged, and alpha at or above 1 replaces it without
    // mixing.
    if (alpha <= 0) return;
    if (alpha >= 1) {
        image_set(img, x, y, c);
        return;
    }
    image_set(img, x, y, mix(image_get(*img, x, y), c, alpha));
}

void fill_shape(Image* img, int x0, int y0, int x1, int y1, const ShapeTest& inside, const ColourAt& colour_at) {
    // The box is clipped to the picture first, so shapes partly off the edge cost nothing outside
    // it.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, img->width);
    y1 = std::min(y1, img->height);
    for (int y = y0; y < y1; y++) {
        for (int x = x0; x < x1; x++) {
            int hits = 0;
            for (int sy = 0; sy < 4; sy++)
                for (int sx = 0; sx < 4; sx++)
                    hits += inside(x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0);
            // Coverage becomes opacity. For example, 6 of 16 samples inside gives alpha 0.375, and
            // a full pixel gives 1, which simply overwrites.
            if (hits) image_blend(img, x, y, colour_at(x, y), hits / 16.0);
        }
    }
}

void fill_shape(Image* img, int x0, int y0, int x1, int y1, const ShapeTest& inside, uint32_t colour) {
    fill_shape(img, x0, y0, x1, y1, inside, [colour](int, int) { return colour; });
}

void fill_rect(Image* img, int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) image_set(img, i, j, colour);
}

void fill_round_rect(Image* img, double x, double y, double w, double h, double radius, uint32_t colour) {
    auto inside = [=](double px, double py) {
        // The point is compared with the nearest point of the rectangle shrunk by radius on every
        // side. Only near the corners is that distance nonzero, so only the corners round off.
        double cx = std::clamp(px, x + radius, x + w - radius);
        double cy = std::clamp(py, y + radius, y + h - radius);
        double dx = px - cx, dy = py - cy;
        return px >= x && px < x + w && py >= y && py < y + h && dx * dx + dy * dy <= radius * radius;
    };
    fill_shape(img, (int)x, (int)y, (int)std::ceil(x + w), (int)std::ceil(y + h), inside, colour);
}

void fill_circle(Image* img, double cx, double cy, double r, uint32_t colour) {
    // A negative inner radius means no hole, which turns the ring into a full disc.
    fill_ring(img, cx, cy, r, -1, colour);
}

void fill_ring(Image* img, double cx, double cy, double r_outer, double r_inner, uint32_t colour) {
    auto inside = [=](double px, double py) {
        double d = (px - cx) * (px - cx) + (py - cy) * (py - cy);
        return d <= r_outer * r_outer && (r_inner < 0 || d >= r_inner * r_inner);
    };
    // The box is widened by one pixel before and two after the radius, so truncation toward zero
    // cannot cut off edge pixels.
    fill_shape(img, (int)(cx - r_outer) - 1, (int)(cy - r_outer) - 1, (int)(cx + r_outer) + 2,
               (int)(cy + r_outer) + 2, inside, colour);
}

static double edge(double ax, double ay, double bx, double by, double px, double py) {
    // This is the cross product of AB and AP. Its sign tells which side of the line AB the point P
    // lies on.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

void fill_triangle(Image* img, double ax, double ay, double bx, double by, double cx, double cy, uint32_t colour) {
    double area = edge(ax, ay, bx, by, cx, cy);
    auto inside = [=](double px, double py) {
        double e0 = edge(ax, ay, bx, by, px, py), e1 = edge(bx, by, cx, cy, px, py), e2 = edge(cx, cy, ax, ay, px, py);
        // The triangle's own winding sign decides whether inside means all edges non-negative or
        // all non-positive, so both vertex orders fill.
        return area > 0 ? (e0 >= 0 && e1 >= 0 && e2 >= 0) : (e0 <= 0 && e1 <= 0 && e2 <= 0);
    };
    int x0 = (int)std::floor(std::min({ax, bx, cx})), x1 = (int)std::ceil(std::max({ax, bx, cx})) + 1;
    int y0 = (int)std::floor(std::min({ay, by, cy})), y1 = (int)std::ceil(std::max({ay, by, cy})) + 1;
    fill_shape(img, x0, y0, x1, y1, inside, colour);
}

void draw_line(Image* img, double ax, double ay, double bx, double by, double thickness, uint32_t colour) {
    double r = thickness / 2, dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    auto inside = [=](double px, double py) {
        // t is the projection of the point onto the segment, clamped to [0, 1], so the ends take
        // the shape of half discs. A zero-length line becomes one disc around a.
        double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        double qx = ax + t * dx - px, qy = ay + t * dy - py;
        return qx * qx + qy * qy <= r * r;
    };
    int x0 = (int)std::floor(std::min(ax, bx) - r) - 1, x1 = (int)std::ceil(std::max(ax, bx) + r) + 1;
    int y0 = (int)std::floor(std::min(ay, by) - r) - 1, y1 = (int)std::ceil(std::max(ay, by) + r) + 1;
    fill_shape(img, x0, y0, x1, y1, inside, colour);
}

void fill_vgradient(Image* img, int x, int y, int w, int h, uint32_t top, uint32_t bottom) {
    for (int j = 0; j < h; j++) {
        // t runs from 0 on the first row to exactly 1 on the last. For example, h = 5 gives t = 0,
        // 0.25, 0.5, 0.75 and 1. When h is 1, the row takes the top colour.
        uint32_t c = mix(top, bottom, h > 1 ? (double)j / (h - 1) : 0.0);
        for (int i = 0; i < w; i++) image_set(img, x + i, y + j, c);
    }
}

void draw_bevel(Image* img, int x, int y, int w, int h, int size, uint32_t light, uint32_t dark) {
    for (int k = 0; k < size; k++) {
        // Ring k is drawn k pixels inside the box. Because the vertical loop runs second, the
        // top-right corner pixel of each ring ends up dark and the bottom-left one light.
        for (int i = x + k; i < x + w - k; i++) {
            image_set(img, i, y + k, light);
            image_set(img, i, y + h - 1 - k, dark);
        }
        for (int j = y + k; j < y + h - k; j++) {
            image_set(img, x + k, j, light);
            image_set(img, x + w - 1 - k, j, dark);
        }
    }
}

void image_paste(Image* dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.height; j++)
        for (int i = 0; i < src.width; i++) image_set(dst, x + i, y + j, src.pixels[(size_t)j * src.width + i]);
}

Image image_crop(const Image& src, int x, int y, int w, int h) {
    // Parts of the box outside src stay black.
    Image out = image_make(w, h, 0);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) image_set(&out, i, j, image_get(src, x + i, y + j));
    return out;
}

Image image_scale(const Image& src, int width, int height) {
    Image out = image_make(width, height, 0);
    for (int y = 0; y < height; y++) {
        // Each output pixel averages the source box [sx0, sx1) x [sy0, sy1), which holds at least
        // one pixel. For example, scaling 4 pixels to 2 averages source pixels 0 and 1 into the
        // first output pixel. Scaling 2 pixels to 4 repeats each source pixel twice.
        int sy0 = y * src.height / height, sy1 = std::max(sy0 + 1, (y + 1) * src.height / height);
        for (int x = 0; x < width; x++) {
            int sx0 = x * src.width / width, sx1 = std::max(sx0 + 1, (x + 1) * src.width / width);
            long r = 0, g = 0, b = 0, n = 0;
            for (int j = sy0; j < sy1; j++)
                for (int i = sx0; i < sx1; i++) {
                    uint32_t c = image_get(src, i, j);
                    r += red_of(c), g += green_of(c), b += blue_of(c), n++;
                }
            image_set(&out, x, y, rgb((int)(r / n), (int)(g / n), (int)(b / n)));
        }
    }
    return out;
}

Image image_stack(const std::vector<Image>& parts) {
    // The width comes from the first part. A narrower part leaves black on its right, and a wider
    // one is clipped by image_set. An empty list gives a 0 x 0 picture.
    int width = parts.empty() ? 0 : parts[0].width, height = 0;
    for (const Image& p : parts) height += p.height;
    Image out = image_make(width, height, 0);
    int y = 0;
    for (const Image& p : parts) {
        image_paste(&out, p, 0, y);
        y += p.height;
    }
    return out;
}
