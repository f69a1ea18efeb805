// The spans a parse records on request: every element placed on the bytes it was read
// from (for tricky inputs, loose files, the fuzzing corpora and the old sample
// articles), the text read again from a span as the parser read it, the tag left open
// at the end, and a parse with spans that makes the same elements as one without.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/memory.h"
#include "markup/spans.h"
#include "parse_helpers.h"

namespace {

namespace fs = std::filesystem;

struct SpanParse {
    Document* doc = nullptr;
    DocSource source = {};
    int ok = 0;
    SpanParse() = default;
    SpanParse(const SpanParse&) = delete;
    ~SpanParse() {
        doc_free(doc);
        doc_source_free(&source);
    }
};

// Parses "doc.pml" of the open archive (or the working directory) with spans.
void parse_with_spans(SpanParse* parse) {
    parse->doc = doc_create("doc.pml");
    parse->ok = doc_parse_with_spans(parse->doc, vfile_open("doc.pml"), &parse->source);
}

std::string upper(std::string s) {
    for (char& c : s) c = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
    return s;
}

std::string read_back(const DocSource& source, const DocSpan& span, std::vector<size_t>* places = nullptr) {
    std::string text(doc_span_read(&source, &span, nullptr, nullptr, 0), '\0');
    std::vector<size_t> at(text.size());
    doc_span_read(&source, &span, text.data(), at.data(), text.size());
    if (places) *places = at;
    return text;
}

// The first blank outside double quotes, as the parser cuts a tag's name, or npos.
size_t name_end(const std::string& text) {
    int quoted = 0;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '"') quoted = !quoted;
        else if (text[i] == ' ' && !quoted) return i;
    }
    return std::string::npos;
}

// The element the parser makes of a text read back from its span, compared with the
// one it made: a word trimmed, a tag's name and attributes at their places.
std::string compare_element(const DocSource& source, const DocSpan& span, const Element* e) {
    std::vector<size_t> places;
    std::string text = read_back(source, span, &places);
    std::string kept = text.substr(0, text.find('\0'));
    if (e->kind == ELEMENT_TEXT) {
        if (span.start != span.text) return "a text run that does not start at its text";
        if (!text.empty() && places[0] != span.text) return "a text whose first byte is not placed on its span";
        if (e->form == FORM_WORD && kept.find(' ') != std::string::npos) return "a word holding a blank";
        if (kept.find('&') == std::string::npos && kept != e->text) return "text '" + kept + "' for '" + e->text + "'";
        return "";
    }
    if (source.bytes[span.start] != '<') return "a tag not placed on its '<'";
    int closing = !kept.empty() && kept[0] == '/';
    if (closing != (e->form == FORM_CLOSE_TAG)) return "form";
    std::string name = kept.substr(closing);
    if (name.empty() || name[0] != '!') {
        size_t cut = name_end(name);
        if (cut != std::string::npos && cut > 0) name = name.substr(0, cut);
    }
    if (upper(name) != e->text) return "tag name '" + upper(name) + "' for '" + e->text + "'";
    for (const Attribute* a = e->attributes; a; a = a->next) {
        size_t at = (size_t)(a->name - e->text) + closing;
        if (at > text.size() || upper(text.substr(at, std::strlen(a->name))) != a->name) return "attribute name place";
        if (!a->value) continue;
        at = (size_t)(a->value - e->text) + closing;
        if (at > text.size() || text.substr(at, std::strlen(a->value)) != a->value) return "attribute value place";
    }
    return "";
}

// "" when every element has a span that places it on its bytes, else what differs.
std::string check_spans(const SpanParse& parse) {
    if (!parse.ok) return "the parse failed";
    const DocSource& source = parse.source;
    size_t i = 0, previous_end = 0;
    for (const Element* e = parse.doc->first; e; e = e->next, i++) {
        if (i >= source.count) return "fewer spans than elements";
        const DocSpan& span = source.spans[i];
        std::string at = "element " + std::to_string(i) + " ('" + std::string(e->text).substr(0, 20) + "'): ";
        if (span.start > span.text || span.text > span.end || span.end > source.size || span.text < previous_end)
            return at + "offsets out of order";
        std::string why = compare_element(source, span, e);
        if (!why.empty()) return at + why;
        previous_end = span.end;
    }
    return i == source.count ? "" : "more spans than elements";
}

std::string spans_of_bytes(const std::string& bytes) {
    TempDir dir;
    if (!make_archive(dir.file("t.res"), {{"doc.pml", bytes}}) || !vdisk_open(dir.file("t.res").c_str())) return "no archive";
    SpanParse parse;
    parse_with_spans(&parse);
    std::string why = check_spans(parse);
    vdisk_close();
    return why;
}

