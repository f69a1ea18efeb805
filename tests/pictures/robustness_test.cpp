// Bad input never crashes the loader: random bytes, truncated and damaged pictures of
// both kinds come back as none or as a picture of a sane size.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/log.h"
#include "pictures/picture_files.h"
#include "pictures/pictures.h"
#include "support/fixtures.h"

namespace {

class Damaged : public PictureTest {
protected:
    // Loads the bytes under `name` (made unique: rewriting one file over and over is
    // slow on some file systems); a picture that comes back must be sane.
    void survive(std::string name, const std::string& bytes) {
        name = std::to_string(++count) + name;
        write_file(dir.file(name), bytes);
        Bitmap* bitmap = load_bitmap(name.c_str());
        if (bitmap) {
            EXPECT_GT(bitmap->width, 0);
            EXPECT_GT(bitmap->height, 0);
            EXPECT_LE((int64_t)bitmap->width * bitmap->height, (int64_t)PICTURE_MAX_PIXELS);
            // Touch every pixel so the sanitizer sees a short block.
            volatile uint32_t sum = 0;
            for (int64_t i = 0; i < (int64_t)bitmap->width * bitmap->height; i++) sum = sum + bitmap->pixels[i];
        }
        bitmap_free(bitmap);
    }
    int count = 0;
};

std::string random_bytes(std::mt19937* rng, size_t size) {
    std::string out(size, '\0');
    for (char& c : out) c = (char)((*rng)() & 0xFF);
    return out;
}

TEST_F(Damaged, RandomBytesUnderBothNames) {
    std::mt19937 rng(1234);
    for (int i = 0; i < 200; i++) {
        std::string bytes = random_bytes(&rng, rng() % 600);
        survive("r.jpg", bytes);
        survive("r.bmp", bytes);
        // The same with a believable start.
        survive("s.bmp", "BM" + bytes);
        survive("s.jpg", "\xFF\xD8\xFF\xE0" + bytes);
    }
}

TEST_F(Damaged, EveryTruncationOfABmp) {
    BmpSpec spec;
    spec.width = 7;
    spec.height = 5;
    std::string bytes = make_bmp(spec);
    for (size_t cut = 0; cut <= bytes.size(); cut++) survive("t.bmp", bytes.substr(0, cut));
}

TEST_F(Damaged, TruncatedAndFlippedJpegs) {
    std::string bytes = make_jpeg(40, 24, [](int x, int y) { return (uint32_t)(x * 5 << 16 | y * 9 << 8 | (x ^ y)); });
    for (size_t cut = 0; cut <= bytes.size(); cut += 7) survive("t.jpg", bytes.substr(0, cut));
    std::mt19937 rng(99);
    for (int i = 0; i < 300; i++) {
        std::string damaged = bytes;
        for (int flips = 1 + (int)(rng() % 4); flips > 0; flips--) damaged[rng() % damaged.size()] = (char)(rng() & 0xFF);
        survive("f.jpg", damaged);
    }
}

TEST_F(Damaged, HeaderFieldsSetToEdgeValues) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 3;
    std::string bytes = make_bmp(spec);
    const uint32_t values[] = {0, 1, 2, 54, 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu, 16384, 16385};
    for (int field : {2, 10, 14, 18, 22, 28, 30, 34}) {
        for (uint32_t v : values) {
            std::string spoiled = bytes;
            for (int i = 0; i < 4; i++) spoiled[(size_t)field + i] = (char)(v >> (8 * i));
            survive("e.bmp", spoiled);
        }
    }
}

}  // namespace
