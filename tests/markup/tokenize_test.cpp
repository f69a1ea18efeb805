// The tokenizer: words, tags, whitespace and space_after, preformatted mode, tabs,
// the end of input, and archive entries against loose files.
#include <gtest/gtest.h>

#include "parse_helpers.h"

namespace {

// The name becomes the instantiated test's name, and expected is the list parse_kept must return
// for the input.
struct Case {
    const char* name;
    std::string input;
    std::vector<Parsed> expected;
};

// The second argument of word() is space_after: in "Ala  ma\n kota", "Ala" and "ma" get 1 and
// "kota" gets 0 because the end follows it. Tabs in PRE go to the next multiple of eight counted
// from the line's start, so "abc\ty" gets 5 blanks and "1234567\tz" gets 1. These inputs also feed
// the loose-against-archive test below.
const std::vector<Case> k_kept_cases = {
    {"whitespace collapses", "Ala  ma\n kota", {word("Ala", 1), word("ma", 1), word("kota")}},
    {"trailing whitespace", "Ala \r\n", {word("Ala", 1)}},
    {"tag right after a word", "foo<B>bar", {word("foo"), open_tag("B"), word("bar")}},
    {"space after a tag credits the word", "foo<B> bar", {word("foo", 1), open_tag("B"), word("bar")}},
    {"credit across a closing tag", "<B>foo</B> bar", {open_tag("B"), word("foo", 1), close_tag("B"), word("bar")}},
    {"closing tag", "</font>", {close_tag("FONT")}},
    {"tab outside pre", "a\tb", {word("a", 1), word("b")}},
    {"greater-than outside a tag", "a > b", {word("a", 1), word(">", 1), word("b")}},
    {"unterminated tag at the end", "x <B", {word("x", 1), open_tag("B")}},
    {"comment keeps its text", "<!-- a comment -->x", {open_tag("!-- A COMMENT --"), word("x")}},
    {"line end inside a tag is a space", "<IMG\nNAME=x>", {open_tag("IMG", {{"NAME", "x"}})}},
    {"Pre in mixed case does not switch", "<Pre>\n a</Pre>", {open_tag("PRE"), word("a"), close_tag("PRE")}},
    {"PRE with attributes does not switch", "<PRE WIDTH=80>\n a  b</PRE>",
     {open_tag("PRE", {{"WIDTH", "80"}}), word("a", 1), word("b"), close_tag("PRE")}},
    {"pre in lower case switches", "<pre>x  y</pre>", {open_tag("PRE"), pre_line("x  y"), close_tag("PRE")}},
    {"pre example", "<PRE>\r\n  a  b\r\n\r\nc</PRE>",
     {open_tag("PRE"), pre_line("  a  b", 1, 1), pre_line("c"), close_tag("PRE")}},
    {"words after pre", "<pre>a</pre> b  c", {open_tag("PRE"), pre_line("a", 0, 1), close_tag("PRE"), word("b", 1), word("c")}},
    {"tab at the start of a pre line", "<PRE>\n\tx</PRE>", {open_tag("PRE"), pre_line("        x"), close_tag("PRE")}},
    {"tab after three characters", "<PRE>\nabc\ty</PRE>", {open_tag("PRE"), pre_line("abc     y"), close_tag("PRE")}},
    {"tabs go to the next multiple of eight", "<PRE>\nab\tc\td\n\te</PRE>",
     {open_tag("PRE"), pre_line("ab      c       d", 1, 1), pre_line("        e"), close_tag("PRE")}},
    {"tab column counts from the line feed", "<PRE>x\r\n1234567\tz</PRE>",
     {open_tag("PRE"), pre_line("x", 1, 1), pre_line("1234567 z"), close_tag("PRE")}},
    {"0xFF ends a word", "ab\xFF" "cd", {word("ab"), word("cd")}},
    {"0xFF splits a tag", "<a\xFF" "b>", {open_tag("A"), open_tag("B")}},
    {"0xFF first", "\xFFx", {word("x")}},
    {"empty tag at the end", "x <>", {word("x", 1)}},
    {"empty tag after a word ends there", "a<>b c", {word("a"), word("b", 1), word("c")}},
    {"space after an empty tag credits the word", "a<> b", {word("a", 1), word("b")}},
    {"tag closed after 0xFF", "<B\xFF>c d", {open_tag("B"), word("c", 1), word("d")}},
    {"space after a tag at the end", "foo<B> ", {word("foo", 1), open_tag("B")}},
    {"tab that ends the data gives all its spaces", "<PRE>\na\t", {open_tag("PRE"), pre_line("a       ")}},
    {"empty document", "", {}},
    {"whitespace only", " \t\r\n  \n", {}},
};

class KeptElements : public testing::TestWithParam<Case> {};

TEST_P(KeptElements, ParseAsTheLayoutSeesThem) {
    EXPECT_EQ(parse_kept(GetParam().input), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so every other byte becomes '_', as in
// "0xFF ends a word" giving "0xFF_ends_a_word"; two case names that become equal this way would
// clash.
INSTANTIATE_TEST_SUITE_P(Tokenizer, KeptElements, testing::ValuesIn(k_kept_cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             // The cast keeps bytes above 0x7F from reaching isalnum as negative
                             // values.
                             for (char& c : name) if (!isalnum((unsigned char)c)) c = '_';
                             return name;
                         });

// Unlike the kept case for the same input, the raw list keeps the empty preformatted runs around
// the lines, and the formatter needs those runs.
TEST(Tokenizer, PreExampleLeavesEmptyRunsForTheFormatter) {
    std::vector<Parsed> expected = {
        open_tag("PRE"),    pre_line("", 1, 1),  pre_line("", 1, 1), pre_line("  a  b", 1, 1),
        pre_line("", 1, 1), pre_line("", 1, 1), pre_line("", 1, 1), pre_line("c"),
        close_tag("PRE"),
    };
    EXPECT_EQ(parse_bytes("<PRE>\r\n  a  b\r\n\r\nc</PRE>"), expected);
}

TEST(Tokenizer, EmptyDocumentParsesWithEmptyList) {
    int ok = 0;
    EXPECT_TRUE(parse_bytes("", Source::archive, &ok).empty());
    EXPECT_EQ(ok, 1);
}

// Any number of elements may come out, even none, but each must be an empty word with space_after
// set.
TEST(Tokenizer, WhitespaceOnlyGivesOnlyEmptyRuns) {
    int ok = 0;
    for (const Parsed& e : parse_bytes("  \n\t  ", Source::archive, &ok)) EXPECT_EQ(e, word("", 1));
    EXPECT_EQ(ok, 1);
}

// An archive entry ends with no extra element, while a loose file's end adds one empty word
// without space_after, even when the file itself is empty.
TEST(Tokenizer, LooseFileEndCompletesOneEmptyRun) {
    EXPECT_EQ(parse_bytes("Ala ", Source::archive), (std::vector<Parsed>{word("Ala", 1)}));
    EXPECT_EQ(parse_bytes("Ala ", Source::loose), (std::vector<Parsed>{word("Ala", 1), word("")}));
    EXPECT_EQ(parse_bytes("", Source::loose), (std::vector<Parsed>{word("")}));
}

// The loose file's extra end must not credit the last word, so "kota" keeps space_after 0 in both
// sources.
TEST(Tokenizer, LastWordBeforeEndHasNoSpaceInEitherSource) {
    for (Source source : {Source::archive, Source::loose}) {
        std::vector<Parsed> list = parse_bytes("Ala  ma\n kota", source);
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[2], word("kota"));
    }
}

TEST(Tokenizer, LooseFileAndArchiveEntryAgreeApartFromEmptyRuns) {
    // A comment followed by an empty tag at the end is added to the kept cases, because that is
    // where a loose file's end can complete a tag.
    std::vector<std::string> inputs = {"<!-- x -->y <>"};
    for (const Case& c : k_kept_cases) inputs.push_back(c.input);
    for (const std::string& input : inputs) {
        // Each failure is reported with its input printed in escaped form, so 0xFF and control
        // bytes can be read.
        SCOPED_TRACE(testing::PrintToString(input));
        EXPECT_EQ(without_empty_runs(parse_bytes(input, Source::loose)),
                  without_empty_runs(parse_bytes(input, Source::archive)));
    }
}

}  // namespace
