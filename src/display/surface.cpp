// Surfaces as plain memory: creation, fills, rectangle copies and the stretch copy.
// Each operation cuts its rectangles to the blocks first and then picks one inner
// loop for the pixel size, so no test is made per pixel beyond the key itself.
#include "display/surface.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/memory.h"

// Validates the size against SURFACE_MAX_SIDE and the depth against 1, 2 or 4 before allocating
// anything; a width or height of 0 is accepted. Any nonzero color_key is stored as 1.
Surface* surface_create(int width, int height, int bytes_per_pixel, int color_key) {
    if (width < 0 || height < 0 || width > SURFACE_MAX_SIDE || height > SURFACE_MAX_SIDE) return nullptr;
    if (bytes_per_pixel != 1 && bytes_per_pixel != 2 && bytes_per_pixel != 4) return nullptr;
    auto* surface = static_cast<Surface*>(mem_alloc(sizeof(Surface)));
    if (!surface) return nullptr;
    // Rows start on 4-byte boundaries, as the video card's surfaces do.
    int pitch = (width * bytes_per_pixel + 3) & ~3;
    // Rows are padded to a multiple of 4 bytes: for example, width 3 at 1 byte gives pitch (3 + 3)
    // & ~3 = 4, and width 5 at 2 bytes gives 12. If the pixel block cannot be had, the header is
    // released, so nothing leaks on failure.
    surface->pixels = static_cast<unsigned char*>(mem_alloc((size_t)pitch * (size_t)height));
    if (!surface->pixels) {
        mem_free(surface);
        return nullptr;
    }
    surface->width = width;
    surface->height = height;
    surface->bytes_per_pixel = bytes_per_pixel;
    surface->pitch = pitch;
    surface->color_key = color_key ? 1 : 0;
    return surface;
}

void surface_free(Surface* surface) {
    if (!surface) return;
    mem_free(surface->pixels);
    mem_free(surface);
}

// Cuts rect to the surface; 0 when nothing is left.
static int clip_to_surface(const Surface* surface, Rect* rect) {
    // Clamps each edge on its own. A rect of {-5, 2, 30, 10} on a 20-wide surface becomes {0, 2,
    // 20, 10}. A rect that is inverted, or lies wholly outside, stays empty and returns 0.
    if (rect->left < 0) rect->left = 0;
    if (rect->top < 0) rect->top = 0;
    if (rect->right > surface->width) rect->right = surface->width;
    if (rect->bottom > surface->height) rect->bottom = surface->height;
    return rect->left < rect->right && rect->top < rect->bottom;
}

// The offset is computed in size_t, so y x pitch is not formed as an int product.
static unsigned char* pixel_at(const Surface* surface, int x, int y) {
    return surface->pixels + (size_t)y * surface->pitch + (size_t)x * surface->bytes_per_pixel;
}

// The rectangle is already clipped, so each row holds r.right - r.left whole Pixel values starting
// at r.left.
template <typename Pixel>
static void fill_rows(Surface* surface, const Rect& r, Pixel value) {
    for (int y = r.top; y < r.bottom; y++) {
        auto* row = reinterpret_cast<Pixel*>(pixel_at(surface, r.left, y));
        for (int x = 0; x < r.right - r.left; x++) row[x] = value;
    }
}

void surface_fill_rect(Surface* surface, const Rect* rect, uint32_t value) {
    if (!surface || !rect) return;
    Rect r = *rect;
    if (!clip_to_surface(surface, &r)) return;
    // The value is cut to the pixel size. For example, 0x12345678 writes 0x78 on a 1-byte surface
    // and 0x5678 on a 2-byte one. Any depth other than 1 or 2 is treated as 4 bytes.
    switch (surface->bytes_per_pixel) {
        case 1: fill_rows<uint8_t>(surface, r, (uint8_t)value); break;
        case 2: fill_rows<uint16_t>(surface, r, (uint16_t)value); break;
        default: fill_rows<uint32_t>(surface, r, value); break;
    }
}

