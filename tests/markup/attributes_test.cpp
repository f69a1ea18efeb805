// Attribute splitting, case folding and quote stripping of tags.
#include <gtest/gtest.h>

#include "parse_helpers.h"

namespace {

// One table row: a readable name that also becomes the test name, the tag text to parse, and the
// one element it must yield.
struct Case {
    const char* name;
    std::string input;
    Parsed expected;
};

// Builds an expected closing tag that still carries attributes, which close_tag cannot build.
Parsed closing(const std::string& text, std::vector<AttributeValue> attributes) {
    Parsed p = close_tag(text);
    p.attributes = std::move(attributes);
    return p;
}

// Names are upper-cased but values keep their case. A second space becomes part of the next name,
// as in " COLOR". An unterminated quote drops the last byte. For "a b>" the value ends before '>'
// as "a b", then loses its last byte and becomes "a ".
const std::vector<Case> k_cases = {
    {"font with two spaces", "<font name=\"a b.bmp\"  color=x>", open_tag("FONT", {{"NAME", "a b.bmp"}, {" COLOR", "x"}})},
    {"attribute without value", "<IMG NAME=x.bmp ALIGN>", open_tag("IMG", {{"NAME", "x.bmp"}, {"ALIGN", std::nullopt}})},
    {"name without equals takes the rest", "<T X Y=1>", open_tag("T", {{"X Y", "1"}})},
    {"quoted value with spaces", "<link name=a.pml desc=\"Go there now\">",
     open_tag("LINK", {{"NAME", "a.pml"}, {"DESC", "Go there now"}})},
    {"values keep their case", "<font Color=#FF00aa Face=Arial>", open_tag("FONT", {{"COLOR", "#FF00aa"}, {"FACE", "Arial"}})},
    {"one trailing space removed", "<B x=1 >", open_tag("B", {{"X", "1"}})},
    {"second trailing space stays", "<B x=1  >", open_tag("B", {{"X", "1"}, {"", std::nullopt}})},
    {"lone space gives an empty name", "<B >", open_tag("B", {{"", std::nullopt}})},
    {"equals inside quotes", "<X a=\"p=q r\" b=2>", open_tag("X", {{"A", "p=q r"}, {"B", "2"}})},
    {"quoted name", "<X \"a b\"=1>", open_tag("X", {{"\"A B\"", "1"}})},
    {"unterminated quote loses its last character", "<IMG NAME=\"a b>", open_tag("IMG", {{"NAME", "a "}})},
    {"lone quote becomes empty", "<X A=\">", open_tag("X", {{"A", ""}})},
    {"quote not at the start stays", "<X A=b\"c\">", open_tag("X", {{"A", "b\"c\""}})},
    {"empty value", "<X A= B=2>", open_tag("X", {{"A", ""}, {"B", "2"}})},
    {"comment gets no attributes", "<!DOCTYPE html x=1>", open_tag("!DOCTYPE HTML X=1")},
    {"closing tag with attributes", "</font x=1>", closing("FONT", {{"X", "1"}})},
    {"only ASCII letters fold", "<b \xB9x=\xB9>", open_tag("B", {{"\xB9X", "\xB9"}})},
    {"entities stay in tags", "<B x=&lt;>", open_tag("B", {{"X", "&lt;"}})},
    {"unterminated quote at the end", "<A B=\"x y", open_tag("A", {{"B", "x "}})},
};

class Attributes : public testing::TestWithParam<Case> {};

// parse_kept drops empty text runs, so each input must leave exactly one element.
TEST_P(Attributes, SplitAndFolded) {
    std::vector<Parsed> list = parse_kept(GetParam().input);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], GetParam().expected);
}

// Every character that is not a letter or digit becomes '_', so "font with two spaces" runs as
// font_with_two_spaces. Case names must stay unique after this change.
INSTANTIATE_TEST_SUITE_P(Tags, Attributes, testing::ValuesIn(k_cases), [](const testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (char& c : name) if (!isalnum((unsigned char)c)) c = '_';
    return name;
});

// Checks that attribute names and values point into the tag's own text block rather than into
// separate strings.
TEST(Attributes, NamesAndValuesPointIntoTheTagText) {
    TempDir dir;
    dir.cd();
    ASSERT_EQ(make_archive(dir.file("a.res"), {{"doc.pml", "<IMG NAME=x.bmp ALIGN=left>"}}), 1);
    // doc_load reads "doc.pml" through the opened archive.
    ASSERT_EQ(vdisk_open(dir.file("a.res").c_str()), 1);
    Document* doc = doc_load("doc.pml");
    ASSERT_NE(doc, nullptr);
    const Element* tag = doc->first;
    // sizeof on a string literal counts its NUL: 25 characters plus 1 gives 26 bytes, the tag text
    // without its angle brackets.
    size_t block = sizeof "IMG NAME=x.bmp ALIGN=left";
    for (const Attribute* a = tag->attributes; a; a = a->next) {
        EXPECT_GE(a->name, tag->text);
        EXPECT_LT(a->value, tag->text + block);
    }
    // attributes_last must be the tail of the list, here ALIGN, the second of the two attributes.
    EXPECT_EQ(tag->attributes_last->next, nullptr);
    EXPECT_STREQ(tag->attributes_last->name, "ALIGN");
    doc_free(doc);
    vdisk_close();
}

}  // namespace
