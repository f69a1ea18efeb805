// The linter's scanner against the real parser: for tricky inputs, the sample
// articles and the fuzzing corpora, it cuts exactly the tokens the parser makes
// elements of, and places each on the bytes it came from.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "lint/lint_internal.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

namespace fs = std::filesystem;

std::string upper(std::string s) {
    for (char& c : s) c = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
    return s;
}

// The tag name the parser keeps from a tag token: the text up to the first blank
// outside quotes (up to a NUL), without a closing '/', in upper case.
std::string tag_name(const LintToken& t) {
    std::string text = t.text.substr(0, t.text.find('\0'));
    if (!text.empty() && text[0] == '/') text.erase(0, 1);
    std::vector<LintAttributePlace> places = lint_attribute_places(t);
    if (!places.empty()) text = text.substr(0, places[0].name - (t.text[0] == '/' ? 1 : 0) - 1);
    return upper(text);
}

// The text the parser keeps from a text token without references: a word trimmed
// of blanks, a preformatted line as it is. (References are left to the entity tests.)
std::string cleaned(const LintToken& t) {
    std::string text = t.text.substr(0, t.text.find('\0'));
    if (t.pre) return text;
    size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

size_t attribute_count(const Element* e) {
    size_t n = 0;
    for (const Attribute* a = e->attributes; a; a = a->next) n++;
    return n;
}

// Whether a text token's first byte is the source byte it is placed on (a tab or a
// line end is delivered as a blank).
bool placed(const LintSource& source, const LintToken& t) {
    char c = source.bytes[t.start];
    return c == t.text[0] || (t.text[0] == ' ' && (c == '\t' || c == '\r' || c == '\n'));
}

// "" when the scanner's tokens of `name` are the parser's elements, else what differs.
std::string compare(const char* name) {
    LintSource source;
    if (!lint_read(&source, name)) return "cannot read";
    Document* doc = doc_load(name);
    if (!doc) return "cannot parse";
    std::string why;
    size_t i = 0;
    for (const Element* e = doc->first; e && why.empty(); e = e->next, i++) {
        if (i >= source.tokens.size()) {
            why = "fewer tokens than elements";
            break;
        }
        const LintToken& t = source.tokens[i];
        std::string at = "token " + std::to_string(i) + " ('" + t.text.substr(0, 20) + "', " +
                         (t.tag ? "tag" : "text") + ", element '" + std::string(e->text).substr(0, 20) + "'): ";
        if ((e->kind == ELEMENT_TAG) != (t.tag == 1)) why = at + "kind";
        else if (t.tag && (e->form == FORM_CLOSE_TAG) != (!t.text.empty() && t.text[0] == '/')) why = at + "form";
        else if (t.tag && tag_name(t) != e->text) why = at + "tag name '" + tag_name(t) + "' for '" + e->text + "'";
        else if (t.tag && e->text[0] != '!' && attribute_count(e) != lint_attribute_places(t).size()) why = at + "attributes";
        else if (!t.tag && t.text.find('&') == std::string::npos && cleaned(t) != e->text) why = at + "text '" + cleaned(t) + "' for '" + e->text + "'";
        else if (t.tag && source.bytes[t.start] != '<') why = at + "a tag not placed on its '<'";
        else if (!t.tag && !t.text.empty() && !placed(source, t)) why = at + "text not placed on its first byte";
    }
    if (why.empty() && i != source.tokens.size()) why = "more tokens than elements";
    doc_free(doc);
    return why;
}

std::string compare_bytes(const std::string& bytes) {
    TempDir dir;
    if (!make_archive(dir.file("t.res"), {{"t.pml", bytes}}) || !vdisk_open(dir.file("t.res").c_str())) return "no archive";
    std::string why = compare("t.pml");
    vdisk_close();
    return why;
}

TEST(LintScan, CutsTrickyInputsAsTheParser) {
    const char* const inputs[] = {
        "", " ", "a", "a b  c\n d", "<B>", "a<B>b", "a <B> b", "<>x<>", "<<B>x", "a<", "a <B", "</>", "< B>",
        "<PRE>\n  a  b\r\n\r\nc</PRE>", "<pre>\tx\ty\n</pre>z", "<Pre>\na b\n</Pre>", "<PRE WIDTH=1>\n a\n</PRE>",
        "<PRE>a<B>b\n<C>\n</PRE>", "<PRE><LINK\nNAME=a>x</LINK></PRE>", "<font name=\"a b.bmp\"  color=x>y",
        "<IMG NAME=x.bmp ALIGN>", "<A X Y=1>", "<A X=\"1 2\" Y=\"a>b\">c", "<!-- a > b -->c", "<!x y=1>",
        "&lt;b&gt; &amp;amp; a;b&amp;c &l; Q&A;", "\xFF" "a\xFF<B\xFF>c", "\t\ta\t<B>\tb",
        "x\r\ny\rz\n", "<B>\n\n\n<C>", "a>b c>d", "<LINK NAME=a.pml <B>x", "<A  B=1 >", "<A B=1  >",
    };
    for (const char* input : inputs) EXPECT_EQ(compare_bytes(input), "") << "input: " << input;
    std::string nul_input("a\0b<B\0 X=1>c", 12);
    EXPECT_EQ(compare_bytes(nul_input), "");
}

// A loose file's end arrives as one more byte 0xFF, for the scanner as for the parser.
TEST(LintScan, LooseFilesAsTheParser) {
    TempDir dir;
    dir.cd();
    for (const char* input : {"a b", "a <B", "<PRE>\nx\n", "x "}) {
        write_file(dir.file("loose.pml"), input);
        EXPECT_EQ(compare("loose.pml"), "") << input;
    }
}

TEST(LintScan, CutsTheCorporaAsTheParser) {
    fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    int files = 0;
    for (const char* corpus : {"fuzz/corpus/parse", "fuzz/corpus/article", "fuzz/corpus/search", "fuzz/corpus/export",
                               "fuzz/corpus/skin"}) {
        if (!fs::is_directory(root / corpus)) continue;
        for (const auto& entry : fs::directory_iterator(root / corpus)) {
            EXPECT_EQ(compare_bytes(read_file(entry.path().string())), "") << entry.path();
            files++;
        }
    }
    for (const auto& entry : fs::directory_iterator(fs::path(__FILE__).parent_path() / "old_sample")) {
        EXPECT_EQ(compare_bytes(read_file(entry.path().string())), "") << entry.path();
        files++;
    }
    EXPECT_GT(files, 20);
}

TEST(LintScan, LinesAndColumnsCountBytes) {
    LintSource source;
    source.bytes = "ab\n\tc\r\nd";
    lint_scan(&source);
    struct {
        size_t offset;
        int line, column;
    } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 2, 1}, {4, 2, 2}, {6, 2, 4}, {7, 3, 1}};
    for (const auto& c : cases) {
        int line = 0, column = 0;
        lint_line_column(source, c.offset, &line, &column);
        EXPECT_EQ(line, c.line) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
    }
}

TEST(LintScan, PlacesEachByteOfAToken) {
    LintSource source;
    source.bytes = "x\n <LINK\tNAME=a>\twor&amp;d";
    lint_scan(&source);
    ASSERT_EQ(source.tokens.size(), 3u);
    EXPECT_EQ(source.tokens[1].start, 3u);
    EXPECT_EQ(source.tokens[1].text, "LINK  NAME=a");  // the tab after 6 bytes of the line is 2 blanks
    EXPECT_EQ(source.tokens[1].at[4], 8u);
    EXPECT_EQ(source.tokens[1].at[5], 8u);
    EXPECT_EQ(source.tokens[1].at[6], 9u);
    EXPECT_EQ(source.tokens[2].start, 17u);
    EXPECT_EQ(source.tokens[2].text, "wor&amp;d");
}

}  // namespace
