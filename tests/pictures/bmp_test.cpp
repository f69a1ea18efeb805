// The BMP reader and load_bitmap's name test and log line: row order, padding, the
// header tests and the files it refuses.
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "pictures/picture_files.h"
#include "pictures/pictures.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

using Pictures = PictureTest;

uint32_t pattern(int x, int y) {
    // Red comes from x, green from y and blue from x+y, each cut to 0–255. For example, (1,0)
    // gives 53, 5 and 10, which is 0x35050A.
    return (uint32_t)(((x * 50 + 3) & 255) << 16 | ((y * 70 + 5) & 255) << 8 | ((x + y + 9) & 255));
}

TEST_F(Pictures, ThreeByTwoIsReadTopRowFirstPastThePadding) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.pixel = pattern;
    std::string bytes = make_bmp(spec);
    // Three pixels of 3 bytes make 9 bytes, padded to 12. Rows are stored bottom-up, so the file's
    // last row, at 54+12, is the top row y=0, and its first byte is blue.
    ASSERT_EQ(bytes.size(), 54u + 2 * 12) << "rows are padded to 12 bytes";
    Bitmap* bitmap = load("a.bmp", bytes);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 3);
    EXPECT_EQ(bitmap->height, 2);
    // The first pixel of the block is the first pixel of the file's last row.
    EXPECT_EQ((unsigned char)bytes[54 + 12], bitmap->pixels[0] & 0xFF);
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++) EXPECT_EQ(bitmap->pixels[y * 3 + x], pattern(x, y)) << x << "," << y;
    EXPECT_EQ(log_text(), "[T] loading bitmap 'a.bmp' 3x2\n");
    bitmap_free(bitmap);
}

TEST_F(Pictures, RowPaddingByWidth) {
    struct Case {
        int width, row_bytes;
    } cases[] = {{4, 12}, {5, 16}, {1, 4}, {2, 8}, {7, 24}};
    for (const Case& c : cases) {
        BmpSpec spec;
        spec.width = c.width;
        spec.height = 3;
        spec.pixel = pattern;
        std::string bytes = make_bmp(spec);
        ASSERT_EQ(bytes.size(), 54u + 3u * (unsigned)c.row_bytes);
        Bitmap* bitmap = load("w.bmp", bytes);
        ASSERT_NE(bitmap, nullptr) << c.width;
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < c.width; x++)
                EXPECT_EQ(bitmap->pixels[y * c.width + x], pattern(x, y)) << "width " << c.width << " at " << x << "," << y;
        bitmap_free(bitmap);
    }
}

TEST_F(Pictures, ImageSizeZeroReadsTheSame) {
    BmpSpec spec;
    spec.width = 5;
    spec.height = 2;
    spec.pixel = pattern;
    Bitmap* filled = load("f.bmp", make_bmp(spec));
    // With the image-size field at 0, the reader must work the size out from the width and height
    // and get the same pixels.
    spec.fill_image_size = 0;
    Bitmap* zero = load("z.bmp", make_bmp(spec));
    ASSERT_TRUE(filled && zero);
    for (int i = 0; i < 10; i++) EXPECT_EQ(filled->pixels[i], zero->pixels[i]) << i;
    bitmap_free(filled);
    bitmap_free(zero);
}

TEST_F(Pictures, RefusedFilesLeaveTheLineOpen) {
    struct Case {
        const char* what;
        std::function<void(BmpSpec*)> spoil;
    } cases[] = {
        {"signature BA", [](BmpSpec* s) { s->signature = "BA"; }},
        {"signature mb", [](BmpSpec* s) { s->signature = "mb"; }},
        {"offset past the end", [](BmpSpec* s) { s->pixel_offset = 54 + 1024; }},
        {"offset 0", [](BmpSpec* s) { s->pixel_offset = 0; }},
        {"offset inside the header", [](BmpSpec* s) { s->pixel_offset = 53; }},
        {"header of 20 bytes", [](BmpSpec* s) { s->info_size = 20; }},
        {"width 0", [](BmpSpec* s) { s->width = 0; }},
        {"negative width", [](BmpSpec* s) { s->width = -2; }},
        {"height 0", [](BmpSpec* s) { s->height = 0; }},
        {"bit count 16", [](BmpSpec* s) { s->bit_count = 16; }},
        {"bit count 8", [](BmpSpec* s) { s->bit_count = 8; }},
        {"compressed", [](BmpSpec* s) { s->compression = 1; }},
        {"24 bits with colour masks", [](BmpSpec* s) { s->compression = 3; }},
    };
    for (const Case& c : cases) {
        BmpSpec spec;
        spec.width = 2;
        spec.height = 2;
        c.spoil(&spec);
        std::string bytes = make_bmp(spec);
        EXPECT_EQ(load("bad.bmp", bytes), nullptr) << c.what;
    }
    std::string log = log_text();
    std::string one = "[T] loading bitmap 'bad.bmp' ";
    std::string all;
    // A refused file logs the prefix with no size and no newline, so all refusals run together on
    // one line, one prefix per case.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) all += one;
    EXPECT_EQ(log, all);
}

