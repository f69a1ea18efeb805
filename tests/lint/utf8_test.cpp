// Articles of a magazine folder saved in UTF-8: lint reads them as the viewer does
// (converted to code page 1250) and gives every place in the file as its author wrote
// it, a column counting characters; each character the code page lacks is an error at
// its place, with its code point and what to write instead.
#include <gtest/gtest.h>

#include <filesystem>

#include "lint/lint_fixture.h"

namespace {

// quorle-tool lint --json on a folder holding the clean magazine and `a.pml`. Which
// characters the test font draws is no concern here: its "no glyph" warnings are left
// out.
LintRun lint_folder(const std::string& article) {
    TempDir dir;
    ArchiveFiles files = with_files(lint_clean_magazine(), {{"a.pml", article}});
    for (const auto& [name, bytes] : files) {
        std::filesystem::create_directories(std::filesystem::path(dir.file("mag/" + name)).parent_path());
        write_file(dir.file("mag/" + name), bytes);
    }
    LintRun run = run_lint(dir, {"mag", "--json"});
    std::erase_if(run.findings, [](const Finding& f) { return f.message.find("has no glyph") != std::string::npos; });
    return run;
}

struct Case {
    const char* name;
    std::string text;  // a.pml in UTF-8
    std::vector<Expected> expected;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

std::vector<Case> cases() {
    return {
        {"LackedCharactersAreErrorsWithAdvice", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x86\x92 \xF0\x9F\x98\x80",
         {{"mag/a.pml", 1, 8, "error", "U+2192 '\xE2\x86\x92' is not in code page 1250, the text the viewer reads: "
                                       "write \"->\" instead (the viewer shows '?')"},
          {"mag/a.pml", 1, 10, "error", "U+1F600 '\xF0\x9F\x98\x80' is not in code page 1250"}}},
        {"ColumnsCountCharactersAfterMultiByteOnes", "\xE2\x80\x9E\xC5\xBC\xC3\xB3\xC5\x82w\xE2\x80\x9D <BLINK>",
         {{"mag/a.pml", 1, 8, "warning", "unknown tag"}}},
        {"LinesAfterMultiByteOnes", "\xC4\x85\xC4\x99\n\xC5\xBC\xC3\xB3\xC5\x82w it&#39;s",
         {{"mag/a.pml", 2, 8, "warning", "'&#39;' is no entity the viewer knows"}}},
        {"InAnAttribute", "<LINK NAME=\"\xC5\xBC\xC3\xB3\xC5\x82w.pml\" DESC=\"\xE2\x80\x94\xE2\x80\x93\" COLOUR=x>x</LINK>",
         {{"mag/a.pml", 1, 1, "error", "'\xC5\xBC\xC3\xB3\xC5\x82w.pml' is not in the magazine"},
          {"mag/a.pml", 1, 33, "warning", "takes no attribute 'COLOUR'"}}},
        {"ByteOrderMarkCountsForNothing", "\xEF\xBB\xBF<BLINK>", {{"mag/a.pml", 1, 1, "warning", "unknown tag"}}},
        {"ByteOrderMarkAloneIsNoFinding", "\xEF\xBB\xBFplain", {}},
        {"TypographicCharactersTheCodePageHasAreNoErrors",
         "\xC3\x97\xC2\xB0\xC2\xA0\xE2\x80\xA2\xC2\xA0\xC3\x97\xC2\xB0", {}},
        {"NoUtf8AfterAByteOrderMark", "\xEF\xBB\xBFx\xB3",
         {{"mag/a.pml", 1, 2, "error", "byte B3 is no UTF-8, yet the file starts with a byte-order mark"}}},
    };
}

class LintUtf8 : public ::testing::TestWithParam<Case> {};

TEST_P(LintUtf8, FindsItWhereTheAuthorWroteIt) {
    const Case& c = GetParam();
    LintRun run = lint_folder(c.text);
    ASSERT_TRUE(run.parsed) << run.out;
    EXPECT_EQ(compare_findings(run.findings, c.expected), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, LintUtf8, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The same article in UTF-8 and in code page 1250 gets the same findings at the same
// lines and columns.
TEST(LintUtf8Same, BothEncodingsGiveTheSameFindings) {
    const std::string utf8 = "\xE2\x80\x9E" "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\xE2\x80\x9D <BLINK> a&#39;\n"
                             "\xC2\xA0\xE2\x80\x94 it's <FONT NAME=none.bmp>x";
    const std::string cp1250 = "\x84Za\xBF\xF3\xB3\xE6\x94 <BLINK> a&#39;\n\xA0\x97 it's <FONT NAME=none.bmp>x";
    LintRun a = lint_folder(utf8), b = lint_folder(cp1250);
    ASSERT_TRUE(a.parsed && b.parsed) << a.out << b.out;
    ASSERT_GE(a.findings.size(), 4u) << a.out;
    ASSERT_EQ(a.findings.size(), b.findings.size()) << a.out << b.out;
    for (size_t i = 0; i < a.findings.size(); i++) {
        EXPECT_EQ(a.findings[i].line, b.findings[i].line) << a.findings[i].message;
        EXPECT_EQ(a.findings[i].column, b.findings[i].column) << a.findings[i].message;
        EXPECT_EQ(a.findings[i].message, b.findings[i].message);
    }
}

}  // namespace