const char* const k_tricky[] = {
    "", " ", "a", "a b  c\n d", "<B>", "a<B>b", "a <B> b", "<>x<>", "<<B>x", "a<", "a <B", "</>", "< B>",
    "<PRE>\n  a  b\r\n\r\nc</PRE>", "<pre>\tx\ty\n</pre>z", "<Pre>\na b\n</Pre>", "<PRE WIDTH=1>\n a\n</PRE>",
    "<PRE>a<B>b\n<C>\n</PRE>", "<PRE><LINK\nNAME=a>x</LINK></PRE>", "<font name=\"a b.bmp\"  color=x>y",
    "<IMG NAME=x.bmp ALIGN>", "<A X Y=1>", "<A X=\"1 2\" Y=\"a>b\">c", "<!-- a > b -->c", "<!x y=1>",
    "&lt;b&gt; &amp;amp; a;b&amp;c &l; Q&A;", "\xFF" "a\xFF<B\xFF>c", "\t\ta\t<B>\tb", "x\r\ny\rz\n",
    "<B>\n\n\n<C>", "a>b c>d", "<LINK NAME=a.pml <B>x", "<A  B=1 >", "<A B=1  >", "<\tIMG\tNAME=a>",
    "a <> < B X=1>", "x <IMG NAME=gone\xFF.bmp>", "<PRE>\t<A\tB=1>\tx\t</PRE>", "<PRE><\xFF>",
};

TEST(Spans, PlaceTrickyInputs) {
    for (const char* input : k_tricky) EXPECT_EQ(spans_of_bytes(input), "") << "input: " << input;
    EXPECT_EQ(spans_of_bytes(std::string("a\0b<B\0 X=1>c", 12)), "");
}

// A loose file's end arrives as one more byte 0xFF, which the spans count too.
TEST(Spans, PlaceLooseFiles) {
    TempDir dir;
    dir.cd();
    for (const char* input : {"a b", "a <B", "<PRE>\nx\n", "x "}) {
        write_file(dir.file("doc.pml"), input);
        SpanParse parse;
        parse_with_spans(&parse);
        EXPECT_EQ(check_spans(parse), "") << input;
        EXPECT_EQ(parse.source.size, std::strlen(input) + 1) << input;
        EXPECT_EQ(parse.source.bytes[parse.source.size - 1], 0xFF) << input;
    }
}

TEST(Spans, PlaceTheCorporaAndTheOldSample) {
    fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    int files = 0;
    for (const char* corpus : {"fuzz/corpus/parse", "fuzz/corpus/article", "fuzz/corpus/search", "fuzz/corpus/export",
                               "fuzz/corpus/skin", "fuzz/corpus/lint_agrees", "tests/lint/old_sample"}) {
        if (!fs::is_directory(root / corpus)) continue;
        for (const auto& entry : fs::directory_iterator(root / corpus)) {
            EXPECT_EQ(spans_of_bytes(read_file(entry.path().string())), "") << entry.path();
            files++;
        }
    }
    EXPECT_GT(files, 20);
}

struct Placed {
    size_t element;
    size_t start, text, end;
    const char* read;  // the text as the parser read it
};

// Where a finding about each element points, and the text read back from its span.
TEST(Spans, StartAtATagsOpeningAndATextsFirstByte) {
    struct Case {
        std::string input;
        Placed expected;
    } cases[] = {
        {"x\n <LINK\tNAME=a>\twor&amp;d", {1, 3, 4, 15, "LINK  NAME=a"}},
        {"x\n <LINK\tNAME=a>\twor&amp;d", {2, 17, 17, 26, "wor&amp;d"}},
        {"a < B>", {1, 2, 4, 5, "B"}},
        {"a <> < B X=1>", {1, 5, 7, 12, "B X=1"}},
        // A byte 0xFF ends a tag's text but not the tag: what follows still points at its '<'.
        {"x <IMG NAME=gone\xFF.bmp>", {2, 2, 17, 21, ".bmp"}},
        {"</B>", {0, 0, 1, 3, "/B"}},
        {"<PRE>\r\n\tx\r\n", {3, 7, 7, 9, "        x"}},
        {"<PRE>\r\n", {1, 5, 5, 5, ""}},
        {"<PRE><A\nB=1>", {2, 5, 6, 11, "A\nB=1"}},
        {"<A\nB=1>", {0, 0, 1, 6, "A B=1"}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("t.res"), {{"doc.pml", c.input}}));
        ASSERT_TRUE(vdisk_open(dir.file("t.res").c_str()));
        SpanParse parse;
        parse_with_spans(&parse);
        ASSERT_GT(parse.source.count, c.expected.element) << c.input;
        const DocSpan& span = parse.source.spans[c.expected.element];
        EXPECT_EQ(span.start, c.expected.start) << c.input;
        EXPECT_EQ(span.text, c.expected.text) << c.input;
        EXPECT_EQ(span.end, c.expected.end) << c.input;
        EXPECT_EQ(read_back(parse.source, span), c.expected.read) << c.input;
        vdisk_close();
    }
}

