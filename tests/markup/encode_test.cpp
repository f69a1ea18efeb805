// Words written for the parser to read back (the reader's history): every name that
// a word can carry comes back whole from a file of such words, one per CR LF line,
// and a name that none can carry is refused rather than written wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parse_helpers.h"

namespace {

std::string encoded(const std::string& name) {
    std::vector<char> out(name.size() * 6 + 1);
    if (!pml_encode_word(name.c_str(), out.data(), out.size())) return "(refused)";
    return out.data();
}

TEST(EncodeWord, OddNamesReadBackAsTheyWere) {
    const std::vector<std::string> names = {
        "index.pml",     "a<b.pml",       "x>y.pml",          "<B>tag.pml",   "q\"uote\".pml", "two words.pml",
        " lead",         "trail ",        "a&b.pml",          "semi;colon.pml", "a;b&l;",      "\xBF\xF3\xB3w.pml",
        "\x8C\xE6.pml", "a&&b;c",
    };
    std::string file;
    for (const std::string& name : names) file += encoded(name) + "\r\n";
    std::vector<Parsed> back = without_empty_runs(parse_bytes(file, Source::loose));
    ASSERT_EQ(back.size(), names.size()) << file;
    for (size_t i = 0; i < names.size(); i++) {
        EXPECT_EQ(back[i].text, names[i]) << "written as '" << encoded(names[i]) << "'";
        EXPECT_EQ(back[i].kind, ELEMENT_TEXT);
    }
}

TEST(EncodeWord, PlainNamesAreWrittenUnchangedAndTheRestAsReferences) {
    EXPECT_EQ(encoded("index.pml"), "index.pml");
    EXPECT_EQ(encoded("a<b c>d&e"), "a&lt;b&nbsp;c&gt;d&amp;e");
}

TEST(EncodeWord, NamesNoWordCanCarryAreRefused) {
    // Tabs, line ends and 0xFF never survive the character source; a literal
    // reference with no '&' after it is always decoded.
    for (const char* name : {"", "tab\there", "line\nend", "cr\rhere", "end\xFF", "a;b<c", "a&l;", "&lt;.pml", "&nbsp;"})
        EXPECT_EQ(encoded(name), "(refused)") << name;
    char small[4];
    EXPECT_EQ(pml_encode_word("a<b", small, sizeof small), 0) << "no room for the references";
}

}  // namespace
