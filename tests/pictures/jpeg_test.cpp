// The JPEG path: colour order, greyscale, pictures that end early, files the decoder
// rejects (which come back as none with the decoder's message in the log, the
// process going on), and the log line's pieces.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "pictures/picture_files.h"
#include "pictures/pictures.h"
#include "support/fixtures.h"

namespace {

using Jpeg = PictureTest;

TEST_F(Jpeg, PureRedArrivesAsBlueGreenRedZero) {
    Bitmap* bitmap = load("red.jpg", make_jpeg(16, 8, [](int, int) { return 0xFF0000u; }));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 16);
    EXPECT_EQ(bitmap->height, 8);
    const auto* bytes = reinterpret_cast<const unsigned char*>(bitmap->pixels);
    for (int i = 0; i < 16 * 8; i++) {
        ASSERT_LE(bytes[i * 4 + 0], 1) << i;
        ASSERT_LE(bytes[i * 4 + 1], 1) << i;
        ASSERT_GE(bytes[i * 4 + 2], 254) << i;
        ASSERT_EQ(bytes[i * 4 + 3], 0) << i;
    }
    EXPECT_EQ(log_text(), "[T] loading bitmap 'red.jpg' 16x8\n");
    bitmap_free(bitmap);
}

TEST_F(Jpeg, ChannelsStayInPlace) {
    // Quadrants of red, green, blue and white: each lands in its own byte.
    auto quadrants = [](int x, int y) {
        const uint32_t colours[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
        return colours[(y / 8) * 2 + x / 8];
    };
    Bitmap* bitmap = load("q.jpg", make_jpeg(16, 16, quadrants));
    ASSERT_NE(bitmap, nullptr);
    for (int q = 0; q < 4; q++) {
        int x = (q % 2) * 8 + 4, y = (q / 2) * 8 + 4;
        uint32_t want = quadrants(x, y), got = bitmap->pixels[y * 16 + x];
        for (int shift : {0, 8, 16}) EXPECT_NEAR((int)(got >> shift & 255), (int)(want >> shift & 255), 3) << q;
        EXPECT_EQ(got >> 24, 0u);
    }
    bitmap_free(bitmap);
}

TEST_F(Jpeg, GreyscaleIsExpandedToThreeEqualChannels) {
    Bitmap* bitmap = load("grey.jpg", make_jpeg(8, 8, [](int x, int) { return (uint32_t)(x * 30) << 16; }, 1));
    ASSERT_NE(bitmap, nullptr);
    for (int i = 0; i < 64; i++) {
        uint32_t v = bitmap->pixels[i];
        EXPECT_EQ(v >> 16 & 255, v >> 8 & 255) << i;
        EXPECT_EQ(v >> 8 & 255, v & 255) << i;
        EXPECT_EQ(v >> 24, 0u) << i;
        EXPECT_NEAR((int)(v & 255), (i % 8) * 30, 2) << i;
    }
    bitmap_free(bitmap);
}

TEST_F(Jpeg, EveryPixelOfOddSizedPicturesHasAnEmptyTopByte) {
    // The decoder writes a pad byte beside each pixel; an odd count leaves one pixel
    // outside the pairs that are cleared together.
    struct Case { int width, height, grey; };
    for (Case c : {Case{7, 5, 0}, Case{3, 3, 1}, Case{1, 1, 0}, Case{9, 2, 1}}) {
        Bitmap* bitmap = load("odd.jpg", make_jpeg(c.width, c.height, [](int, int) { return 0x4080C0u; },
                                                   c.grey));
        ASSERT_NE(bitmap, nullptr) << c.width << "x" << c.height;
        ASSERT_EQ(bitmap->width, c.width);
        for (int i = 0; i < c.width * c.height; i++) {
            uint32_t v = bitmap->pixels[i];
            EXPECT_EQ(v >> 24, 0u) << c.width << "x" << c.height << " pixel " << i;
            if (!c.grey) {
                EXPECT_NEAR((int)(v & 255), 0xC0, 3) << i;
            }
        }
        bitmap_free(bitmap);
    }
}

TEST_F(Jpeg, APictureEndingEarlyStillHasItsFullSize) {
    auto noise = [](int x, int y) { return (uint32_t)((x * 7919 + y * 104729) * 2654435761u) & 0xFFFFFF; };
    std::string whole = make_jpeg(64, 64, noise);
    Bitmap* bitmap = load("cut.jpg", whole.substr(0, whole.size() / 2));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 64);
    EXPECT_EQ(bitmap->height, 64);
    EXPECT_EQ(log_text(), "[T] loading bitmap 'cut.jpg' 64x64\n");
    bitmap_free(bitmap);
}

TEST_F(Jpeg, RejectedFilesGiveNoneWithTheDecodersMessage) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty.jpg", "", "Empty input file"},
        {"text.jpg", "this is not a picture", "Not a JPEG file: starts with 0x74 0x68"},
        {"header.jpg", make_jpeg(8, 8, [](int, int) { return 0u; }).substr(0, 20), ""},
    };
    for (const Case& c : cases) {
        log_close();
        log_open("quorle.log");
        EXPECT_EQ(load(c.name, c.bytes), nullptr) << c.name;
        std::string log = log_text();
        std::string start = std::string("[T] loading bitmap '") + c.name + "' - jpeg error: ";
        ASSERT_EQ(log.substr(0, start.size()), start) << log;
        EXPECT_EQ(log.back(), '\n') << log;
        if (*c.message) {
            EXPECT_EQ(log, start + c.message + "\n");
        }
    }
}

TEST_F(Jpeg, LoadJpegWritesOnlyTheClosingPiece) {
    write_file(dir.file("end.jpg"), make_jpeg(4, 2, [](int, int) { return 0x808080u; }));
    Bitmap* bitmap = load_jpeg("end.jpg");
    ASSERT_NE(bitmap, nullptr);
    bitmap_free(bitmap);
    write_file(dir.file("bad.jpg"), "");
    EXPECT_EQ(load_jpeg("bad.jpg"), nullptr);
    EXPECT_EQ(log_text(), "4x2\n[T] jpeg error in 'bad.jpg': Empty input file\n");
}

TEST_F(Jpeg, HugeDimensionsAreRefusedBeforeDecoding) {
    std::string bytes = make_jpeg(8, 8, [](int, int) { return 0x123456u; });
    // The frame header: FF C0, length, precision, then height and width.
    size_t sof = bytes.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    bytes[sof + 5] = (char)0x4E, bytes[sof + 6] = (char)0x20;
    bytes[sof + 7] = (char)0x4E, bytes[sof + 8] = (char)0x20;
    EXPECT_EQ(load("huge.jpg", bytes), nullptr);
    EXPECT_EQ(log_text(), "[T] loading bitmap 'huge.jpg' - jpeg error: cannot hold a picture of 20000x20000 pixels\n");
}

}  // namespace
