// The linter's places, from the spans the parser records: lines and columns count
// bytes, each byte of an element's text and each attribute (found by the parser's own
// split) stands where it was read, tags are told closed or broken as they were read.
#include <gtest/gtest.h>

#include "lint/lint_internal.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

namespace {

// An archive holding `bytes` as t.pml, open while the record lives.
struct OpenFile {
    TempDir dir;
    LintFile* file = nullptr;
    explicit OpenFile(const std::string& bytes) {
        if (make_archive(dir.file("t.res"), {{"t.pml", bytes}}) && vdisk_open(dir.file("t.res").c_str()))
            file = lint_file_open("t.pml");
    }
    OpenFile(const OpenFile&) = delete;
    ~OpenFile() {
        lint_file_close(file);
        vdisk_close();
    }
};

TEST(LintPlaces, LinesAndColumnsCountBytes) {
    OpenFile open("ab\n\tc\r\nd");
    ASSERT_NE(open.file, nullptr);
    struct {
        size_t offset;
        int line, column;
    } cases[] = {{0, 1, 1}, {1, 1, 2}, {2, 1, 3}, {3, 2, 1}, {4, 2, 2}, {6, 2, 4}, {7, 3, 1}};
    for (const auto& c : cases) {
        int line = 0, column = 0;
        lint_line_column(open.file->source, c.offset, &line, &column);
        EXPECT_EQ(line, c.line) << c.offset;
        EXPECT_EQ(column, c.column) << c.offset;
    }
}

TEST(LintPlaces, PlacesEachByteOfAnElement) {
    OpenFile open("x\n <LINK\tNAME=a>\twor&amp;d");
    ASSERT_NE(open.file, nullptr);
    ASSERT_EQ(open.file->elements.size(), 3u);
    EXPECT_EQ(open.file->source.parsed.spans[1].start, 3u);
    EXPECT_EQ(lint_read_text(*open.file, 1), "LINK  NAME=a");  // the tab after 6 bytes of the line is 2 blanks
    EXPECT_EQ(lint_byte_place(*open.file, 1, 4), 8u);
    EXPECT_EQ(lint_byte_place(*open.file, 1, 5), 8u);
    EXPECT_EQ(lint_byte_place(*open.file, 1, 6), 9u);
    EXPECT_EQ(lint_byte_place(*open.file, 1, 12), std::string::npos);
    EXPECT_EQ(open.file->source.parsed.spans[2].start, 17u);
    EXPECT_EQ(lint_read_text(*open.file, 2), "wor&amp;d");
}

// Where each attribute's name and value begin: the parser's split, placed in the file.
TEST(LintPlaces, AttributesWhereTheParserSplitThem) {
    struct Case {
        std::string input;
        std::vector<std::pair<size_t, size_t>> places;  // name and value offsets (npos: none)
    } cases[] = {
        {"<A B=1 C=2>", {{3, 5}, {7, 9}}},
        {"<A  B=1>", {{3, 6}}},                          // the second blank starts the name ' B'
        {"<A X Y=1>", {{3, 7}}},                         // 'X Y' is one name
        {"<A X=\"1 2\" Y=3>", {{3, 6}, {11, 13}}},       // the value begins after its quote
        {"<A\tB=1\tC=\"2\">", {{2, 5}, {6, 10}}},        // a tab's blanks begin the next name, on the tab
        {"</A B=1>", {{4, 6}}},
        {"<A B>", {{3, std::string::npos}}},
        {"<!-- A B=1 -->", {}},
    };
    for (const Case& c : cases) {
        OpenFile open(c.input);
        ASSERT_NE(open.file, nullptr) << c.input;
        const Element* tag = open.file->elements.at(0);
        std::vector<std::pair<size_t, size_t>> found;
        for (const Attribute* a = tag->attributes; a; a = a->next) {
            size_t name = lint_attribute_byte(*open.file, 0, a, 0);
            size_t value = lint_attribute_byte(*open.file, 0, a, 1);
            found.push_back({lint_byte_place(*open.file, 0, name),
                             value == std::string::npos ? value : lint_byte_place(*open.file, 0, value)});
        }
        EXPECT_EQ(found, c.places) << c.input;
    }
}

TEST(LintPlaces, TagsClosedOrBrokenAsRead) {
    struct Case {
        std::string input;
        size_t element;
        int closed, broken;
    } cases[] = {
        {"<B>", 0, 1, 0},
        {"a <B", 1, 0, 0},
        {"<LINK NAME=a <B>x", 0, 1, 1},
        {"<A X=\"1>b", 0, 1, 2},
        {"<A X=\"<\">", 0, 1, 0},
        {"x <IMG NAME=a\xFF.bmp>", 1, 0, 0},
    };
    for (const Case& c : cases) {
        OpenFile open(c.input);
        ASSERT_NE(open.file, nullptr) << c.input;
        EXPECT_EQ(lint_closed(*open.file, c.element), c.closed) << c.input;
        EXPECT_EQ(lint_tag_broken(*open.file, c.element), c.broken) << c.input;
    }
}

}  // namespace
