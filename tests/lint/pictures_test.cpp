// Picture and font findings: files that are missing or that the viewer cannot decode
// (it would end), fonts whose glyph scan is not the viewer's 106, animation lists the
// sprite layer cuts, and pictures in the line touching the word after them.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"
#include "pictures/picture_files.h"
#include "support/bmp_file.h"

namespace {

// One parameterised case: name names the test, text is the whole of a.pml, expected lists the
// findings, and more adds files to the magazine the article is linted in.
struct Case {
    const char* name;
    std::string text;  // a.pml
    std::vector<Expected> expected;
    ArchiveFiles more = {};
};

// googletest prints a parameter with PrintTo in failure messages; the name alone keeps them short.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// A font picture of `glyphs` glyphs, each 2 columns of ink and a blank one.
std::string font_of(int glyphs) {
    // Width is three columns per glyph, with ink where x % 3 is 0 or 1: font_of(106) is 318 x 12
    // pixels, font_of(214) is 642 x 12.
    return make_bmp(glyphs * 3, 12, [](int x, int) { return x % 3 < 2 ? 0xFFFFFFu : 0u; });
}

// A BMP whose header claims width x height, with a single row of data.
std::string claimed_size(int width, int height) {
    BmpSpec spec;
    std::string bytes = make_bmp(spec);
    // Overwrites the BMP info header's little-endian width at bytes 18 to 21 and height at 22 to
    // 25; 5000 becomes 0x88, 0x13, 0, 0, while the pixel data stays that of the default spec.
    for (int i = 0; i < 4; i++) {
        bytes[18 + i] = (char)(width >> (8 * i));
        bytes[22 + i] = (char)(height >> (8 * i));
    }
    return bytes;
}

std::string eight_bits() {
    BmpSpec spec;
    // Only bit_count changes, so this 8-bit BMP carries no palette, unlike with_palette below.
    spec.bit_count = 8;
    return make_bmp(spec);
}

std::string with_palette() {
    BmpSpec spec;
    spec.pixel_offset = 1078;
    spec.bit_count = 8;
    std::string bytes = make_bmp(spec);
    // The 1024 zero bytes go in after the 54 bytes of headers, room for 256 four-byte palette
    // entries, so the pixels start at 54 + 1024 = 1078, the pixel_offset set above.
    bytes.insert(54, std::string(1024, '\0'));
    return bytes;
}

std::string list_of(int count, const std::string& name) {
    std::string list;
    // Comma-separated with no trailing comma: list_of(3, "b.bmp") is "b.bmp,b.bmp,b.bmp".
    for (int i = 0; i < count; i++) list += (i ? "," : "") + name;
    return list;
}

// Every error found in this suite must contain this sentence; the test checks each one, whatever
// its case expects.
const char* const k_ends = "; the viewer ends when it opens this article";

// Some cases give only part of a message that another case gives whole, as BmpWithPalette beside
// EightBitBmp; an empty expected list asks for no finding at all.
std::vector<Case> cases() {
    // 26 bytes; five of them and four commas make the 134 of ListCutByTheSpriteLayer, and the 127
    // kept are four names with their commas (108 bytes) plus the first 19 bytes of the fifth,
    // 'frame_with_a_long_n'.
    std::string long_name = "frame_with_a_long_name.bmp";
    return {
        {"MissingPicture", "x\n<IMG NAME=gone.bmp>",
         {{"a.pml", 2, 1, "error", "picture 'gone.bmp' is not in the magazine; the viewer ends when it opens this article"}}},
        {"EightBitBmp", "<IMG NAME=p.bmp>",
         {{"a.pml", 1, 1, "error", "picture 'p.bmp' cannot be read: 8-bit palette BMP: save it as 24-bit or PNG"}},
         {{"p.bmp", eight_bits()}}},
        {"BmpWithPalette", "<IMG NAME=p.bmp>",
         {{"a.pml", 1, 1, "error", "cannot be read: 8-bit palette BMP: save it as 24-bit or PNG"}},
         {{"p.bmp", with_palette()}}},
        {"BrokenJpeg", "<IMG NAME=p.jpg>",
         {{"a.pml", 1, 1, "error", "picture 'p.jpg' cannot be read: a JPEG the decoder rejects"}},
         {{"p.jpg", "no JPEG at all"}}},
        {"PictureOverTheLimit", "<IMG NAME=p.bmp>",
         {{"a.pml", 1, 1, "error", "cannot be read: 5000 x 5000 pixels: at most 4096 x 4096"}}, {{"p.bmp", claimed_size(5000, 5000)}}},
        {"Jpeg", "<IMG NAME=p.jpg>", {}, {{"p.jpg", make_jpeg(4, 4, [](int, int) { return 0x808080u; })}}},
        {"TurnedPhoto", "<IMG NAME=p.JPG>",
         {{"a.pml", 1, 1, "warning", "picture 'p.JPG' carries the EXIF orientation 6 (not normal): the viewer draws it "
                                     "as stored, turned or mirrored; save it upright: quorle-tool picture p.JPG -o "
                                     "p-upright.jpg"}},
         {{"p.JPG", with_exif_orientation(make_jpeg(4, 4, [](int, int) { return 0x808080u; }), 6)}}},
        {"UprightPhoto", "<IMG NAME=p.jpg>", {},
         {{"p.jpg", with_exif_orientation(make_jpeg(4, 4, [](int, int) { return 0x808080u; }), 1)}}},
        {"SkinPicture", "<IMG NAME=page>", {}},
        {"ListInImg", "<IMG NAME=box.bmp,box.bmp>",
         {{"a.pml", 1, 1, "warning", "IMG NAME with a comma shows no picture (ANIM takes a list of frames)"}}},
        {"MissingFrame", "<ANIM NAME=box.bmp,gone.bmp>",
         {{"a.pml", 1, 1, "error", "ANIM frame 'gone.bmp' is not in the magazine"}}},
        {"EmptyFrame", "<ANIM NAME=box.bmp,,box.bmp>", {{"a.pml", 1, 1, "error", "ANIM frame '' is empty"}}},
        {"AnimWithoutNameTakesTheListBefore", "<IMG NAME=gone,>&nbsp;x\n<ANIM>",
         {{"a.pml", 1, 1, "warning", "IMG NAME with a comma shows no picture"},
          {"a.pml", 2, 1, "warning", "<ANIM> without NAME: it shows no picture of its own"},
          {"a.pml", 2, 1, "error", "ANIM frame 'gone' is not in the magazine"}}},
        {"ImgWithoutNameTakesThePictureBefore", "<IMG NAME=gone.bmp>&nbsp;x\n<IMG>",
         {{"a.pml", 1, 1, "error", "picture 'gone.bmp' is not in the magazine"},
          {"a.pml", 2, 1, "warning", "<IMG> without NAME: it shows no picture of its own"},
          {"a.pml", 2, 1, "error", "picture 'gone.bmp' is not in the magazine"}}},
        {"Animation", "<ANIM NAME=box.bmp,box.bmp,>", {}},
        {"ListCutByTheSpriteLayer", "<ANIM NAME=" + list_of(5, long_name) + ">",
         {{"a.pml", 1, 1, "error", "the ANIM list is 134 bytes long; the viewer keeps 127, cutting its last frame to 'frame_with_a_long_n'"}}},
        {"MoreThanSixteenFrames", "<ANIM NAME=" + list_of(17, "b.bmp") + ">",
         {{"a.pml", 1, 1, "warning", "the ANIM has more than 16 frames; the frames after the 16th are left out"}},
         {{"b.bmp", make_bmp_filled(4, 4, 0x808080)}}},
        {"MissingFont", "<FONT NAME=gone.bmp>x", {{"a.pml", 1, 1, "error", "font 'gone.bmp' is not in the magazine"}}},
        {"FontWithoutGlyphs", "<FONT NAME=f.bmp>x",
         {{"a.pml", 1, 1, "error", "font 'f.bmp' has no glyphs (no pixel brighter than #020202)"}},
         {{"f.bmp", make_bmp_filled(30, 12, 0x020202)}}},
        {"FontOfOtherGlyphs", "<FONT NAME=f.bmp>x",
         {{"a.pml", 1, 1, "warning", "font 'f.bmp' has 100 glyphs where the viewer expects 106"}}, {{"f.bmp", font_of(100)}}},
        {"Font", "<FONT NAME=f.bmp>x", {}, {{"f.bmp", font_of(106)}}},
        {"FontWithEveryCharacter", "<FONT NAME=f.bmp>x", {}, {{"f.bmp", font_of(215)}}},
        {"FontOneShortOfEveryCharacter", "<FONT NAME=f.bmp>x",
         {{"a.pml", 1, 1, "warning", "font 'f.bmp' has 214 glyphs where the viewer expects 106 (or 215 with every printable character)"}},
         {{"f.bmp", font_of(214)}}},
        {"FontNotAPicture", "<FONT NAME=arial>x",
         {{"a.pml", 1, 1, "warning", "FONT NAME=arial names no .bmp picture: no font is made and the text falls back to font1.bmp"}}},
        {"GridFontTooShort", "<FONT NAME=dosfont.bmp>x",
         {{"a.pml", 1, 1, "warning", "font 'dosfont.bmp' is 16 rows high; the grid font needs 256 cells stacked: its characters are not drawn whole"}},
         {{"dosfont.bmp", make_bmp_filled(8, 16, 0xFFFFFF)}}},
        {"PictureTouchingTheNextWord", "see <IMG NAME=box.bmp>here",
         {{"a.pml", 1, 5, "warning", "picture 'box.bmp' touches the word 'here' after it: the blank after a tag is not kept; write &nbsp; between them"}}},
        {"BlankAfterAPictureIsNotKept", "see <IMG NAME=box.bmp> here",
         {{"a.pml", 1, 5, "warning", "picture 'box.bmp' touches the word 'here'"}}},
        {"AnimationTouchingTheNextWord", "<ANIM NAME=box.bmp> here", {{"a.pml", 1, 1, "warning", "touches the word 'here'"}}},
        {"NonBreakingSpaceAfterAPicture", "see <IMG NAME=box.bmp>&nbsp;here", {}},
        {"FloatingPicture", "<IMG NAME=b.bmp ALIGN=left>here", {}, {{"b.bmp", make_bmp_filled(20, 10, 0x808080)}}},
        {"PictureBeforeATag", "<IMG NAME=box.bmp><B>here", {}},
    };
}

class LintPictures : public ::testing::TestWithParam<Case> {};

TEST_P(LintPictures, FindsItAtItsPlace) {
    const Case& c = GetParam();
    // The article is linted as a.pml with c.more added; ASSERT ends the case when the file could
    // not be parsed, since its findings would then be compared against nothing meaningful.
    LintRun run = lint_article(c.text, c.more);
    ASSERT_TRUE(run.parsed) << run.out;
    // c.text is printed on a mismatch so the failing article shows beside the difference.
    EXPECT_EQ(compare_findings(run.findings, c.expected), "") << c.text;
    for (const Finding& f : run.findings) {
        if (f.severity == "error") {
            EXPECT_NE(f.message.find(k_ends), std::string::npos) << f.message;
        }
    }
}

// The fourth argument names each instance after Case::name, as
// Cases/LintPictures.FindsItAtItsPlace/MissingPicture; the names must stay unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LintPictures, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
