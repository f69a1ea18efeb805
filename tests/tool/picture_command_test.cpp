// quorle-tool picture: a photo turned upright as its EXIF orientation says, scaled
// down to a width that fits a column (and lints clean there), written as JPEG or BMP
// by the output's name; bad arguments are refused with the reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_files.h"
#include "support/bmp_file.h"
#include "support/program_streams.h"
#include "support/test_magazine.h"

namespace {

namespace fs = std::filesystem;

SplitRun tool(const TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {QUORLE_TOOL_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_split(dir.path, argv);
}

// A picture of 4 x 2 blocks of 8 x 8 pixels, each block its own colour; the corner
// blocks are A (top left), B (top right), C (bottom left) and D (bottom right).
const uint32_t A = 0xFF0000, B = 0x00FF00, C = 0x0000FF, D = 0xFFFF00;
uint32_t block_colour(int x, int y) {
    static const uint32_t colours[2][4] = {{A, 0x808080, 0xFFFFFF, B}, {C, 0x00FFFF, 0xFF00FF, D}};
    return colours[y / 8][x / 8];
}

// Colours within a JPEG's rounding of each other.
bool near(uint32_t got, uint32_t want) {
    for (int shift = 0; shift <= 16; shift += 8) {
        int a = (int)(got >> shift & 0xFF), b = (int)(want >> shift & 0xFF);
        if (std::abs(a - b) > 24) return false;
    }
    return true;
}

struct Turn {
    int orientation;
    int width, height;          // of the upright picture
    uint32_t top_left, top_right;
};

class PictureOrientation : public ::testing::TestWithParam<Turn> {};

// The photo's stored pixels, shown as the orientation says: the blocks at the upright
// picture's top corners.
TEST_P(PictureOrientation, ComesOutUpright) {
    const Turn& t = GetParam();
    TempDir dir;
    write_file(dir.file("photo.jpg"), with_exif_orientation(make_jpeg(32, 16, block_colour), t.orientation));
    SplitRun run = tool(dir, {"picture", "photo.jpg", "-o", "upright.bmp"});
    ASSERT_EQ(run.status, 0) << run.err;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = read_bmp(read_file(dir.file("upright.bmp")), &width, &height);
    ASSERT_EQ(width, t.width);
    ASSERT_EQ(height, t.height);
    EXPECT_TRUE(near(pixels[4 * width + 4], t.top_left)) << std::hex << pixels[4 * width + 4];
    EXPECT_TRUE(near(pixels[4 * width + width - 5], t.top_right)) << std::hex << pixels[4 * width + width - 5];
}

INSTANTIATE_TEST_SUITE_P(AllEight, PictureOrientation,
                         ::testing::Values(Turn{1, 32, 16, A, B}, Turn{2, 32, 16, B, A}, Turn{3, 32, 16, D, C},
                                           Turn{4, 32, 16, C, D}, Turn{5, 16, 32, A, C}, Turn{6, 16, 32, C, A},
                                           Turn{7, 16, 32, D, B}, Turn{8, 16, 32, B, D}),
                         [](const ::testing::TestParamInfo<Turn>& info) {
                             return "Orientation" + std::to_string(info.param.orientation);
                         });

// A magazine whose skin's viewport is as narrow as the narrower sample skin's (528),
// with one article that shows the picture after a word (in one column, NP, when
// `one_column` is 1).
void write_magazine(const TempDir& dir, const std::string& picture_bytes, int one_column) {
    for (auto& [name, bytes] : test_magazine_files()) {
        std::string text = bytes;
        if (name == "panel.sdl") {
            size_t at = text.find("W=600 H=400");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 5, "W=528");
        }
        write_file(dir.file("mag/" + name), text);
    }
    write_file(dir.file("mag/index.pml"),
               std::string("<TITLE NAME=Index>") + (one_column ? "<NP>" : "") + "Words. <IMG NAME=photo.jpg>");
    write_file(dir.file("mag/photo.jpg"), picture_bytes);
}

struct Fit {
    std::vector<std::string> option;
    int width, height;
};

class PictureFit : public ::testing::TestWithParam<Fit> {};

// A 1000 x 500 photo scaled to the column of both sample skins; the one-column result
// lints clean in a skin as narrow as theirs.
TEST_P(PictureFit, ScalesToTheWidth) {
    const Fit& f = GetParam();
    TempDir dir;
    write_file(dir.file("big.bmp"), make_bmp_filled(1000, 500, 0x336699));
    std::vector<std::string> args = {"picture", "big.bmp", "-o", "fit.jpg"};
    args.insert(args.end(), f.option.begin(), f.option.end());
    SplitRun run = tool(dir, args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "fit.jpg: " + std::to_string(f.width) + " x " + std::to_string(f.height) + "\n");
    // The test skin's magazine lacks the sample's other files; only the article's findings count.
    write_magazine(dir, read_file(dir.file("fit.jpg")), f.width > 260);
    SplitRun lint = tool(dir, {"lint", "mag"});
    if (f.width <= 524) EXPECT_EQ(lint.out.find("index.pml"), std::string::npos) << lint.out;
    else EXPECT_NE(lint.out.find("index.pml"), std::string::npos) << lint.out;
    // The picture's pixels are the photo's colour, through the filter and the JPEG.
    write_file(dir.file("probe.jpg"), read_file(dir.file("fit.jpg")));
    SplitRun back = tool(dir, {"picture", "probe.jpg", "-o", "probe.bmp"});
    ASSERT_EQ(back.status, 0) << back.err;
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = read_bmp(read_file(dir.file("probe.bmp")), &width, &height);
    ASSERT_EQ(width, f.width);
    EXPECT_TRUE(near(pixels[(size_t)(height / 2) * width + width / 2], 0x336699));
}

INSTANTIATE_TEST_SUITE_P(Widths, PictureFit,
                         ::testing::Values(Fit{{"--fit", "one"}, 524, 262}, Fit{{"--fit", "two"}, 260, 130},
                                           Fit{{"--width", "300"}, 300, 150},
                                           Fit{{"--width", "4000"}, 1000, 500},  // never up
                                           Fit{{}, 1000, 500}));

// The format follows the output's name in any case: a baseline JPEG (its frame marker
// is the baseline one) or a 24-bit BMP.
TEST(PictureOutput, ByTheName) {
    TempDir dir;
    write_file(dir.file("in.png"), make_png(20, 10, [](int, int) { return 0xFF204060u; }));
    struct Out {
        const char* name;
        const char* starts;
    };
    for (Out o : {Out{"a.jpg", "\xFF\xD8"}, Out{"b.JPEG", "\xFF\xD8"}, Out{"c.Jpg", "\xFF\xD8"}, Out{"d.bmp", "BM"},
                  Out{"e.BMP", "BM"}}) {
        SplitRun run = tool(dir, {"picture", "in.png", "-o", o.name, "--width", "10"});
        ASSERT_EQ(run.status, 0) << o.name << run.err;
        std::string bytes = read_file(dir.file(o.name));
        EXPECT_EQ(bytes.substr(0, 2), o.starts) << o.name;
        if (o.starts[0] == 'B') {
            EXPECT_EQ((unsigned char)bytes[28], 24) << o.name;
            int width = 0, height = 0;
            std::vector<uint32_t> pixels = read_bmp(bytes, &width, &height);
            EXPECT_EQ(width, 10);
            EXPECT_EQ(height, 5);
            EXPECT_TRUE(near(pixels[12], 0x204060)) << std::hex << pixels[12];
        } else {
            EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << o.name << ": no baseline frame";
            EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos) << o.name << ": progressive";
        }
    }
    // The quality asked for changes the bytes.
    ASSERT_EQ(tool(dir, {"picture", "in.png", "-o", "q10.jpg", "--quality", "10"}).status, 0);
    ASSERT_EQ(tool(dir, {"picture", "in.png", "-o", "q100.jpg", "--quality", "100"}).status, 0);
    EXPECT_LT(read_file(dir.file("q10.jpg")).size(), read_file(dir.file("q100.jpg")).size());
}

