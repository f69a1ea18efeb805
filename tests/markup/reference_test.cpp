// The tokenizer's fast paths (runs of plain bytes taken whole, sixteen at a time)
// give exactly what the plain byte-by-byte reading of the markup gives: a reference
// model of it, kept here, against doc_parse on thousands of random documents.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "markup/doc_pool.h"
#include "markup/pml_internal.h"
#include "parse_helpers.h"
#include "base/memory.h"

namespace {

// The character source, delimiter test and tokenizer as the markup defines them,
// one byte at a time, over the bytes a file delivers (a loose file ends in 0xFF).
struct Reference {
    std::string input;
    size_t at = 0;
    int in_tag = 0, tag_pending = 0, in_pre = 0, token_start = 1;
    int space_seen = 0, line_seen = 0;
    unsigned column = 0;
    int tab_owed = 0;
    std::string token;
    std::vector<Parsed> out;
    long last_text = -1;

    int more() const { return tab_owed > 0 || at < input.size(); }
    unsigned char next() {
        if (tab_owed > 0) {
            tab_owed--;
            column++;
            return ' ';
        }
        unsigned char c = (unsigned char)input[at++], delivered = c;
        if (c == '\t') {
            delivered = ' ';
            tab_owed = 8 - 1 - column % 8;
        } else if ((c == '\r' || c == '\n') && !in_pre) {
            delivered = ' ';
        }
        column++;
        if (c == '\n') column = 0;
        return delivered;
    }
    int delimiter(unsigned char c) {
        space_seen = line_seen = 0;
        if (c == ' ' && !in_pre && !in_tag) return space_seen = 1;
        if (c == '>' && tag_pending) return tag_pending = 0, 1;
        if (c == 0xFF) return 1;
        if (c == '<' && !in_tag) return tag_pending = 1;
        if ((c == '\r' || c == '\n') && !in_tag) return space_seen = line_seen = 1;
        return 0;
    }
    void complete(size_t length, int line_end, int space_after) {
        std::string text = token.substr(0, length);
        Parsed p;
        p.line_end = line_end;
        p.space_after = space_after;
        if (!in_tag) {
            p.kind = ELEMENT_TEXT;
            p.form = in_pre ? FORM_PRE_LINE : FORM_WORD;
            p.text = text;
            last_text = (long)out.size();
        } else {
            int closing = !text.empty() && text[0] == '/';
            if (closing) text.erase(0, 1);
            p.kind = ELEMENT_TAG;
            p.form = closing ? FORM_CLOSE_TAG : FORM_OPEN_TAG;
            p.text = text;
            if (text == "pre" || text == "PRE") in_pre = !closing;
        }
        out.push_back(p);
    }
    int skip(unsigned char* c) {
        for (;;) {
            int pending = tag_pending;
            int d = delimiter(*c);
            if (pending && !tag_pending) in_tag = 0;
            if (!d) return 0;
            if (!in_tag && token_start && space_seen) {
                if (last_text >= 0) out[(size_t)last_text].space_after = 1;
                token_start = 0;
            }
            if (!more()) return 1;
            *c = next();
            token[0] = (char)*c;
        }
    }
    void run() {
        while (more()) {
            unsigned char c = next();
            token.push_back((char)c);
            int d;
            if (token.size() == 1 && c != 0xFF && !in_pre) d = skip(&c);
            else d = delimiter(c);
            token_start = 0;
            if (d) {
                complete(token.size() - 1, line_seen, space_seen);
                in_tag = c == '<';
                token.clear();
                token_start = 1;
            }
            if (tag_pending) in_tag = 1;
        }
        if (!token.empty()) complete(token.size(), 0, 0);
    }
};

// The finishing steps on the reference's tokens: attributes, case and quotes for a
// tag (through the parser's own splitting, which the fast paths do not touch), the
// trim of a word up to its first NUL and the entities for a text run.
std::vector<Parsed> finish(std::vector<Parsed> tokens) {
    Document* scratch = doc_create("scratch");
    for (Parsed& p : tokens) {
        std::string visible = p.text.c_str();
        if (p.kind == ELEMENT_TEXT) {
            if (p.form == FORM_WORD) {
                size_t first = visible.find_first_not_of(" \t\r\n");
                size_t last = visible.find_last_not_of(" \t\r\n");
                visible = first == std::string::npos ? "" : visible.substr(first, last - first + 1);
            }
            pml_decode_entities(visible.data());
            p.text = visible.c_str();
            continue;
        }
        Element* e = doc_append_element(scratch);
        e->text = static_cast<char*>(mem_alloc(p.text.size() + 1));
        std::memcpy(e->text, p.text.data(), p.text.size());
        e->kind = ELEMENT_TAG;
        pml_split_attributes(scratch, e);
        pml_fold_tag(e);
        p.text = e->text;
        for (const Attribute* a = e->attributes; a; a = a->next)
            p.attributes.push_back({a->name, a->value ? std::optional<std::string>(a->value) : std::nullopt});
    }
    doc_free(scratch);
    return tokens;
}

std::vector<Parsed> reference_parse(const std::string& bytes, Source source) {
    Reference r;
    r.input = source == Source::loose ? bytes + '\xFF' : bytes;
    r.run();
    return finish(r.out);
}

// Documents with long words, long tags and long preformatted lines (so runs cross
// sixteen-byte steps), tabs at every column, both line ends, control bytes, 0xFF,
// NUL, quotes, entities and every spelling of PRE.
std::string random_document(std::mt19937& random) {
    static const char* pieces[] = {"<PRE>", "</PRE>", "<pre>", "</pre>", "<Pre>", "<", ">", "</", "\"", "=", " ",
                                   "  ", "\t", "\r\n", "\n", "\r", "&lt;", "&amp;lt;", "&l;", ";", "&", "\xFF",
                                   std::string("\0", 1).c_str(), "\x01", "\x0B", "\x1F", "<!-- x -->",
                                   "<FONT NAME=\"a b.bmp\"  COLOR=#fff>", "<IMG NAME=x ALIGN>", "\xB9\xE6"};
    std::uniform_int_distribution<int> kind(0, 9), piece(0, (int)(sizeof pieces / sizeof *pieces) - 1);
    std::uniform_int_distribution<int> length(1, 40), letter('a', 'z');
    std::string out;
    int count = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < count; i++) {
        if (kind(random) < 4) {
            int n = length(random);
            for (int k = 0; k < n; k++) out += (char)letter(random);
        } else {
            int p = piece(random);
            if (p == 22) out += '\0';
            else out += pieces[p];
        }
    }
    return out;
}

