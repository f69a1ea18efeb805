// Colour texts of the markup: "#RRGGBB" read into 0xRRGGBB.
#include "layout/layout.h"

// Any character that is not a hex digit reads as 0.
static uint32_t hex_digit(char c) {
    if (c >= '0' && c <= '9') return (uint32_t)(c - '0');
    if (c >= 'a' && c <= 'f') return (uint32_t)(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return (uint32_t)(c - 'A' + 10);
    return 0;
}

// Skips the first character and reads the six after it. From the first NUL on, digits count as 0,
// so "#1A2" gives 0x1A2000, and null or empty text gives 0.
uint32_t parse_colour(const char* text) {
    uint32_t colour = 0;
    int ended = !text || !text[0];
    for (int i = 1; i <= 6; i++) {
        if (!ended && !text[i]) ended = 1;
        colour = colour << 4 | (ended ? 0 : hex_digit(text[i]));
    }
    return colour;
}
