// The export's lines: filling, every alignment at 79 columns, breaks, preformatted
// blocks and dotted leaders, checked byte for byte.
#include "export_fixture.h"

namespace {

const std::string WORD9 = "abcdefghi";

struct Case {
    const char* name;
    std::string markup;
    std::string expected;
};

std::string repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; i++) out += text;
    return out;
}

TEST(ExportLayout, AlignmentsBreaksAndLeaders) {
    const std::string w15a(15, 'a'), w15b(15, 'b'), w15c(15, 'c'), w15d(15, 'd'), w20(20, 'e'), w76(76, 'f');
    const Case cases[] = {
        {"plain words end the last line too", "Ala ma kota", "Ala ma kota \n"},
        // An opening alignment tag ends the (empty) line before it.
        {"centred: (79 - 10) / 2 spaces", "<C>" + WORD9 + "</C>", "\n" + spaces(34) + WORD9 + " \n"},
        {"right: 79 - 10 spaces", "<R>" + WORD9 + "</R>", "\n" + spaces(69) + WORD9 + " \n"},
        {"left block", "<L>" + WORD9 + "</L>", "\n" + WORD9 + " \n"},
        {"a second break makes an empty line", "a<B><B>b", "a \n\nb \n"},
        {"paragraphs", "a<P>b</P>c", "a \nb \nc \n"},
        {"LINE ends the line and draws nothing", "a<LINE>b", "a \nb \n"},
        // Four words of 15 and 4 gaps of one space leave 15 columns: the 20-letter word
        // goes to the next line. 19 free columns over 3 gaps is 6.33 each, rounded down at
        // each start: 21, 42, 63; the last word is placed flush right at 64.
        {"justified: stretch in 8.8 fixed point, last word flush right, last line left",
         "<J>" + w15a + " " + w15b + " " + w15c + " " + w15d + " " + w20 + "</J>",
         "\n" + w15a + spaces(6) + w15b + spaces(6) + w15c + spaces(7) + w15d + "\n" + w20 + " \n"},
        // 'aa' was followed by a tag and no whitespace: no stretch behind it.
        {"justified: words without whitespace stay glued", "<J>aa<I>bb</I> cc " + w76 + "</J>",
         "\naabb" + spaces(73) + "cc\n" + w76 + " \n"},
        {"LINE inside a justified block ends justification", "<J>aa bb<LINE>cc</J>", "\naa bb \ncc \n"},
        {"dotted leader fills the line to 79 columns", "Chapter one<DOTS>12</DOTS>",
         "Chapter one " + std::string(63, '.') + " 12 \n"},
        {"a word longer than a line is left out", "a " + std::string(80, 'x') + " b", "a b \n"},
        {"a word of exactly 79 characters fits a line", "a " + std::string(79, 'x'),
         "a \n" + std::string(79, 'x') + " \n"},
    };
    for (const Case& c : cases) EXPECT_EQ(export_markup(c.markup), c.expected) << c.name;
}

TEST(ExportLayout, PlainWordsFillLinesOfSeventyNineColumns) {
    // Each word takes 9 columns and a space: the eighth still fits (no room is left
    // behind it), the ninth starts a new line.
    std::vector<std::string> lines = lines_of(export_markup(repeat(WORD9 + " ", 20)));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], repeat(WORD9 + " ", 8));
    EXPECT_EQ(lines[1], repeat(WORD9 + " ", 8));
    EXPECT_EQ(lines[2], repeat(WORD9 + " ", 4));
}

TEST(ExportLayout, JustifiedLinesEndInColumnSeventyNine) {
    std::string text = "<J>";
    for (int i = 0; i < 60; i++) text += std::string(1 + i % 7, (char)('a' + i % 26)) + " ";
    text += "</J>";
    std::vector<std::string> lines = lines_of(export_markup(text));
    ASSERT_GE(lines.size(), 4u);
    for (size_t i = 1; i + 1 < lines.size(); i++) {
        EXPECT_EQ(lines[i].size(), 79u) << "line " << i << ": '" << lines[i] << "'";
        EXPECT_NE(lines[i][78], ' ') << "line " << i;
    }
    EXPECT_EQ(lines.back().back(), ' ') << "the block's last line is left-aligned";
}

TEST(ExportLayout, PreformattedBlocksKeepTheirLines) {
    std::string text = export_markup("x<PRE>\n  a  b\n\nc\n" + std::string(80, 'p') + "\n</PRE>y");
    std::vector<std::string> lines = lines_of(text);
    auto at = std::find(lines.begin(), lines.end(), "  a  b ");
    ASSERT_NE(at, lines.end()) << text;
    // The empty source line stays an (almost) empty line; the 80-character line is left out.
    ASSERT_GE(lines.end() - at, 3);
    EXPECT_EQ(at[1], " ");
    EXPECT_EQ(at[2], "c ");
    EXPECT_EQ(text.find(std::string(80, 'p')), std::string::npos);
    EXPECT_EQ(lines.front(), "x ");
    EXPECT_EQ(lines.back(), "y ");
}

TEST(ExportLayout, PreformattedLinesFollowTheAlignment) {
    std::vector<std::string> lines = lines_of(export_markup("<R><PRE>\nab\n</PRE></R>"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), spaces(76) + "ab "), lines.end());
}

TEST(ExportLayout, ManyEmptyRunsOnOneLineStayInTheLineTable) {
    // Inside PRE, every tag with nothing between it and the next makes an empty text
    // run, and each takes only the room of its space: 80 fit on one line.
    std::string text = export_markup("<PRE>" + repeat("<I>", 200) + "</PRE>");
    for (const std::string& line : lines_of(text)) EXPECT_LE(line.size(), 80u);
}

TEST(ExportLayout, LinesEndWithALineFeedAndTheCodePageIsKept) {
    // "Żółw" and "jaźń" in code page 1250, and a line end in the source.
    std::string text = export_markup("\xAF\xF3\xB3w\r\nja\x9F\xF1");
    EXPECT_EQ(text, "\xAF\xF3\xB3w ja\x9F\xF1 \n");
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

}  // namespace
