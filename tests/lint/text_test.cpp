// Character findings: bytes the proportional fonts have no glyph for, UTF-8 written
// where code page 1250 belongs, and entities the viewer does not know; in words,
// titles and descriptions, at the byte's own column.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"
#include "support/bmp_file.h"

namespace {

struct Case {
    const char* name;
    std::string text;  // a.pml, code page 1250 bytes
    std::vector<Expected> expected;
    ArchiveFiles more = {};
};

// A font picture of `glyphs` glyphs two columns wide; 215 makes a font with every
// printable character.
std::string font_of(int glyphs) {
    return make_bmp(glyphs * 3, 12, [](int x, int) { return x % 3 < 2 ? 0xFFFFFFu : 0u; });
}

// Every byte that code page 1250 prints with ink, each after a blank (so that no two
// make a UTF-8 sequence), the markup's own signs written as entities.
std::string every_printable_byte() {
    std::string text;
    for (int b = 0x21; b < 0x100; b++) {
        if (b == 0x7F || b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98 || b == 0xAD) continue;
        text += " ";
        text += b == '&' ? "&amp;" : b == '<' ? "&lt;" : b == '>' ? "&gt;" : std::string(1, (char)b);
    }
    return text;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> cases() {
    return {
        {"Apostrophe", "it's", {{"a.pml", 1, 3, "warning", "the fonts have no apostrophe: it is drawn as a double quote"}}},
        {"Underscore", "one a_b", {{"a.pml", 1, 6, "warning", "'_' has no glyph in the fonts; it is drawn as a blank"}}},
        {"Braces", "{x}", {{"a.pml", 1, 1, "warning", "'{' has no glyph"}, {"a.pml", 1, 3, "warning", "'}' has no glyph"}}},
        {"PolishLetters", "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 \xA3\xD3\xAF\xCA\xA5", {}},
        {"EuroSign", "x\x80", {{"a.pml", 1, 2, "warning", "'\xE2\x82\xAC' (byte 80) has no glyph in the fonts"}}},
        {"ControlByte", "a\x07" "b", {{"a.pml", 1, 2, "warning", "control byte 0x07 has no glyph in the fonts"}}},
        {"Utf8Letter", "\xC5\x82\xC3\xB3" "d\xC5\xBA",
         {{"a.pml", 1, 1, "warning", "bytes C5 82 are UTF-8 for '\xC5\x82': the viewer reads code page 1250"},
          {"a.pml", 1, 3, "warning", "bytes C3 B3 are UTF-8 for '\xC3\xB3'"},
          {"a.pml", 1, 6, "warning", "bytes C5 BA are UTF-8 for '\xC5\xBA'"}}},
        {"Utf8Quotation", "x\xE2\x80\x99s", {{"a.pml", 1, 2, "warning", "bytes E2 80 99 are UTF-8 for '\xE2\x80\x99'"}}},
        // Upper-case Polish words hold valid UTF-8 of letters code page 1250 lacks.
        {"PolishCapitals", "\xAF\xD3\xA3W \xAF\xD3\xA3TE \xCA\xA5 \xD1\x8C", {}},
        {"Utf8OfALetterTheCodePageLacks", "\xD0\x96", {{"a.pml", 1, 1, "warning", "(byte D0) has no glyph"},
                                                       {"a.pml", 1, 2, "warning", "(byte 96) has no glyph"}}},
        {"NotUtf8", "\xC5\x41 \xE2\x80", {{"a.pml", 1, 1, "warning", "(byte C5) has no glyph"},
                                          {"a.pml", 1, 4, "warning", "(byte E2) has no glyph"},
                                          {"a.pml", 1, 5, "warning", "(byte 80) has no glyph"}}},
        {"GridFontDrawsEveryCode", "<FONT NAME=dosfont.bmp>a_b it's {x}", {}},
        {"GridFontAndUtf8", "<FONT NAME=dosfont.bmp>\xC5\x82", {{"a.pml", 1, 24, "warning", "bytes C5 82 are UTF-8"}}},
        {"BackToAProportionalFont", "<FONT NAME=dosfont.bmp>a_b<FONT NAME=font1.bmp>a_b",
         {{"a.pml", 1, 49, "warning", "'_' has no glyph"}}},
        {"Entities", "&amp; &lt;b&gt; &quot;x&quot; a&nbsp;b Q&A; &l;", {}},
        {"UnknownEntity", "it&#39;s",
         {{"a.pml", 1, 3, "warning", "'&#39;' is no entity the viewer knows (&quot; &lt; &gt; &amp; &nbsp;); it is shown as written"}}},
        {"PreformattedTabs", "<PRE>\na\tb\n\tc\n</PRE>", {}},
        {"InPreformattedLine", "<PRE>\n  a_b\n</PRE>", {{"a.pml", 2, 4, "warning", "'_' has no glyph"}}},
        {"Title", "<TITLE NAME=\"it's\">", {{"a.pml", 1, 16, "warning", "the fonts have no apostrophe"}}},
        {"Description", "<LINK NAME=index.pml DESC=\"a_b\">x</LINK>", {{"a.pml", 1, 29, "warning", "'_' has no glyph"}}},
        {"Author", "<AUTHOR NAME=\"Ewa_\xC5\x82\">", {{"a.pml", 1, 19, "warning", "bytes C5 82 are UTF-8"}}},
        // A font whose picture carries the extra glyphs draws every printable byte; the
        // face in force decides, and the 106-glyph font1.bmp still lacks them.
        {"FontWithEveryCharacter", "<FONT NAME=all.bmp>" + every_printable_byte(), {}, {{"all.bmp", font_of(215)}}},
        {"ApostropheOfAFontWithEveryCharacter", "<FONT NAME=all.bmp>it's", {}, {{"all.bmp", font_of(215)}}},
        {"BackToAFontWithout", "<FONT NAME=all.bmp>a_b \x84x\x94<FONT NAME=font1.bmp>a_b \x84",
         {{"a.pml", 1, 49, "warning", "'_' has no glyph"}, {"a.pml", 1, 52, "warning", "(byte 84) has no glyph"}},
         {{"all.bmp", font_of(215)}}},
        {"FontOfOtherCount", "<FONT NAME=f.bmp>a_b",
         {{"a.pml", 1, 1, "warning", "has 214 glyphs"}, {"a.pml", 1, 19, "warning", "'_' has no glyph"}},
         {{"f.bmp", font_of(214)}}},
        {"SoftHyphenStaysABlank", "<FONT NAME=all.bmp>a\xAD" "b", {{"a.pml", 1, 21, "warning", "(byte AD) has no glyph"}},
         {{"all.bmp", font_of(215)}}},
        {"NoBreakSpaceIsABlank", "a\xA0" "b", {}},
        {"TitleInAFontWithEveryCharacter", "<TITLE NAME=\"it's a_b\">", {}, {{"font1.bmp", font_of(215)}}},
        {"DescriptionInAFontWithEveryCharacter", "<LINK NAME=index.pml DESC=\"a_b \x84\">x</LINK>", {},
         {{"font1.bmp", font_of(215)}}},
    };
}

class LintText : public ::testing::TestWithParam<Case> {};

TEST_P(LintText, FindsItAtItsPlace) {
    const Case& c = GetParam();
    LintRun run = lint_article(c.text, c.more);
    ASSERT_TRUE(run.parsed) << run.out;
    EXPECT_EQ(compare_findings(run.findings, c.expected), "");
    EXPECT_EQ(run.status, 0) << "characters are only warnings";
}

INSTANTIATE_TEST_SUITE_P(Cases, LintText, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
