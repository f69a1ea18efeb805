// 24-bit BMP files built in memory for tests.
#include "support/bmp_file.h"

// Appends v low byte first, as BMP stores its fields; only the low 16 bits of v are written.
static void put16(std::string* s, int v) {
    s->push_back((char)(v & 0xFF));
    s->push_back((char)((v >> 8) & 0xFF));
}

// Writes the low half before the high half, which gives a 4-byte little-endian field: 54 becomes
// the bytes 36 00 00 00.
static void put32(std::string* s, uint32_t v) {
    put16(s, (int)(v & 0xFFFF));
    put16(s, (int)(v >> 16));
}

std::string make_bmp(int width, int height, const std::function<uint32_t(int x, int y)>& pixel) {
    // Each stored row is rounded up to a multiple of 4 bytes: a width of 5 gives 15 bytes, and (15
    // + 3) & ~3 = 16, so each row gets one padding byte.
    int row = (width * 3 + 3) & ~3;
    std::string s;
    s += "BM";
    // The file size is 54 header bytes plus the padded rows. The 54 bytes are a 14-byte file
    // header (2 + 4 + 4 + 4) and a 40-byte info header.
    put32(&s, (uint32_t)(54 + row * height));
    put32(&s, 0);
    // The pixel data starts right after the two headers, at 54.
    put32(&s, 54);
    put32(&s, 40);
    put32(&s, (uint32_t)width);
    // A positive height marks the rows as stored bottom row first.
    put32(&s, (uint32_t)height);
    // One plane and 24 bits per pixel.
    put16(&s, 1);
    put16(&s, 24);
    // No compression, followed by the byte size of the pixel data.
    put32(&s, 0);
    put32(&s, (uint32_t)(row * height));
    // The two resolution fields, then colour-table counts of zero, since 24-bit pixels use no
    // palette.
    put32(&s, 2835);
    put32(&s, 2835);
    put32(&s, 0);
    put32(&s, 0);
    // The bottom row goes out first, so pixel(x, height - 1) is stored first. Each pixel is
    // written blue, green, red, which is the low byte of 0x00RRGGBB first.
    for (int y = height - 1; y >= 0; y--) {
        for (int x = 0; x < width; x++) {
            uint32_t v = pixel(x, y);
            s.push_back((char)(v & 0xFF));
            s.push_back((char)((v >> 8) & 0xFF));
            s.push_back((char)((v >> 16) & 0xFF));
        }
        // Fills each row with zero bytes up to the 4-byte boundary computed above.
        for (int pad = width * 3; pad < row; pad++) s.push_back(0);
    }
    return s;
}

std::string make_bmp_filled(int width, int height, uint32_t colour) {
    // The lambda captures colour by value and ignores its coordinates.
    return make_bmp(width, height, [colour](int, int) { return colour; });
}

// Reads a little-endian field. Each byte goes through unsigned char so that bytes of 0x80 and
// above do not sign-extend. The caller keeps at + 3 inside s.
static uint32_t get32(const std::string& s, size_t at) {
    return (uint32_t)(unsigned char)s[at] | (uint32_t)(unsigned char)s[at + 1] << 8 |
           (uint32_t)(unsigned char)s[at + 2] << 16 | (uint32_t)(unsigned char)s[at + 3] << 24;
}

std::vector<uint32_t> read_bmp(const std::string& bytes, int* width, int* height) {
    *width = *height = 0;
    // 54 bytes is the least that holds both headers, so every field read below lies inside the
    // string. On a rejected file, width and height stay 0 and the vector is empty.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return {};
    // The pixel offset is at byte 10, the width at 18 and the height at 22.
    uint32_t offset = get32(bytes, 10);
    int w = (int)get32(bytes, 18), h = (int)get32(bytes, 22);
    // A negative height marks a file stored top row first, and its magnitude is the height.
    bool top_down = h < 0;
    if (top_down) h = -h;
    int row = (w * 3 + 3) & ~3;
    // Rejects empty sizes and files too short to hold every padded row from the offset.
    if (w <= 0 || h <= 0 || bytes.size() < offset + (size_t)row * h) return {};
    std::vector<uint32_t> pixels((size_t)w * h);
    for (int y = 0; y < h; y++) {
        // Maps output row y to its stored row. For a bottom-up file with h = 4, y = 0 reads stored
        // row 3.
        size_t base = offset + (size_t)row * (top_down ? y : h - 1 - y);
        for (int x = 0; x < w; x++) {
            const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + base + x * 3;
            // The stored blue, green, red bytes become 0x00RRGGBB, the same layout make_bmp takes.
            pixels[(size_t)y * w + x] = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16;
        }
    }
    *width = w;
    *height = h;
    return pixels;
}

int count_near(const std::vector<uint32_t>& pixels, int width, int height, int x, int y, int w, int h,
               uint32_t colour) {
    int found = 0;
    // The loops stop at height and width, so a rectangle that runs past the right or bottom edge
    // is cut there.
    for (int j = y; j < y + h && j < height; j++) {
        for (int i = x; i < x + w && i < width; i++) {
            uint32_t p = pixels[(size_t)j * width + i];
            int near = 1;
            // near stays 1 only if every component is within 2 of the colour's. A component of
            // 0x32 against 0x30 passes; 0x33 fails.
            for (int shift : {0, 8, 16}) {
                int a = (int)(p >> shift & 0xFF), e = (int)(colour >> shift & 0xFF);
                near &= a - e <= 2 && e - a <= 2;
            }
            found += near;
        }
    }
    return found;
}
