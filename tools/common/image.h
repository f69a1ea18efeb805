// Pictures in memory for the asset generators: 0x00RRGGBB pixels, top row first,
// with anti-aliased filling by coverage and simple compositing.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// A new picture of the given size filled with one colour.
Image image_make(int width, int height, uint32_t colour);

uint32_t rgb(int r, int g, int b);
int red_of(uint32_t c);
int green_of(uint32_t c);
int blue_of(uint32_t c);
// Colour between a and b: t = 0 gives a, t = 1 gives b.
uint32_t mix(uint32_t a, uint32_t b, double t);

// Pixel access that ignores positions outside the picture.
uint32_t image_get(const Image& img, int x, int y);
void image_set(Image* img, int x, int y, uint32_t c);
// Blends c over the pixel with opacity alpha (0..1).
void image_blend(Image* img, int x, int y, uint32_t c, double alpha);

// Fills the pixels of the box [x0, x1) x [y0, y1) covered by the shape, with
// coverage measured on a 4 x 4 grid of samples per pixel. `colour_at` gives the
// colour at a pixel (for gradients), `inside` tells whether a point is in the shape.
using ShapeTest = std::function<bool(double x, double y)>;
using ColourAt = std::function<uint32_t(int x, int y)>;
void fill_shape(Image* img, int x0, int y0, int x1, int y1, const ShapeTest& inside, const ColourAt& colour_at);
void fill_shape(Image* img, int x0, int y0, int x1, int y1, const ShapeTest& inside, uint32_t colour);

// Common shapes, all anti-aliased.
void fill_rect(Image* img, int x, int y, int w, int h, uint32_t colour);
void fill_round_rect(Image* img, double x, double y, double w, double h, double radius, uint32_t colour);
void fill_circle(Image* img, double cx, double cy, double r, uint32_t colour);
void fill_ring(Image* img, double cx, double cy, double r_outer, double r_inner, uint32_t colour);
void fill_triangle(Image* img, double ax, double ay, double bx, double by, double cx, double cy, uint32_t colour);
// A straight stroke of the given thickness with round ends.
void draw_line(Image* img, double ax, double ay, double bx, double by, double thickness, uint32_t colour);
// Vertical gradient from top colour to bottom colour over the box.
void fill_vgradient(Image* img, int x, int y, int w, int h, uint32_t top, uint32_t bottom);
// A raised (or sunken) bevel frame of the given width around the box.
void draw_bevel(Image* img, int x, int y, int w, int h, int size, uint32_t light, uint32_t dark);

// Copies src into dst at (x, y); pixels outside dst are skipped.
void image_paste(Image* dst, const Image& src, int x, int y);
// A copy of the box of src (clipped to src).
Image image_crop(const Image& src, int x, int y, int w, int h);
// Scales by box averaging to the given size.
Image image_scale(const Image& src, int width, int height);
// Stacks pictures of the same width vertically, first on top.
Image image_stack(const std::vector<Image>& parts);