void surface_fill(Surface* surface, uint32_t value) {
    if (!surface) return;
    Rect whole{0, 0, surface->width, surface->height};
    surface_fill_rect(surface, &whole, value);
}

void surface_invert_rect(Surface* surface, const Rect* rect) {
    if (!surface || !rect) return;
    Rect r = *rect;
    if (!clip_to_surface(surface, &r)) return;
    // Works byte by byte, whatever the depth. On a 1-byte surface, palette index i becomes 255 -
    // i.
    size_t bytes = (size_t)(r.right - r.left) * surface->bytes_per_pixel;
    for (int y = r.top; y < r.bottom; y++) {
        unsigned char* row = pixel_at(surface, r.left, y);
        for (size_t i = 0; i < bytes; i++) row[i] = (unsigned char)~row[i];
    }
}

// One keyed row, eight bytes at a time: a mask with all bits set in every non-zero
// lane picks the source there and keeps the target elsewhere, with no branch.
template <typename Pixel>
static void copy_keyed_row(unsigned char* out, const unsigned char* in, int width) {
    // Per-lane constants for 8-byte words. For 16-bit pixels: lane is 0xFFFF, ones is
    // 0x0001000100010001, high is 0x8000800080008000 and rest is 0x7FFF7FFF7FFF7FFF.
    constexpr int bits = 8 * (int)sizeof(Pixel);
    constexpr uint64_t lane = bits == 32 ? 0xFFFFFFFFull : (1ull << bits) - 1;
    constexpr uint64_t ones = ~0ull / lane;
    constexpr uint64_t high = ones << (bits - 1);
    constexpr uint64_t rest = high - ones;
    constexpr int per_word = 8 / (int)sizeof(Pixel);
    int x = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time where the processor has the instructions for it.
    constexpr int per_block = 16 / (int)sizeof(Pixel);
    const __m128i zero = _mm_setzero_si128();
    for (; x + per_block <= width; x += per_block) {
        __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x * sizeof(Pixel)));
        __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x * sizeof(Pixel)));
        // The comparison sets all bits of a lane whose source is 0 (the key), so the target is
        // kept there and the source is taken everywhere else. The value of bits is a compile-time
        // constant, so the choice of comparison is fixed per instantiation.
        __m128i key = bits == 8 ? _mm_cmpeq_epi8(source, zero)
                      : bits == 16 ? _mm_cmpeq_epi16(source, zero)
                                   : _mm_cmpeq_epi32(source, zero);
        target = _mm_or_si128(_mm_and_si128(key, target), _mm_andnot_si128(key, source));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * sizeof(Pixel)), target);
    }
#endif
    // Picks up where the 16-byte loop stopped. Each pass reads and writes back eight whole bytes
    // that lie inside the row, because x + per_word <= width.
    for (; x + per_word <= width; x += per_word) {
        uint64_t source, target;
        std::memcpy(&source, in + x * sizeof(Pixel), 8);
        std::memcpy(&target, out + x * sizeof(Pixel), 8);
        // Adding rest to a lane's low bits carries into its top bit exactly when those bits are
        // not all zero, and OR-ing in the source catches a lane whose only set bit is the top one.
        // The sum is at most 0x7FFE + 0x7FFF per 16-bit lane, so no carry crosses into the next
        // lane. For example, lane 0x0001 gives 0x8000, while lane 0 gives 0x7FFF and no top bit.
        uint64_t set = (source | ((source & rest) + rest)) & high;
        // Moves each lane's flag to the lane's lowest bit, then multiplies by lane to spread it to
        // every bit, for example 1 x 0xFFFF. Lanes never spill into one another.
        uint64_t mask = (set >> (bits - 1)) * lane;
        target = (source & mask) | (target & ~mask);
        std::memcpy(out + x * sizeof(Pixel), &target, 8);
    }
    // Any remaining pixels are handled one at a time with the same rule: only a nonzero source
    // value is written.
    for (; x < width; x++) {
        Pixel value;
        std::memcpy(&value, in + x * sizeof(Pixel), sizeof(Pixel));
        if (value != 0) std::memcpy(out + x * sizeof(Pixel), &value, sizeof(Pixel));
    }
}

