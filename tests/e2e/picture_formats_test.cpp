// Pictures by their bytes through the real programs: the same image stored as a BMP,
// a PNG (with alpha, composed onto black), a BMP with a V4 or V5 header, 32 bits or
// rows top row first renders the same page; a JPEG named .JPG is shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/picture_files.h"
#include "support/fixtures.h"
#include "support/test_magazine.h"

namespace {

// A picture of colour bands with a transparent corner in its PNG form.
uint32_t rgba(int x, int y) {
    if (x < 4 && y < 4) return 0x40FF8040u;   // a quarter opaque
    return 0xFF000000u | (uint32_t)((x * 9) & 255) << 16 | (uint32_t)((y * 13) & 255) << 8 | (uint32_t)((x + y) & 255);
}

// The same seen on black, as a BMP must store it.
uint32_t on_black(int x, int y) {
    uint32_t v = rgba(x, y), a = v >> 24;
    auto c = [&](int shift) { return ((v >> shift & 0xFF) * a + 127) / 255 << shift; };
    return c(16) | c(8) | c(0);
}

// Renders page 1 of "<IMG NAME=name>" with `picture` stored under `name`; the PNG's bytes.
std::string render_with(const std::string& name, const std::string& picture) {
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<IMG NAME=" + name + "> words after the picture"});
    files.push_back({name, picture});
    EXPECT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    EXPECT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "render", "index.pml", "-o", "page.png"}, &out), 0)
        << name << ": " << out;
    return read_file(dir.file("page.png"));
}

BmpSpec spec_of(uint32_t info_size, uint32_t offset, uint16_t bits, int top_down) {
    BmpSpec spec;
    spec.width = 30;
    spec.height = 20;
    spec.pixel = on_black;
    spec.info_size = info_size;
    spec.pixel_offset = offset;
    spec.bit_count = bits;
    spec.top_down = top_down;
    return spec;
}

TEST(PictureFormats, EveryFormOfTheSameImageRendersTheSamePage) {
    std::string reference = render_with("p.bmp", make_bmp(spec_of(40, 54, 24, 0)));
    ASSERT_GT(reference.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"p.png", make_png(30, 20, rgba)},
        {"p.PNG", make_png(30, 20, rgba, PNG_COLOR_TYPE_RGB_ALPHA, 16)},
        {"v4.bmp", make_bmp(spec_of(108, 122, 24, 0))},
        {"v5.bmp", make_bmp(spec_of(124, 138, 24, 0))},
        {"topdown.bmp", make_bmp(spec_of(40, 54, 24, 1))},
        {"deep.bmp", make_bmp(spec_of(40, 54, 32, 0))},
    };
    for (const Case& c : cases) EXPECT_TRUE(render_with(c.name, c.bytes) == reference) << c.name << " renders otherwise";
}

TEST(PictureFormats, AJpegNamedAnyhowIsShownAndRefusalsSayWhatToDo) {
    std::string jpeg = make_jpeg(30, 20, [](int, int) { return 0xFF0000u; });
    std::string plain = render_with("photo.jpg", jpeg);
    ASSERT_GT(plain.size(), 1000u);
    for (const char* name : {"IMG_4032.JPG", "photo.jpeg", "trip.2024.jpg"})
        EXPECT_TRUE(render_with(name, jpeg) == plain) << name;

    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<IMG NAME=cmyk.jpg>"});
    files.push_back({"cmyk.jpg", make_jpeg(8, 8, [](int, int) { return 0x00FF00u; }, 4)});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    std::string out;
    EXPECT_EQ(run_program(dir.path, {QUORLE_TOOL_BIN, "render", "index.pml", "-o", "page.png"}, &out), 1);
    EXPECT_NE(out.find("CMYK JPEG: save it as RGB"), std::string::npos) << out;
}

}  // namespace
