// Bad input never crashes the parser: random bytes, unterminated tags and quotes,
// 0xFF bytes and tokens far longer than the fixed token buffer.
#include <gtest/gtest.h>

#include <random>

#include "markup/pml_internal.h"
#include "parse_helpers.h"

namespace {

// Every element has text and a known kind and form.
void expect_well_formed(const std::vector<Parsed>& list) {
    for (const Parsed& e : list) {
        if (e.kind == ELEMENT_TEXT) {
            EXPECT_TRUE(e.form == FORM_WORD || e.form == FORM_PRE_LINE) << e;
        } else {
            EXPECT_EQ(e.kind, ELEMENT_TAG) << e;
            EXPECT_TRUE(e.form == FORM_OPEN_TAG || e.form == FORM_CLOSE_TAG) << e;
        }
    }
}

// The list without empty elements of either kind: a loose file that ends right after
// a '<' also completes an empty tag.
std::vector<Parsed> without_empty(std::vector<Parsed> list) {
    // An element counts as empty only when both its text and its attribute list are empty, so a
    // tag that has attributes but no name stays in the list.
    std::erase_if(list, [](const Parsed& e) { return e.text.empty() && e.attributes.empty(); });
    return list;
}

// Every third byte (i = 0, 3, 6, ...) takes any value from 0 to 255, and the rest come from a set
// of markup, quote, entity, line-end and 0xFF bytes plus a few letters, so tags, quotes and PRE
// switches turn up often.
std::string random_document(std::mt19937& random, size_t length) {
    static const char k_bytes[] = "<>\"= &;/\t\r\n\xFFpreEPRabc!\xB9";
    // sizeof counts the string's closing NUL, so the last index that can be picked is sizeof - 2
    // and the NUL itself is never drawn.
    std::uniform_int_distribution<int> pick(0, (int)sizeof k_bytes - 2);
    std::uniform_int_distribution<int> any(0, 255);
    std::string out;
    for (size_t i = 0; i < length; i++) out += (char)(i % 3 == 0 ? any(random) : k_bytes[pick(random)]);
    return out;
}

TEST(Robustness, RandomBytes) {
    // The fixed seed gives the same 150 documents on every run, so a failure repeats; lengths from
    // 0 to 3000 include the empty document.
    std::mt19937 random(1250);
    std::uniform_int_distribution<size_t> length(0, 3000);
    for (int i = 0; i < 150; i++) {
        std::string input = random_document(random, length(random));
        int ok_archive = 0, ok_loose = 0;
        std::vector<Parsed> archive = parse_bytes(input, Source::archive, &ok_archive);
        std::vector<Parsed> loose = parse_bytes(input, Source::loose, &ok_loose);
        EXPECT_EQ(ok_archive, 1);
        EXPECT_EQ(ok_loose, 1);
        expect_well_formed(archive);
        // A loose file's end can add an empty run or an empty tag, so the two lists are compared
        // only after their empty elements are dropped.
        EXPECT_EQ(without_empty(loose), without_empty(archive)) << testing::PrintToString(input);
    }
}

TEST(Robustness, UnterminatedTagsAndQuotes) {
    const char* inputs[] = {
        "<", "<<<<", "a<b", "<font name=\"", "<font name=\"abc", "<a \"", "\"", "<\"", "<x y=\"1 2 3",
        "<pre>", "<PRE>abc", "</", "</PRE", "<!--", "<x =>", "<x ===>", "<x \"\"\"=\"\">", "<x a=\" \">b",
        "&", "&;&;&;", ";&", "<PRE>\t\t\t", "<>b", "a<>b", "<> <>",
    };
    // Only success and well-formedness are checked here, for each input read both as an archive
    // entry and as a loose file, not which elements come out.
    for (const char* input : inputs) {
        for (Source source : {Source::archive, Source::loose}) {
            int ok = 0;
            expect_well_formed(parse_bytes(input, source, &ok));
            EXPECT_EQ(ok, 1) << input;
        }
    }
}

TEST(Robustness, BytesFFEndTokensAndVanish) {
    std::string all_ff(1000, '\xFF');
    int ok = 0;
    std::vector<Parsed> list = parse_bytes(all_ff, Source::archive, &ok);
    EXPECT_EQ(ok, 1);
    // 0xFF bytes only split tokens and make nothing of their own, so a thousand of them leave only
    // empty runs.
    EXPECT_TRUE(without_empty_runs(list).empty());
    // The blank after the two 0xFF bytes does not credit "a", and the '>' that follows the 0xFF
    // inside the tag yields no kept element.
    EXPECT_EQ(parse_kept("a\xFF\xFF b\xFF<B\xFF>"), (std::vector<Parsed>{word("a"), word("b"), open_tag("B")}));
}

struct LongToken {
    const char* name;
    std::string input;
    Parsed expected;
};

TEST(Robustness, TokensLongerThanTheBufferStayWhole) {
    // The cases of exactly this length and of one byte more sit on both sides of the token
    // buffer's edge.
    const size_t limit = PML_TOKEN_SIZE - 1;
    std::string tag_attributes;
    // Each " a=1" is 4 bytes, so 25000 of them make a tag of about 100000 bytes, well past the
    // buffer.
    for (int i = 0; i < 25000; i++) tag_attributes += " a=1";
    const LongToken cases[] = {
        {"word of 100 KB", std::string(100000, 'x'), word(std::string(100000, 'x'))},
        {"word filling the buffer", std::string(limit, 'x'), word(std::string(limit, 'x'))},
        {"word one past the buffer", std::string(limit + 1, 'x') + " ", word(std::string(limit + 1, 'x'), 1)},
        {"word of 1 MB", std::string(1 << 20, 'w'), word(std::string(1 << 20, 'w'))},
        {"preformatted line of 100 KB", "<pre>" + std::string(100000, ' ') + "y", pre_line(std::string(100000, ' ') + "y")},
        {"unterminated tag of 100 KB", "<" + std::string(100000, 'x'), open_tag(std::string(100000, 'X'))},
    };
    for (const LongToken& c : cases) {
        std::vector<Parsed> list = parse_kept(c.input);
        // The assert ends the test before back() could be called on an empty list.
        ASSERT_FALSE(list.empty()) << c.name;
        EXPECT_EQ(list.back(), c.expected) << c.name;
    }
    std::vector<Parsed> tag = parse_kept("<B" + tag_attributes + ">");
    // The whole tag must come out as a single element that keeps every attribute, with each name
    // upper-cased from "a" to "A" and its value kept.
    ASSERT_EQ(tag.size(), 1u);
    EXPECT_EQ(tag[0].attributes.size(), 25000u);
    EXPECT_EQ(tag[0].attributes.back(), (AttributeValue{"A", "1"}));
}

}  // namespace