template <typename Pixel>
static void copy_keyed_rows(unsigned char* target, int target_pitch, const unsigned char* source,
                            int source_pitch, int width, int height) {
    for (int y = 0; y < height; y++)
        copy_keyed_row<Pixel>(target + (size_t)y * target_pitch, source + (size_t)y * source_pitch, width);
}

int surface_copy(Surface* target, int x, int y, const Surface* source, const Rect* source_rect, int keyed) {
    if (!target || !source || !source_rect) return 0;
    if (target->bytes_per_pixel != source->bytes_per_pixel) return 0;
    Rect from = *source_rect;
    // Cutting the source moves the destination point with it.
    int64_t to_x = (int64_t)x + (from.left < 0 ? -(int64_t)from.left : 0);
    int64_t to_y = (int64_t)y + (from.top < 0 ? -(int64_t)from.top : 0);
    if (!clip_to_surface(source, &from)) return 1;
    // A copy that lies wholly outside the target draws nothing but still counts as a success.
    // These tests also confine to_x and to_y to a range that fits the int32 casts below.
    if (to_x >= target->width || to_y >= target->height) return 1;
    if (to_x + (from.right - from.left) <= 0 || to_y + (from.bottom - from.top) <= 0) return 1;
    Rect to{(int32_t)to_x, (int32_t)to_y, (int32_t)(to_x + (from.right - from.left)),
            (int32_t)(to_y + (from.bottom - from.top))};
    if (!clip_to_surface(target, &to)) return 1;
    // Whatever target clipping removes on the left or top is also skipped in the source. For
    // example, to_x = -4 clips to.left to 0 and moves from.left 4 to the right.
    from.left += (int32_t)(to.left - to_x);
    from.top += (int32_t)(to.top - to_y);
    int width = to.right - to.left, height = to.bottom - to.top;
    unsigned char* out = pixel_at(target, to.left, to.top);
    const unsigned char* in = pixel_at(source, from.left, from.top);
    // An unkeyed copy is one memcpy per row of the clipped width.
    if (!keyed) {
        size_t row_bytes = (size_t)width * source->bytes_per_pixel;
        for (int row = 0; row < height; row++)
            std::memcpy(out + (size_t)row * target->pitch, in + (size_t)row * source->pitch, row_bytes);
        return 1;
    }
    switch (source->bytes_per_pixel) {
        case 1: copy_keyed_rows<uint8_t>(out, target->pitch, in, source->pitch, width, height); break;
        case 2: copy_keyed_rows<uint16_t>(out, target->pitch, in, source->pitch, width, height); break;
        default: copy_keyed_rows<uint32_t>(out, target->pitch, in, source->pitch, width, height); break;
    }
    return 1;
}

// The stretch's plan: which target rows and columns are drawn and where the source
// position starts, stepped exactly as floor(offset x source size / target size).
struct StretchPlan {
    Rect to;                 // the drawn part of the target rectangle
    int64_t x0, y0;          // offsets of to.left / to.top inside the whole rectangle
    int64_t full_w, full_h;  // the whole rectangle's size
};

// The source column of every drawn target column, worked out once per stretch.
static void plan_columns(const StretchPlan& p, int source_w, int32_t* columns) {
    // Splits source_w / full_w into a whole step and a remainder, so each column adds the step and
    // carries the fraction. For source 3 into full_w 4 from x0 = 0, the columns come out 0, 0, 1,
    // 2, which equals floor(k x 3 / 4).
    int step = (int)(source_w / p.full_w), rest = (int)(source_w % p.full_w);
    // Starting from x0 x source_w means a rectangle clipped on the left begins at the same column
    // the unclipped one would reach at that offset.
    int64_t start = p.x0 * source_w;
    int sx = (int)(start / p.full_w);
    int64_t frac = start % p.full_w;
    for (int x = 0; x < p.to.right - p.to.left; x++) {
        columns[x] = sx;
        sx += step;
        frac += rest;
        if (frac >= p.full_w) {
            frac -= p.full_w;
            sx++;
        }
    }
}