// A picture in another folder, named by a path, and the output into a third.
TEST(PictureOutput, PathsOfOtherFolders) {
    TempDir dir, other;
    write_file(other.file("pics/in.bmp"), make_bmp_filled(8, 4, 0x102030));
    fs::create_directories(dir.file("out"));
    SplitRun run = tool(dir, {"picture", other.file("pics/in.bmp"), "-o", "out/x.bmp"});
    ASSERT_EQ(run.status, 0) << run.err;
    int width = 0, height = 0;
    read_bmp(read_file(dir.file("out/x.bmp")), &width, &height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
}

struct Refusal {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* says;
};

class PictureRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(PictureRefusal, SaysWhyAndWritesNothing) {
    const Refusal& r = GetParam();
    TempDir dir;
    write_file(dir.file("in.bmp"), make_bmp_filled(8, 4, 0x102030));
    write_file(dir.file("text.bmp"), "not a picture at all");
    write_file(dir.file("cmyk.jpg"), make_jpeg(8, 8, [](int, int) { return 0x808080u; }, 4));
    std::vector<std::string> args = {"picture"};
    args.insert(args.end(), r.args.begin(), r.args.end());
    SplitRun run = tool(dir, args);
    EXPECT_EQ(run.status, r.status) << r.what << "\n" << run.err;
    EXPECT_NE(run.err.find(r.says), std::string::npos) << r.what << "\n" << run.err;
    EXPECT_EQ(run.out, "") << r.what;
    for (const char* name : {"out.jpg", "out.bmp", "out.png", "out"})
        EXPECT_FALSE(fs::exists(dir.file(name))) << r.what << ": wrote " << name;
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << r.what;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, PictureRefusal,
    ::testing::Values(
        Refusal{"NoOutput", {"in.bmp"}, 2, "picture needs -o OUT"},
        Refusal{"NoInput", {"-o", "out.jpg"}, 2, "picture needs the input picture's name"},
        Refusal{"TwoInputs", {"in.bmp", "in.bmp", "-o", "out.jpg"}, 2, "one input picture"},
        Refusal{"OutputOfAnotherKind", {"in.bmp", "-o", "out.png"}, 2, "name the output .jpg, .jpeg"},
        Refusal{"OutputWithoutKind", {"in.bmp", "-o", "out"}, 2, "name the output .jpg, .jpeg"},
        Refusal{"WidthZero", {"in.bmp", "-o", "out.jpg", "--width", "0"}, 2, "--width takes a number from 1"},
        Refusal{"WidthWords", {"in.bmp", "-o", "out.jpg", "--width", "wide"}, 2, "--width takes a number"},
        Refusal{"FitThree", {"in.bmp", "-o", "out.jpg", "--fit", "three"}, 2, "--fit takes one or two"},
        Refusal{"WidthAndFit", {"in.bmp", "-o", "out.jpg", "--width", "9", "--fit", "one"}, 2,
                "give --width or --fit, not both"},
        Refusal{"QualityOver", {"in.bmp", "-o", "out.jpg", "--quality", "101"}, 2, "--quality takes a number"},
        Refusal{"QualityOfBmp", {"in.bmp", "-o", "out.bmp", "--quality", "50"}, 2, "--quality is for JPEG"},
        Refusal{"UnknownOption", {"in.bmp", "-o", "out.jpg", "--height", "9"}, 2, "no option '--height'"},
        Refusal{"MissingInput", {"gone.jpg", "-o", "out.jpg"}, 1, "cannot read 'gone.jpg': no such file"},
        Refusal{"FolderInput", {".", "-o", "out.jpg"}, 1, "not a regular file"},
        Refusal{"NotAPicture", {"text.bmp", "-o", "out.jpg"}, 1, "cannot read 'text.bmp'"},
        Refusal{"CmykJpeg", {"cmyk.jpg", "-o", "out.jpg"}, 1, "CMYK JPEG: save it as RGB"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.what); });

TEST(PictureUsage, HelpOnStandardOutput) {
    TempDir dir;
    SplitRun run = tool(dir, {"picture", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("usage: quorle-tool picture IN -o OUT [--width N | --fit one|two] [--quality Q]"),
              std::string::npos);
    EXPECT_NE(run.out.find("(524 or 260 pixels wide)"), std::string::npos) << run.out;
    SplitRun listed = tool(dir, {"--help"});
    EXPECT_NE(listed.out.find("picture IN -o OUT"), std::string::npos);
}

}  // namespace
