// The converters from picture pixels to the display's formats, the black rules, tint,
// cross-fade and cutting a block out of a picture.
#include "display/pixels.h"

#include <cstring>

#include "base/memory.h"

static uint32_t red_of(uint32_t v) { return (v >> 16) & 0xFF; }
static uint32_t green_of(uint32_t v) { return (v >> 8) & 0xFF; }
static uint32_t blue_of(uint32_t v) { return v & 0xFF; }

// A pixel becomes the key 0 only when all three channels are below `threshold`; with 40, 0x272727
// becomes 0 while 0x282727 stays. A threshold of 0 keys nothing, and the top byte is never looked
// at.
void pixels_key_near_black(uint32_t* pixels, int count, int threshold) {
    if (!pixels) return;
    for (int i = 0; i < count; i++) {
        uint32_t v = pixels[i];
        if (red_of(v) < (uint32_t)threshold && green_of(v) < (uint32_t)threshold && blue_of(v) < (uint32_t)threshold)
            pixels[i] = 0;
    }
}

// Only an exact 0 changes, so a pixel whose top byte is set but whose channels are black is left
// as it is.
void pixels_protect_black(uint32_t* pixels, int count) {
    if (!pixels) return;
    for (int i = 0; i < count; i++) {
        if (pixels[i] == 0) pixels[i] = PIXELS_DARKEST_32;
    }
}

// Keeps the top 5, 6 and 5 bits of red, green and blue: 0xFF8040 gives 0xF800 | 0x0400 | 0x0008 =
// 0xFC08.
static uint16_t to_565(uint32_t v) { return (uint16_t)(((v >> 8) & 0xF800) | ((v >> 5) & 0x07E0) | ((v >> 3) & 0x001F)); }
static uint16_t to_555(uint32_t v) {
    return (uint16_t)((blue_of(v) >> 3) | ((green_of(v) >> 3) << 5) | ((red_of(v) >> 3) << 10));
}
// Grey is the truncated average, so 0x000102 gives 1 and 0x000101 gives 0.
static uint8_t to_grey(uint32_t v) { return (uint8_t)((blue_of(v) + green_of(v) + red_of(v)) / 3); }

// One pass over count pixels; the opaque-black replacement is chosen once, outside.
template <typename Out, Out (*Convert)(uint32_t), bool Opaque>
static void convert_run(const uint32_t* in, Out* out, int count, Out darkest) {
    for (int i = 0; i < count; i++) {
        Out value = Convert(in[i]);
        // Any converted 0 counts, not just true black: 0x070707 truncates to 0 in 5-6-5 and so
        // also becomes the darkest value.
        if (Opaque && value == 0) value = darkest;
        out[i] = value;
    }
}

template <typename Out, Out (*Convert)(uint32_t)>
static Out* convert_block(const uint32_t* pixels, int count, int transparent, Out darkest) {
    // Without `transparent`, zeros in the output never survive. With it, black stays 0 and is the
    // key.
    if (!pixels || count < 0) return nullptr;
    auto* out = static_cast<Out*>(mem_alloc((size_t)count * sizeof(Out)));
    if (!out) return nullptr;
    if (transparent) convert_run<Out, Convert, false>(pixels, out, count, darkest);
    else convert_run<Out, Convert, true>(pixels, out, count, darkest);
    return out;
}

uint16_t* pixels_to_565(const uint32_t* pixels, int count, int transparent) {
    return convert_block<uint16_t, to_565>(pixels, count, transparent, PIXELS_DARKEST_16);
}

uint16_t* pixels_to_555(const uint32_t* pixels, int count, int transparent) {
    return convert_block<uint16_t, to_555>(pixels, count, transparent, PIXELS_DARKEST_16);
}

uint8_t* pixels_to_grey8(const uint32_t* pixels, int count, int transparent) {
    return convert_block<uint8_t, to_grey>(pixels, count, transparent, PIXELS_DARKEST_8);
}