template <typename Pixel, bool Keyed>
static void stretch_rows(Surface* target, const Surface* source, const StretchPlan& p) {
    // The table fits every drawn width, because plan.to has already been clipped to the target,
    // which is at most SURFACE_MAX_SIDE wide.
    int32_t columns[SURFACE_MAX_SIDE];
    plan_columns(p, source->width, columns);
    int width = p.to.right - p.to.left;
    // The numerator grows by the source height per target row, so dividing by full_h gives
    // floor(row offset x source height / full_h).
    int64_t sy_num = p.y0 * source->height;
    for (int y = p.to.top; y < p.to.bottom; y++, sy_num += source->height) {
        auto* in = reinterpret_cast<const Pixel*>(pixel_at(source, 0, (int)(sy_num / p.full_h)));
        auto* out = reinterpret_cast<Pixel*>(pixel_at(target, p.to.left, y));
        for (int x = 0; x < width; x++) {
            Pixel value = in[columns[x]];
            // Keyed is a template parameter, so this test is settled at compile time rather than
            // per pixel.
            if (Keyed) out[x] = value != 0 ? value : out[x];
            else out[x] = value;
        }
    }
}

template <typename Pixel>
static void stretch_pixels(Surface* target, const Surface* source, const StretchPlan& plan, int keyed) {
    if (keyed) stretch_rows<Pixel, true>(target, source, plan);
    else stretch_rows<Pixel, false>(target, source, plan);
}

int surface_stretch(Surface* target, const Rect* target_rect, const Surface* source, int keyed) {
    if (!target || !source || !target_rect) return 0;
    if (target->bytes_per_pixel != source->bytes_per_pixel) return 0;
    StretchPlan plan;
    // The full rectangle size is computed in 64 bits, so rects with extreme edges do not overflow.
    // An empty rectangle or an empty source returns 1 without drawing.
    plan.full_w = (int64_t)target_rect->right - target_rect->left;
    plan.full_h = (int64_t)target_rect->bottom - target_rect->top;
    if (plan.full_w <= 0 || plan.full_h <= 0 || source->width <= 0 || source->height <= 0) return 1;
    plan.to = *target_rect;
    if (!clip_to_surface(target, &plan.to)) return 1;
    // These offsets are nonzero only when target_rect starts left of or above the target. They
    // keep the source stepping aligned with the unclipped rectangle.
    plan.x0 = (int64_t)plan.to.left - target_rect->left;
    plan.y0 = (int64_t)plan.to.top - target_rect->top;
    switch (source->bytes_per_pixel) {
        case 1: stretch_pixels<uint8_t>(target, source, plan, keyed); break;
        case 2: stretch_pixels<uint16_t>(target, source, plan, keyed); break;
        default: stretch_pixels<uint32_t>(target, source, plan, keyed); break;
    }
    return 1;
}

int surface_write_rows(Surface* surface, const void* block, int block_pitch, int row_bytes, int height) {
    if (!surface || !block || row_bytes < 0 || height < 0) return 0;
    // Rows always land at the surface's top-left. Each row is cut to the surface's pixel bytes,
    // excluding the pitch padding, and the row count is cut to its height.
    int limit = surface->width * surface->bytes_per_pixel;
    if (row_bytes > limit) row_bytes = limit;
    if (height > surface->height) height = surface->height;
    const auto* in = static_cast<const unsigned char*>(block);
    for (int y = 0; y < height; y++)
        std::memcpy(surface->pixels + (size_t)y * surface->pitch, in + (size_t)y * block_pitch, (size_t)row_bytes);
    return 1;
}

// Hands out the live pixel block. Callers must step rows by *pitch, which can exceed width x bytes
// per pixel.
int surface_lock(Surface* surface, void** pixels, int* pitch) {
    if (!surface || !pixels || !pitch) return 0;
    *pixels = surface->pixels;
    *pitch = surface->pitch;
    return 1;
}

// Does nothing, because surface_lock neither moves nor copies the pixels.
void surface_unlock(Surface*) {}
