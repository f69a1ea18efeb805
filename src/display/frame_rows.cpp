// The presented frame's rows read back to 8-bit red, green and blue, whatever the
// display's depth; the presenters that show only 32 bits and the screenshots both
// start from it.
#include "display/frame_rows.h"

#include <cstddef>
#include <cstdlib>

#include "display/display.h"
#include "display/screenshot.h"

// 5 or 6 bits widened to 8 by repeating the top bits, so full intensity stays 255.
static uint32_t widen5(unsigned v) { return (v << 3 | v >> 2) & 0xFF; }
static uint32_t widen6(unsigned v) { return (v << 2 | v >> 4) & 0xFF; }

int display_frame_of(const Display* display, PresentFrame* frame) {
    if (!display || !display->primary) return 0;
    const Surface* primary = display->primary;
    *frame = PresentFrame{primary->pixels,
                          primary->pitch,
                          primary->width,
                          primary->height,
                          primary->bytes_per_pixel * 8,
                          display->layout_555,
                          display->palette,
                          display_row_to_xrgb,
                          0,
                          0,
                          primary->width,
                          primary->height};
    return 1;
}

void display_row_to_xrgb(const PresentFrame* frame, int y, uint32_t* out) {
    const uint8_t* in = frame->pixels + (size_t)y * frame->pitch;
    int width = frame->width;
    if (frame->bits_per_pixel == 8) {
        for (int x = 0; x < width; x++) {
            const uint8_t* entry = frame->palette[in[x]];
            out[x] = (uint32_t)entry[0] << 16 | (uint32_t)entry[1] << 8 | entry[2];
        }
    } else if (frame->bits_per_pixel == 16) {
        for (int x = 0; x < width; x++) {
            unsigned v = (unsigned)(in[x * 2] | in[x * 2 + 1] << 8);
            uint32_t red = frame->layout_555 ? widen5(v >> 10 & 31) : widen5(v >> 11 & 31);
            uint32_t green = frame->layout_555 ? widen5(v >> 5 & 31) : widen6(v >> 5 & 63);
            out[x] = red << 16 | green << 8 | widen5(v & 31);
        }
    } else {
        for (int x = 0; x < width; x++)
            out[x] = ((uint32_t)in[x * 4 + 2] << 16 | (uint32_t)in[x * 4 + 1] << 8 | in[x * 4]);
    }
}

int screenshot_frame_rgb(const Display* display, unsigned char* rgb) {
    PresentFrame frame;
    if (!rgb || !display_frame_of(display, &frame)) return 0;
    // One row at a time through a passing block (not counted: the shot's own block,
    // the caller's, is what the memory report shows).
    auto* row = static_cast<uint32_t*>(std::malloc((size_t)frame.width * sizeof(uint32_t)));
    if (!row) return 0;
    for (int y = 0; y < frame.height; y++) {
        display_row_to_xrgb(&frame, y, row);
        unsigned char* out = rgb + (size_t)y * frame.width * 3;
        for (int x = 0; x < frame.width; x++, out += 3) {
            out[0] = (unsigned char)(row[x] >> 16), out[1] = (unsigned char)(row[x] >> 8), out[2] = (unsigned char)row[x];
        }
    }
    std::free(row);
    return 1;
}