TEST(ReferenceModel, FastPathsReadAsTheByteByByteReading) {
    std::mt19937 random(1250);
    for (int i = 0; i < 1500; i++) {
        std::string input = random_document(random);
        for (Source source : {Source::archive, Source::loose}) {
            ASSERT_EQ(parse_bytes(input, source), reference_parse(input, source))
                << (source == Source::loose ? "loose " : "archive ") << testing::PrintToString(input);
        }
    }
}

// The fuzz corpora and the old sample hold what random pieces rarely make: runs of
// blanks, 0xFF and tabs between tokens, tags that swallow the next, long lines.
TEST(ReferenceModel, TheCorporaReadAsTheByteByByteReading) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(__FILE__).parent_path().parent_path().parent_path();
    int files = 0;
    for (const char* corpus : {"fuzz/corpus/parse", "fuzz/corpus/article", "tests/lint/old_sample", "magazine/articles"}) {
        if (!fs::is_directory(root / corpus)) continue;
        for (const auto& entry : fs::directory_iterator(root / corpus)) {
            std::string input = read_file(entry.path().string());
            for (Source source : {Source::archive, Source::loose})
                ASSERT_EQ(parse_bytes(input, source), reference_parse(input, source)) << entry.path();
            files++;
        }
    }
    EXPECT_GT(files, 20);
}

}  // namespace
