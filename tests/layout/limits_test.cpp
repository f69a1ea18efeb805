// The layout's tables grow with the article: lines, link areas and pages past their
// starting sizes are all kept, a line of more elements than a line holds ends early,
// and when memory runs out a table stops growing without being written past.
#include "layout_fixture.h"

#include "base/memory.h"
#include "support/bmp_file.h"

namespace {

class LimitsTest : public LayoutTest {
protected:
    void TearDown() override {
        mem_fail_after(-1);
        LayoutTest::TearDown();
    }
    static std::string lines(int count) {
        std::string pml;
        for (int i = 0; i < count; i++) pml += "x<B>";
        return pml;
    }
    // One link area a line, each to its own target l<i>.pml.
    static std::string link_lines(int count) {
        std::string pml;
        for (int i = 0; i < count; i++) pml += "<LINK NAME=l" + std::to_string(i) + ".pml>x</LINK><B>";
        return pml;
    }
};

TEST_F(LimitsTest, LinksPastTheStartingSizeAreKept) {
    int result = 0;
    Document* doc = lay(link_lines(2000), 300, &result, 400);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(doc->link_count, 2000u);
    EXPECT_GE(doc->link_capacity, 2000u);
    EXPECT_STREQ(doc->links[1023].target, "l1023.pml");
    EXPECT_STREQ(doc->links[1999].target, "l1999.pml");
    EXPECT_EQ(doc->links[1999].top, 1999 * 10);
    EXPECT_EQ(doc->line_total, 2000u);
    EXPECT_EQ(link_last(doc), 1999);
    EXPECT_EQ(link_first_in_window(doc, 1500 * 10), 1500);
}

TEST_F(LimitsTest, LinesPastTheStartingSizeAreKeptInBothLayouts) {
    // Lines of 10 pixels, 10 to a page of 100: 10,000 lines make 1,000 pages.
    std::string pml = lines(10000);
    int result = 0;
    Document* doc = lay(pml, 300, &result, 100);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(doc->line_total, 10000u);
    EXPECT_EQ(doc->lines[9999]->y, 99990);
    EXPECT_EQ(doc->content_height, 100000);
    EXPECT_EQ(doc->paged_allowed, 1);
    release(doc);

    display->viewport_width = 600;
    display->viewport_height = 100;
    doc = parse(pml);
    EXPECT_EQ(doc_prepare(doc, LAYOUT_COLUMNS_CHOSEN), 1);
    EXPECT_EQ(doc->paged, 1);
    ASSERT_EQ(doc->page_count, 1000u);
    EXPECT_EQ(doc->page_top[999], 99900);
    EXPECT_EQ(doc->page_bottom[999], 100000);
    EXPECT_EQ(doc->page_first[999], doc->lines[9990]);
    EXPECT_EQ(doc->page_first[1000], nullptr);
}

TEST_F(LimitsTest, PagesPastTheStartingSizeAreKept) {
    // Lines of 10 pixels on pages of 10: one line a page.
    Document* doc = format(lines(300), 600, 10);
    ASSERT_EQ(doc_layout(doc, 300), 1);
    ASSERT_EQ(doc_paginate(doc), 1);
    ASSERT_EQ(doc->page_count, 300u);
    EXPECT_EQ(doc->page_first[300], nullptr);
    EXPECT_EQ(doc->page_top[255], 2550);
    EXPECT_EQ(doc->page_top[299], 2990);
    EXPECT_EQ(doc->page_bottom[299], 3000);
}

TEST_F(LimitsTest, LineOfMoreElementsThanALineHoldsEndsEarly) {
    // 601 elements of no width (pictures without a file and without a gap).
    std::string pml = "a ";
    for (int i = 0; i < 600; i++) pml += "<IMG S=0>";
    int result = 0;
    Document* doc = lay(pml + "b", 300, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(doc->paged_allowed, 1);
    ASSERT_EQ(doc->line_total, 2u);
    EXPECT_EQ(doc->lines[0], find(doc, "a"));
    EXPECT_EQ(doc->lines[1], find(doc, "IMG", DOC_PENDING_MAX - 1));
    // The second line: 90 pictures of no size, then b.
    EXPECT_EQ(find(doc, "IMG", 599)->y, 20);
    EXPECT_EQ(find(doc, "b")->y, 10);
    EXPECT_EQ(find(doc, "b")->x, 0);
}

// Lines of the tallest picture a surface holds: the 65,537th would end below the
// deepest y a column may reach, so the layout stops there with what stood.
TEST_F(LimitsTest, ColumnTooLongForItsPositionsStops) {
    write_file(dir.file("post.bmp"), make_bmp_filled(1, 16384, 0xFF0000));
    std::string pml;
    for (int i = 0; i < 65540; i++) pml += "<IMG NAME=post.bmp S=0><B>";
    int result = 1;
    Document* doc = lay(pml, 300, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(doc->line_total, 65536u);
    EXPECT_EQ(doc->content_height, 1 << 30);
    EXPECT_EQ(doc->paged_allowed, 0);
}

// Pages of half a view each, side by side: with a view 2^30 pixels wide the second
// page would start past 32 bits, so no pages are made and one column stands.
TEST_F(LimitsTest, StripOfPagesTooLongForItsPositions) {
    Document* doc = format(lines(3), 1 << 30, 10);
    ASSERT_EQ(doc_layout(doc, 300), 1);
    EXPECT_EQ(doc_paginate(doc), 0);
    EXPECT_EQ(doc->page_count, 0u);
    EXPECT_EQ(doc->paged, 0);
    release(doc);
    doc = format(lines(1), 1 << 30, 10);
    ASSERT_EQ(doc_layout(doc, 300), 1);
    EXPECT_EQ(doc_paginate(doc), 1) << "a single page fits";
    EXPECT_EQ(doc->page_count, 1u);
}

// Memory running out while a table would grow: the table keeps what it holds and
// the layout, or the pagination, gives up the way the callers can fall back from.
TEST_F(LimitsTest, TablesThatCannotGrow) {
    struct Case {
        const char* what;
        std::string pml;
        int view_height;
        int paginate;
        uint32_t Document::*count;
        uint32_t kept;
    } cases[] = {
        {"line table", lines(DOC_LINE_START + 10), 400, 0, &Document::line_total, DOC_LINE_START},
        {"link table", "x<B>" + link_lines(DOC_LINK_START + 10), 400, 0, &Document::link_count, DOC_LINK_START},
        {"page tables", lines(DOC_PAGE_START + 10), 10, 1, &Document::page_count, 0},
    };
    for (const Case& c : cases) {
        // Each article has plain text, so the white face the walk starts with exists
        // before memory runs out (making a face then would end the program).
        Document* doc = format(c.pml, 600, c.view_height);
        mem_fail_after(0);
        int laid = doc_layout(doc, 300);
        int paged = c.paginate && laid ? doc_paginate(doc) : 0;
        mem_fail_after(-1);
        EXPECT_EQ(laid, c.paginate) << c.what;
        EXPECT_EQ(paged, 0) << c.what;
        EXPECT_EQ(doc->paged, 0) << c.what;
        EXPECT_EQ(doc->paged_allowed, c.paginate) << c.what;
        EXPECT_EQ(doc->*c.count, c.kept) << c.what;
        release(doc);
    }
}

TEST_F(LimitsTest, DocumentWhosePagesCannotBeMadeIsShownInOneColumn) {
    display->viewport_width = 600;
    display->viewport_height = 10;
    // Formatted first: its fonts exist, so the second formatting makes none.
    Document* doc = format(lines(DOC_PAGE_START + 10), 600, 10);
    mem_fail_after(0);
    EXPECT_EQ(doc_prepare(doc, LAYOUT_TWO_COLUMNS), 1);
    mem_fail_after(-1);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->page_count, 0u);
    EXPECT_EQ(doc->line_total, (uint32_t)DOC_PAGE_START + 10);
}

TEST_F(LimitsTest, HugeValuesStayInBounds) {
    int result = 0;
    Document* doc = lay("<PAGE START=-2147483648 END=99999999999 Y=2147483647>a <DOTS>b</DOTS>"
                        "<IMG NAME=b.bmp ALIGN=left S=99999999><PAGE Y=-99999999999>c",
                        300, &result);
    (void)result;
    for (Element* e : elements(doc)) {
        EXPECT_LT(e->x, 1 << 20);
        EXPECT_GT(e->x, -(1 << 20));
    }
}

}  // namespace
