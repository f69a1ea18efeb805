// The layout's fixed tables are never written past: links, lines, pending elements
// and pages beyond them.
#include "layout_fixture.h"

namespace {

class LimitsTest : public LayoutTest {};

TEST_F(LimitsTest, LinksBeyondTheTableAreDropped) {
    std::string pml;
    for (int i = 0; i < 2000; i++) pml += "<LINK NAME=l" + std::to_string(i) + ".pml>x</LINK><B>";
    int result = 0;
    Document* doc = lay(pml, 300, &result, 400);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(doc->link_count, (uint32_t)DOC_LINK_MAX);
    EXPECT_STREQ(doc->links[DOC_LINK_MAX - 1].target, "l1023.pml");
    EXPECT_EQ(doc->line_total, 2000u);
    EXPECT_EQ(link_last(doc), DOC_LINK_MAX - 1);
}

TEST_F(LimitsTest, LinesBeyondTheTableStopTheLayout) {
    std::string pml;
    for (int i = 0; i < 10000; i++) pml += "x<B>";
    int result = 1;
    Document* doc = lay(pml, 300, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(doc->line_total, (uint32_t)DOC_LINE_CAPACITY);
    EXPECT_EQ(doc->paged_allowed, 0);
    // The callers' fallback stops the same way and keeps the lines that stood.
    release(doc);
    display->viewport_width = 300;
    display->viewport_height = 400;
    doc = parse(pml);
    EXPECT_EQ(doc_prepare(doc, LAYOUT_COLUMNS_CHOSEN), 0);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->line_total, (uint32_t)DOC_LINE_CAPACITY);
}

TEST_F(LimitsTest, LineOfMoreElementsThanPendingHoldsStopsTheLayout) {
    std::string pml = "a ";
    for (int i = 0; i < 600; i++) pml += "<IMG S=0>";
    int result = 1;
    Document* doc = lay(pml, 300, &result);
    EXPECT_EQ(result, 0);
    EXPECT_LE(doc->pending_count, (uint32_t)DOC_PENDING_MAX);
    EXPECT_EQ(doc->paged_allowed, 0);
}

TEST_F(LimitsTest, PagesBeyondTheTableAreDropped) {
    std::string pml;
    for (int i = 0; i < 300; i++) pml += "x<B>";
    Document* doc = format(pml, 600, 10);
    ASSERT_EQ(doc_layout(doc, 300), 1);
    ASSERT_EQ(doc_paginate(doc), 1);
    EXPECT_EQ(doc->page_count, (uint32_t)DOC_PAGE_MAX - 1);
    EXPECT_EQ(doc->page_first[DOC_PAGE_MAX - 1], nullptr);
    EXPECT_EQ(doc->page_top[DOC_PAGE_MAX - 2], 2540);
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
