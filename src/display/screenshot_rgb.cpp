// The presented frame read back to 8-bit red, green and blue, whatever the display's
// depth; the file writers and the web page's shots both start from it.
#include <cstddef>
#include <cstdint>

#include "display/display.h"
#include "display/screenshot.h"

// 5 or 6 bits widened to 8 by repeating the top bits, so full intensity stays 255.
static unsigned char widen5(unsigned v) { return (unsigned char)(v << 3 | v >> 2); }
static unsigned char widen6(unsigned v) { return (unsigned char)(v << 2 | v >> 4); }

static void row_to_rgb(const Display* display, const unsigned char* in, unsigned char* out, int width) {
    int bytes = display->primary->bytes_per_pixel;
    for (int x = 0; x < width; x++, out += 3) {
        if (bytes == 1) {
            const uint8_t* entry = display->palette[in[x]];
            out[0] = entry[0], out[1] = entry[1], out[2] = entry[2];
        } else if (bytes == 2) {
            unsigned v = (unsigned)(in[x * 2] | in[x * 2 + 1] << 8);
            if (display->layout_555) out[0] = widen5(v >> 10 & 31), out[1] = widen5(v >> 5 & 31);
            else out[0] = widen5(v >> 11 & 31), out[1] = widen6(v >> 5 & 63);
            out[2] = widen5(v & 31);
        } else {
            out[0] = in[x * 4 + 2], out[1] = in[x * 4 + 1], out[2] = in[x * 4];
        }
    }
}

int screenshot_frame_rgb(const Display* display, unsigned char* rgb) {
    if (!display || !display->primary || !rgb) return 0;
    const Surface* frame = display->primary;
    for (int y = 0; y < frame->height; y++)
        row_to_rgb(display, frame->pixels + (size_t)y * frame->pitch, rgb + (size_t)y * frame->width * 3, frame->width);
    return 1;
}
