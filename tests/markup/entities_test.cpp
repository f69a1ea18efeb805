// Entity decoding in words and preformatted lines, with its historic rules.
#include <gtest/gtest.h>

#include <string>

#include "markup/pml_internal.h"
#include "parse_helpers.h"

namespace {

// Input bytes and the string expected after decoding in place.
struct Case {
    std::string input;
    std::string expected;
};

// Decoding goes over its own output, so "&amp;lt;" gives "&lt;" and then "<". A ';' before an
// entity, or an unknown "&foo;", leaves the rest undecoded, as in "&foo;&lt;". Short forms such as
// "&l;" and "&;" decode as well.
const std::vector<Case> k_cases = {
    {"&lt;b&gt;", "<b>"},
    {"a;b&amp;c", "a;b&amp;c"},
    {"&amp;amp;", "&"},
    {"&amp;lt;", "<"},
    {"&l;", "<"},
    {"&;", "\""},
    {"&quot;x&quot;", "\"x\""},
    {"a&nbsp;b", "a b"},
    {"&gt;", ">"},
    {"x&lt;", "x<"},
    {"&lt;&lt;&lt;", "<<<"},
    {"&foo;bar", "&foo;bar"},
    {"&foo;&lt;", "&foo;&lt;"},
    {"&lt;&foo;&gt;", "<&foo;&gt;"},
    {"&lt", "&lt"},
    {"a;&lt;", "a;&lt;"},
    {"&lt;;", "<;"},
    {"&lt;a;b", "<a;b"},
    {"&amp;;", " "},  // after "&amp;" the text "&;" reads as a cut-short "&nbsp;"
    {"&amp;nbsp;", " "},
    {"&q;&g;", "\">"},
    {"&&lt;", "&&lt;"},
    {"\xB9&amp;\xEA", "\xB9&\xEA"},
    {"", ""},
};

// Each case decodes a copy, because the call rewrites its buffer. data() gives a writable buffer
// that ends in NUL.
TEST(Entities, DecodeInPlace) {
    for (const Case& c : k_cases) {
        std::string buffer = c.input;
        pml_decode_entities(buffer.data());
        EXPECT_STREQ(buffer.c_str(), c.expected.c_str()) << "input " << c.input;
    }
}

TEST(Entities, WordsAreDecodedAfterTrimming) {
    EXPECT_EQ(parse_kept("&lt;b&gt;"), (std::vector<Parsed>{word("<b>")}));
    // Each run between spaces is its own word. The middle run decodes to one space, and the space
    // after it is kept as a flag.
    EXPECT_EQ(parse_kept("a &nbsp; b"), (std::vector<Parsed>{word("a", 1), word(" ", 1), word("b")}));
}

TEST(Entities, PreformattedLinesAreDecoded) {
    EXPECT_EQ(parse_kept("<PRE>&lt;x&gt; &amp;</PRE>"),
              (std::vector<Parsed>{open_tag("PRE"), pre_line("<x> &"), close_tag("PRE")}));
}

TEST(Entities, LongRunsDecodeCompletely) {
    std::string input;
    // 250000 references make a 1,000,000-byte input, and all of them must decode in a single call.
    for (int i = 0; i < 250000; i++) input += "&lt;";
    pml_decode_entities(input.data());
    EXPECT_EQ(std::string(input.c_str()), std::string(250000, '<'));
}

}  // namespace
