// Markup findings: unknown tags and attributes, values the viewer misreads, tags,
// quotes and comments left open, each at its line and column.
#include <gtest/gtest.h>

#include "lint/lint_fixture.h"

namespace {

// One row: the test's name, the text of a.pml, the findings expected in order, and files added to
// the magazine.
struct Case {
    const char* name;
    std::string text;               // a.pml
    std::vector<Expected> expected;
    ArchiveFiles more = {};
};

// A b.pml for cases that link to it, so the target exists and only the markup finding is reported.
const ArchiveFiles k_b = {{"b.pml", "b"}};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> cases() {
    return {
        {"UnknownTag", "one <FOO> two", {{"a.pml", 1, 5, "warning", "unknown tag <FOO> is ignored"}}},
        {"UnknownClosingTag", "x</FOO>", {{"a.pml", 1, 2, "warning", "unknown tag </FOO> is ignored"}}},
        {"TagWithoutAttributes", "<B CLEAR=1>x", {{"a.pml", 1, 4, "warning", "<B> takes no attributes; 'CLEAR' is ignored"}}},
        {"UnknownAttribute", "<IMG NAME=box.bmp WIDTH=3>",
         {{"a.pml", 1, 19, "warning", "<IMG> takes no attribute 'WIDTH'; it is ignored"}}},
        {"TwoSpacesBeforeAnAttribute", "<COLOR TEXT=#ff0000  LINK=#00ff00>x",
         {{"a.pml", 1, 21, "warning", "two spaces before 'LINK': the viewer reads it as ' LINK' and ignores it"}}},
        {"AttributeWithoutValueSwallowsTheNext", "<FONT BOLD NAME=font1.bmp>x",
         {{"a.pml", 1, 1, "warning", "<FONT> without NAME: the text falls back to font1.bmp"},
          {"a.pml", 1, 7, "warning", "'BOLD' has no '=value': the viewer reads 'BOLD NAME' as one attribute name"}}},
        {"AttributeWithoutValue", "<IMG NAME=box.bmp ALIGN>", {{"a.pml", 1, 19, "warning", "ALIGN has no value"}}},
        {"ColourNotHexadecimal", "<COLOR TEXT=red>x",
         {{"a.pml", 1, 8, "warning", "colour 'red' is not written #RRGGBB; the viewer reads it as #ED0000"}}},
        {"AlignValue", "<IMG NAME=box.bmp ALIGN=center>",
         {{"a.pml", 1, 19, "warning", "ALIGN=center is not none, left or right; it is ignored"}}},
        {"AlignBeforeName", "<IMG ALIGN=left NAME=box.bmp>",
         {{"a.pml", 1, 6, "warning", "ALIGN before NAME has no effect (NAME resets it)"}}},
        {"PreInMixedCase", "<Pre>x</Pre>",
         {{"a.pml", 1, 1, "warning", "<PRE> does not switch preformatted text on: only <PRE> and <pre>"},
          {"a.pml", 1, 7, "warning", "</PRE> does not switch preformatted text off"}}},
        {"PreWithAttributes", "<PRE WIDTH=80>x</PRE>",
         {{"a.pml", 1, 1, "warning", "<PRE> does not switch preformatted text on"},
          {"a.pml", 1, 6, "warning", "<PRE> takes no attributes; 'WIDTH' is ignored"}}},
        {"PageNumber", "<PAGE START=ten>", {{"a.pml", 1, 7, "warning", "START=ten is not a number; it reads as 0"}}},
        {"PagePlaceNotMadeBefore", "<PAGE Y=#here><SECTION NAME=#here>",
         {{"a.pml", 1, 1, "warning", "PAGE Y=#here: no SECTION NAME=#here comes before it"}}},
        {"LinkWithoutName", "<LINK DESC=x>y</LINK>", {{"a.pml", 1, 1, "warning", "<LINK> without NAME: it is no link"}}},
        {"TagOpenAtTheEnd", "text <B", {{"a.pml", 1, 6, "error", "tag '<B' is not closed: no '>' before the end of the file"}}},
        {"LessThanAtTheEnd", "text\n<", {{"a.pml", 2, 1, "error", "tag '<' is not closed: no '>' before the end of the file"}}},
        {"TagSwallowingTheNext", "<LINK NAME=b.pml <B>x",
         {{"a.pml", 1, 1, "error", "tag '<LINK' is not closed: a '>' is missing before the next '<'"}}, k_b},
        {"QuoteLeftOpen", "<LINK NAME=\"b.pml>x</LINK>",
         {{"a.pml", 1, 1, "error", "quote left open in tag '<LINK': its attributes run on to the '>'"}}, k_b},
        {"QuotedLessThanIsText", "<LINK NAME=b.pml DESC=\"a<b\">x</LINK>", {}, k_b},
        {"CommentEndingEarly", "<!-- a > b -->x", {{"a.pml", 1, 1, "warning", "comment ends at its first '>', not at '-->'"}}},
        {"Comment", "<!-- a comment -->x", {}},
        {"SecondLine", "line one\n  <FOO>", {{"a.pml", 2, 3, "warning", "unknown tag <FOO>"}}},
        {"ColumnsCountBytesNotTabStops", "\t<FOO>", {{"a.pml", 1, 2, "warning", "unknown tag <FOO>"}}},
        {"CarriageReturns", "a\r\n\r\n<FOO>", {{"a.pml", 3, 1, "warning", "unknown tag <FOO>"}}},
        {"InPreformattedText", "<PRE>\n\tx <FOO>\n</PRE>", {{"a.pml", 2, 4, "warning", "unknown tag <FOO>"}}},
        {"LowerCaseTagsAreKnown", "<b><font name=font1.bmp>x", {}},
        {"IgnoreComment", "<!-- lint-ignore: on purpose -->\n<FOO> <BAR>",
         {{"a.pml", 2, 7, "warning", "unknown tag <BAR>"}}},
        {"IgnoreCommentSilencesOnlyTheNextTag", "<!-- lint-ignore -->\n<LINK NAME=gone.pml>x</LINK><FOO>",
         {{"a.pml", 2, 29, "warning", "unknown tag <FOO>"}}},
    };
}

class LintMarkup : public ::testing::TestWithParam<Case> {};

TEST_P(LintMarkup, FindsItAtItsPlace) {
    const Case& c = GetParam();
    // Each case lints the clean magazine with a.pml set to the text and the case's files added.
    LintRun run = lint_article(c.text, c.more);
    ASSERT_TRUE(run.parsed) << run.out;
    EXPECT_EQ(compare_findings(run.findings, c.expected), "") << c.text;
    bool error = false;
    // Status is 1 exactly when a case expects an error, 0 for warnings alone. So in
    // IgnoreCommentSilencesOnlyTheNextTag the silenced missing-document error must not fail the
    // run either.
    for (const Expected& e : c.expected) error |= std::string(e.severity) == "error";
    EXPECT_EQ(run.status, error ? 1 : 0);
}

// Tests are named after their cases, which must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LintMarkup, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