TEST_F(Pictures, SizesTooLargeForTheFileOrTheLoaderAreRefusedBeforeAllocating) {
    BmpSpec spec;
    spec.width = 2;
    spec.height = 2;
    std::string bytes = make_bmp(spec);
    struct Case {
        uint32_t width, height;
    } cases[] = {{100000, 100000}, {2, 1000000}, {0x7FFFFFFF, 0x7FFFFFFF}, {9000, 9000}};
    for (const Case& c : cases) {
        std::string spoiled = bytes;
        for (int i = 0; i < 4; i++) {
            // Width sits at byte 18 and height at byte 22, each four bytes little-endian. Every
            // size asks for far more pixels than the 2x2 file holds.
            spoiled[18 + i] = (char)(c.width >> (8 * i));
            spoiled[22 + i] = (char)(c.height >> (8 * i));
        }
        EXPECT_EQ(load("huge.bmp", spoiled), nullptr) << c.width << "x" << c.height;
    }
}

TEST_F(Pictures, ShortFilesAreRefusedButAMissingLastPadIsNot) {
    BmpSpec spec;
    spec.width = 5;
    spec.height = 3;
    spec.pixel = pattern;
    std::string bytes = make_bmp(spec);
    // The cuts fall inside the header, inside the pixel data, and two bytes into the last stored
    // row. Width 5 has 15 data bytes and 1 pad byte, so losing one byte drops only the last pad.
    for (size_t cut : {0ul, 1ul, 2ul, 20ul, 53ul, 54ul, 60ul, bytes.size() - 2}) {
        EXPECT_EQ(load("short.bmp", bytes.substr(0, cut)), nullptr) << cut;
    }
    Bitmap* bitmap = load("nopad.bmp", bytes.substr(0, bytes.size() - 1));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixels[0], pattern(0, 0));
    // Index 14 is 2*5+4, the last pixel of row y=2.
    EXPECT_EQ(bitmap->pixels[14], pattern(4, 2));
    bitmap_free(bitmap);
}

TEST_F(Pictures, MissingFileGivesNone) {
    // A missing file, or a null name, yields no bitmap.
    EXPECT_EQ(load_bitmap("nowhere.bmp"), nullptr);
    EXPECT_EQ(load_jpeg("nowhere.jpg"), nullptr);
    EXPECT_EQ(load_bitmap(nullptr), nullptr);
}

// The name test stays for files whose first bytes show no picture format.
TEST(PictureNames, JpegExactlyWhenTheRestAfterTheFirstDotIsJpg) {
    struct Case {
        const char* name;
        int jpeg;
    } cases[] = {
        {"cover.jpg", 1}, {"cover.JPG", 0}, {"my.cover.jpg", 0}, {"cover", 0},
        {".jpg", 1},      {"a.jpg.bmp", 0}, {"a.jpeg", 0},       {"dir/a.jpg", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(picture_name_is_jpeg(c.name), c.jpeg) << c.name;
}

TEST_F(Pictures, PicturesAreReadByTheirFirstBytesWhateverTheirNames) {
    std::string jpeg = make_jpeg(4, 4, [](int, int) { return 0xFF0000u; });
    BmpSpec spec;
    spec.width = 3;
    spec.height = 2;
    spec.pixel = pattern;
    std::string png = make_png(2, 2, [](int, int) { return 0xFF00FF00u; });
    struct Case {
        const char* name;
        const std::string& bytes;
        int width;
    } cases[] = {
        {"IMG_4032.JPG", jpeg, 4}, {"photo.jpeg", jpeg, 4}, {"trip.2024.jpg", jpeg, 4}, {"cover", jpeg, 4},
        {"picture.jpg", make_bmp(spec), 3}, {"picture.png", png, 2}, {"picture.bmp", png, 2},
    };
    for (const Case& c : cases) {
        Bitmap* bitmap = load(c.name, c.bytes);
        ASSERT_NE(bitmap, nullptr) << c.name << ": " << picture_failure();
        EXPECT_EQ(bitmap->width, c.width) << c.name;
        bitmap_free(bitmap);
    }
    // Bytes that show no format: the name decides, and both refuse.
    EXPECT_EQ(load("cover.JPG", "no picture"), nullptr);
    // rfind with position 0 checks that the failure text starts with the given words. The name
    // sent "cover.JPG" to the BMP reader and "cover.jpg" to the JPEG decoder.
    EXPECT_EQ(std::string(picture_failure()).rfind("not a BMP picture", 0), 0u) << picture_failure();
    EXPECT_EQ(load("cover.jpg", "no picture"), nullptr);
    EXPECT_EQ(std::string(picture_failure()).rfind("a JPEG the decoder rejects", 0), 0u) << picture_failure();
}

TEST_F(Pictures, ReadsFromTheArchive) {
    BmpSpec spec;
    spec.width = 3;
    spec.height = 3;
    spec.pixel = pattern;
    ASSERT_EQ(make_archive(dir.file("pics.res"), {{"inside.bmp", make_bmp(spec)}}), 1);
    ASSERT_EQ(vdisk_open("pics.res"), 1);
    Bitmap* bitmap = load_bitmap("inside.bmp");
    // The archive is closed before the pixels are checked, so the bitmap's pixels must not depend
    // on the archive staying open. Index 8 is pixel (2,2).
    vdisk_close();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixels[8], pattern(2, 2));
    bitmap_free(bitmap);
}

}  // namespace