uint8_t* pixels_to_grey8_padded(const uint32_t* pixels, int width, int height, int transparent) {
    if (!pixels || width < 0 || height < 0) return nullptr;
    // Output rows are width + 1 bytes apart, while input rows are width pixels apart. With width
    // 3, input rows start at 0, 3 and 6, and output rows at 0, 4 and 8.
    size_t row = (size_t)width + 1;
    auto* out = static_cast<uint8_t*>(mem_alloc(row * (size_t)height));
    if (!out) return nullptr;
    for (int y = 0; y < height; y++) {
        uint8_t* line = out + (size_t)y * row;
        const uint32_t* in = pixels + (size_t)y * width;
        if (transparent) convert_run<uint8_t, to_grey, false>(in, line, width, PIXELS_DARKEST_8);
        else convert_run<uint8_t, to_grey, true>(in, line, width, PIXELS_DARKEST_8);
        // The pad byte goes through the same opaque pass as the picture's bytes.
        line[width] = transparent ? (uint8_t)0 : (uint8_t)PIXELS_DARKEST_8;
    }
    return out;
}

void pixels_tint(uint32_t* pixels, uint32_t colour, int count) {
    if (!pixels) return;
    uint32_t cr = red_of(colour), cg = green_of(colour), cb = blue_of(colour);
    for (int i = 0; i < count; i++) {
        uint32_t v = pixels[i];
        // Each channel is scaled by the colour's channel over 256, so even 0xFF darkens slightly:
        // 255 x 128 >> 8 gives 127.
        pixels[i] = ((cr * red_of(v)) >> 8) << 16 | ((cg * green_of(v)) >> 8) << 8 | ((cb * blue_of(v)) >> 8);
    }
}

uint32_t* pixels_crossfade(const uint32_t* first, const uint32_t* second, int width, int height, int steps) {
    if (!first || !second || width <= 0 || height <= 0 || steps <= 0) return nullptr;
    size_t count = (size_t)width * (size_t)height;
    // Refuses when count x steps would exceed SURFACE_MAX_SIDE squared, which bounds the size
    // passed to mem_alloc.
    if (count > (size_t)SURFACE_MAX_SIDE * SURFACE_MAX_SIDE / (size_t)steps) return nullptr;
    auto* out = static_cast<uint32_t*>(mem_alloc(count * (size_t)steps * 4));
    if (!out) return nullptr;
    const auto* f = reinterpret_cast<const uint8_t*>(first);
    const auto* g = reinterpret_cast<const uint8_t*>(second);
    for (int i = 0; i < steps; i++) {
        // With steps 4 the levels are 0, 63, 126 and 189, so picture 0 is `first` exactly and no
        // picture reaches `second`.
        int level = i * (255 / steps);
        auto* o = reinterpret_cast<uint8_t*>(out + count * (size_t)i);
        // Every byte blends, the top byte included. With f 200, g 100 and level 63: (63 x -100) >>
        // 8 is -25, giving 175.
        for (size_t b = 0; b < count * 4; b++) {
            int difference = (int)g[b] - (int)f[b];
            // The product is at most 255 x 255 in size; >> on a negative value is floor.
            o[b] = (uint8_t)(f[b] + ((level * difference) >> 8));
        }
    }
    return out;
}

uint32_t* pixels_extract(const uint32_t* pixels, int width, int height, int left, int block_width) {
    if (!pixels || width <= 0 || height <= 0 || block_width <= 0 || block_width > SURFACE_MAX_SIDE) return nullptr;
    auto* out = static_cast<uint32_t*>(mem_alloc((size_t)block_width * (size_t)height * 4));
    if (!out) return nullptr;
    // The part of the block that lies inside the picture; the rest stays 0.
    int64_t from = left < 0 ? 0 : left;
    // With width 10, left -2 and block_width 5, `from` is 0 and `to` is 3, so three columns land
    // at block offset 2.
    int64_t to = (int64_t)left + block_width;
    if (to > width) to = width;
    // A block wholly outside the picture returns without copying anything.
    if (from >= to) return out;
    for (int y = 0; y < height; y++) {
        std::memcpy(out + (size_t)y * block_width + (size_t)(from - left), pixels + (size_t)y * width + from,
                    (size_t)(to - from) * 4);
    }
    return out;
}