// Each blank a tab gives stands on the tab; the tab's width follows the column the
// parse had, counted from the line's start.
TEST(Spans, PlaceEachByteOfAText) {
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("t.res"), {{"doc.pml", "x\n <LINK\tNAME=a>\twor&amp;d"}}));
    ASSERT_TRUE(vdisk_open(dir.file("t.res").c_str()));
    SpanParse parse;
    parse_with_spans(&parse);
    ASSERT_EQ(parse.source.count, 3u);
    std::vector<size_t> places;
    EXPECT_EQ(read_back(parse.source, parse.source.spans[1], &places), "LINK  NAME=a");  // the tab after 6 bytes is 2 blanks
    std::vector<size_t> expected = {4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(places, expected);
    vdisk_close();
}

TEST(Spans, TellWhichTagsTheirBracketClosed) {
    struct Case {
        std::string input;
        size_t element;
        int closed;
    } cases[] = {
        {"<B>", 0, 1}, {"a <B", 1, 0}, {"x <IMG NAME=a\xFF.bmp>", 1, 0}, {"x <IMG NAME=a\xFF.bmp>", 2, 1},
        {"<PRE><\xFF>", 2, 0}, {"<PRE><\xFF>", 3, 1}, {"a>b", 0, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("t.res"), {{"doc.pml", c.input}}));
        ASSERT_TRUE(vdisk_open(dir.file("t.res").c_str()));
        SpanParse parse;
        parse_with_spans(&parse);
        ASSERT_GT(parse.source.count, c.element) << c.input;
        int tag = 0, i = 0;
        for (const Element* e = parse.doc->first; e; e = e->next, i++)
            if ((size_t)i == c.element) tag = e->kind == ELEMENT_TAG;
        EXPECT_EQ(doc_span_closed(&parse.source, &parse.source.spans[c.element], tag), c.closed) << c.input;
        vdisk_close();
    }
}

TEST(Spans, TellATagLeftOpenAtTheEnd) {
    struct Case {
        const char* input;
        int open;
        size_t at;
    } cases[] = {
        {"a <B", 1, 2}, {"a <", 1, 2}, {"a <B>", 0, 0}, {"x <IMG NAME=a\xFF.bmp", 1, 2}, {"a <B\xFF", 1, 2}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("t.res"), {{"doc.pml", c.input}}));
        ASSERT_TRUE(vdisk_open(dir.file("t.res").c_str()));
        SpanParse parse;
        parse_with_spans(&parse);
        EXPECT_EQ(parse.source.open_tag, c.open) << c.input;
        if (c.open) {
            EXPECT_EQ(parse.source.open_at, c.at) << c.input;
        }
        vdisk_close();
    }
}

// Recording the spans changes nothing the parse makes.
TEST(Spans, SameElementsAsAParseWithout) {
    for (const char* input : k_tricky) {
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("t.res"), {{"doc.pml", input}}));
        ASSERT_TRUE(vdisk_open(dir.file("t.res").c_str()));
        SpanParse parse;
        parse_with_spans(&parse);
        Document* plain = doc_load("doc.pml");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(elements_of(parse.doc), elements_of(plain)) << input;
        doc_free(plain);
        vdisk_close();
    }
}

// Memory running out for the table, the copy of the bytes or an element fails the
// parse softly: 0, and everything given back.
TEST(Spans, OutOfMemoryFailsSoftly) {
    TempDir dir;
    std::string input;
    for (int i = 0; i < 400; i++) input += "<B X=1>word ";
    ASSERT_TRUE(make_archive(dir.file("t.res"), {{"doc.pml", input}}));
    ASSERT_TRUE(vdisk_open(dir.file("t.res").c_str()));
    int64_t outstanding = mem_outstanding_bytes();
    int failures = 0;
    for (int n = 0; n < 64; n++) {
        Document* doc = doc_create("doc.pml");
        ASSERT_NE(doc, nullptr);
        VFile* file = vfile_open("doc.pml");
        DocSource source = {};
        mem_fail_after(n);
        int ok = doc_parse_with_spans(doc, file, &source);
        mem_fail_after(-1);
        failures += !ok;
        if (ok) {
            EXPECT_EQ(source.count, (size_t)800);
        }
        doc_free(doc);
        doc_source_free(&source);
        EXPECT_EQ(mem_outstanding_bytes(), outstanding) << n;
    }
    EXPECT_GT(failures, 2);
    vdisk_close();
}

}  // namespace
