// The line engine: alignment of finished lines, justified lines in 16.16, tall
// pictures, floats, link areas, pagination and the empty flush.
#include "layout_fixture.h"

namespace {

class LinesTest : public LayoutTest {
protected:
    // A document at width W with nothing laid out yet, and elements made by hand.
    Document* blank(int width) {
        Document* doc = parse("");
        doc_set_geometry(doc, 0, 0, 0, 0, width * 2, 400);
        doc_format(doc);
        EXPECT_EQ(doc_layout(doc, width), 1);
        return doc;
    }
    static Element* word(Document* doc, int width, int space_after, int height = 10) {
        Element* e = doc_append_element(doc);
        e->kind = ELEMENT_TEXT;
        e->width = width;
        e->height = height;
        e->space_after = space_after;
        return e;
    }
    static std::vector<int> xs(Document* doc, const std::vector<const char*>& words) {
        std::vector<int> result;
        for (const char* w : words) result.push_back(find(doc, w)->x);
        return result;
    }
};

TEST_F(LinesTest, RightCentredAndLeftLines) {
    struct Case {
        const char* pml;
        std::vector<int> x;
    } cases[] = {
        // Words of 10 pixels, blank 5, line 100 wide.
        {"aa bb cc", {0, 15, 30}},
        {"<R>aa bb cc</R>", {60, 75, 90}},        // ends exactly at line_right
        {"<C>aa bb cc </C>", {27, 42, 57}},       // (100 - 45) / 2: the last blank counts
        {"<C>aa bb cc</C>", {30, 45, 60}},        // no blank after the last word
        {"<R>aa</R> <L>bb</L>", {90, 0}},
    };
    for (const Case& c : cases) {
        Document* doc = lay(c.pml, 100);
        std::vector<const char*> words = {"aa", "bb", "cc"};
        words.resize(c.x.size());
        EXPECT_EQ(xs(doc, words), c.x) << c.pml;
        release(doc);
    }
}

TEST_F(LinesTest, JustifiedGapsInFixedPoint) {
    Document* doc = blank(60);
    doc->align = 3;
    Element* words[5];
    for (int i = 0; i < 5; i++) {
        words[i] = word(doc, 10, i < 4 ? 1 : 0);
        words[i]->font = nullptr;
        doc->pending[doc->pending_count++] = words[i];
    }
    ASSERT_EQ(line_flush(doc), 1);
    // Free 10 pixels over 4 gaps: 2.5 each, placed at the integer parts.
    int expected[5] = {0, 12, 25, 37, 50};
    for (int i = 0; i < 5; i++) EXPECT_EQ(words[i]->x, expected[i]) << i;
    EXPECT_EQ(words[4]->space_after, 1);  // the last word keeps its new blank
}

TEST_F(LinesTest, TallPictureSetsTheLineAndTextSitsOnItsBottom) {
    Document* doc = lay("<IMG NAME=a.bmp>aa bb", 300);
    Element* img = find(doc, "IMG");
    EXPECT_EQ(img->x, 1);  // half the gap
    EXPECT_EQ(img->y, 0);
    EXPECT_EQ(find(doc, "aa")->y, 30);
    EXPECT_EQ(find(doc, "aa")->x, 100 + 1);  // advance: width + half the gap
    EXPECT_EQ(img->line_height, 40);
    EXPECT_EQ(doc->lines[0], img);
    EXPECT_EQ(doc->content_height, 40);
}

TEST_F(LinesTest, LeftFloatNarrowsLinesThenCentresBesideThem) {
    Document* doc = lay("x<B>x<B>x<B>x<B>x<B><IMG NAME=a.bmp ALIGN=left S=4>"
                        "a<B>a<B>a<B>a<B>a<B>a<B><R>rr</R>", 300);
    Element* img = find(doc, "IMG");
    EXPECT_EQ(img->x, 2);
    // Met at pen_y 50; five lines of 10 beside it end below 90: moved down by
    // (100 - 40 - 50) / 2.
    EXPECT_EQ(img->y, 55);
    for (int i = 0; i < 5; i++) EXPECT_EQ(find(doc, "a", i)->x, 106) << i;
    EXPECT_EQ(find(doc, "a", 5)->x, 0);
    EXPECT_EQ(find(doc, "rr")->x, 296 - 10);  // right margin of the gap stays
    EXPECT_EQ(doc->float_bottom, -1);
}

TEST_F(LinesTest, RightFloatThatWaitsForTheNextLineNarrowsItOnce) {
    // The float does not fit beside the heading: it goes to the next line, at the
    // right edge, and the text beside it runs up to it.
    int result = 0;
    Document* doc = lay("Heading <IMG NAME=a.bmp ALIGN=right S=8> aa bb", 240, &result);
    ASSERT_EQ(result, 1);
    Element* img = find(doc, "IMG");
    EXPECT_EQ(img->y, 10);
    EXPECT_EQ(img->x, 240 - 108 - 4 + 4);
    EXPECT_EQ(find(doc, "aa")->y, 10);
    EXPECT_EQ(find(doc, "aa")->x, 0);
}

TEST_F(LinesTest, LinkAreasPerRunAndPerLine) {
    Document* doc = lay("<LINK NAME=x.pml DESC=first>aa</LINK> <LINK NAME=y.pml>bb</LINK> cc "
                        "<LINK NAME=z.pml>dd ee ff gg</LINK>", 60);
    ASSERT_EQ(doc->link_count, 4u);
    LinkArea* l = doc->links;
    EXPECT_EQ(l[0].left, 0);
    EXPECT_EQ(l[0].right, 10);
    EXPECT_EQ(l[0].top, 0);
    EXPECT_EQ(l[0].bottom, 10);
    EXPECT_STREQ(l[0].target, "x.pml");
    EXPECT_STREQ(l[0].desc, "first");
    EXPECT_EQ(l[1].left, 15);
    EXPECT_EQ(l[1].right, 25);
    EXPECT_EQ(l[1].desc, nullptr);
    // One link over two lines: one area on each.
    EXPECT_STREQ(l[2].target, "z.pml");
    EXPECT_EQ(l[2].left, 45);
    EXPECT_EQ(l[2].right, 55);
    EXPECT_EQ(l[3].top, 10);
    EXPECT_EQ(l[3].left, 0);
    EXPECT_EQ(l[3].right, 40);
    EXPECT_EQ(l[3].bottom, 20);
    EXPECT_TRUE(find(doc, "ee")->is_link);
    EXPECT_FALSE(find(doc, "cc")->is_link);
    EXPECT_EQ(find(doc, "ee")->link_target, l[2].target);
}

TEST_F(LinesTest, PaginationByViewHeight) {
    std::string twelve = "<FONT NAME=big.bmp>";
    for (int i = 0; i < 12; i++) twelve += "a<B>";
    struct Case {
        std::string pml;
        std::vector<int> top, bottom;
    } cases[] = {
        {twelve, {0, 100, 200}, {120, 220, 240}},
        // A 150-pixel line makes a page of its own (its y is the picture's top).
        {"<FONT NAME=big.bmp>a<B><IMG NAME=tall.bmp><B>a", {0, 20, 170}, {170, 190, 190}},
    };
    for (const Case& c : cases) {
        Document* doc = format(c.pml, 600, 100);
        ASSERT_EQ(doc_layout(doc, 300), 1);
        ASSERT_EQ(doc_paginate(doc), 1);
        EXPECT_EQ(doc->paged, 1);
        ASSERT_EQ(doc->page_count, c.top.size());
        for (size_t p = 0; p < c.top.size(); p++) {
            EXPECT_EQ(doc->page_top[p], c.top[p]) << p;
            EXPECT_EQ(doc->page_bottom[p], c.bottom[p]) << p;
            EXPECT_EQ(doc->page_first[p]->y, c.top[p]) << p;
        }
        EXPECT_EQ(doc->page_first[doc->page_count], nullptr);
        release(doc);
    }
}

TEST_F(LinesTest, PaginateNeedsPagedAllowed) {
    Document* doc = lay("aa <NP> bb", 300);
    EXPECT_EQ(doc_paginate(doc), 0);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->page_count, 0u);
}

TEST_F(LinesTest, FlushWithNothingPending) {
    Document* doc = lay("aa", 300);
    int32_t pen = doc->pen_y;
    uint32_t lines = doc->line_total;
    EXPECT_EQ(line_flush(doc), 0);
    EXPECT_EQ(doc->pen_y, pen);
    EXPECT_EQ(doc->line_total, lines);
    EXPECT_EQ(line_flush(nullptr), 0);
}

TEST_F(LinesTest, ElementWiderThanAnEmptyLineFails) {
    int result = -1;
    Document* doc = lay("aa<B>bb<LINE>abcdefghijklmnop", 50, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(doc->paged_allowed, 0);
    EXPECT_EQ(doc->paged, 0);
    // The lines before stay; the rule's generated run is gone and so is its line.
    EXPECT_EQ(doc->line_total, 2u);
    for (uint32_t i = 0; i < doc->line_total; i++) EXPECT_NE(doc->lines[i]->form, FORM_GENERATED);
    for (Element* e : elements(doc)) EXPECT_NE(e->form, FORM_GENERATED);
    // The word and what follows it are below every view; laid out again where it
    // fits, it has its place.
    EXPECT_EQ(find(doc, "bb")->y, 10);
    EXPECT_EQ(find(doc, "abcdefghijklmnop")->y, LAYOUT_UNPLACED_Y);
    doc_clear_links(doc);
    EXPECT_EQ(doc_layout(doc, 300), 1);
    EXPECT_EQ(find(doc, "abcdefghijklmnop")->y, 30);
}

TEST_F(LinesTest, LinesAboveTheTopAreNotPlaced) {
    Document* doc = lay("<PAGE Y=-30>aa<B>bb<B>cc<B>dd", 300);
    EXPECT_EQ(find(doc, "aa")->x, 0);
    // Never placed (pen_y + 10 <= 0): below every view, not drawn over "dd" at 0.
    EXPECT_EQ(find(doc, "bb")->y, LAYOUT_UNPLACED_Y);
    EXPECT_EQ(find(doc, "cc")->y, LAYOUT_UNPLACED_Y);
    EXPECT_EQ(find(doc, "dd")->y, 0);      // the line from y 0 to 10
    EXPECT_EQ(doc->line_total, 4u);
    EXPECT_EQ(doc->content_height, 10);
    // In pages, those lines count from 0: the first page holds them and "dd".
    ASSERT_EQ(doc_paginate(doc), 1);
    ASSERT_EQ(doc->page_count, 1u);
    EXPECT_EQ(doc->page_top[0], 0);
    EXPECT_EQ(doc->page_bottom[0], 10);
}

TEST_F(LinesTest, GeneratedRunsComeAndGo) {
    Document* doc = lay("aa bb", 300);
    Element* aa = find(doc, "aa");
    EXPECT_EQ(insert_generated_run(doc, aa, '.', 0, aa->font, nullptr), 0);
    EXPECT_EQ(insert_generated_run(doc, aa, '.', 3, nullptr, nullptr), 0);
    ASSERT_EQ(insert_generated_run(doc, aa, '.', 3, aa->font, aa->font), 1);
    Element* run = aa->next;
    EXPECT_STREQ(run->text, "...");
    EXPECT_EQ(run->form, FORM_GENERATED);
    EXPECT_EQ(run->align, 3);
    EXPECT_EQ(run->width, 15);
    EXPECT_EQ(run->height, 10);
    EXPECT_EQ(run->space_after, 1);
    EXPECT_EQ(run->y, LAYOUT_UNPLACED_Y) << "out of view until its line is placed";
    EXPECT_EQ(run->visited_font, aa->font);
    doc_remove_generated(doc);
    EXPECT_EQ(aa->next, find(doc, "bb"));
}

}  // namespace

namespace {

// A float stands in no line; the page whose first line follows it must still walk
// it, or the picture would never be drawn in two columns.
TEST_F(LayoutTest, PagesStartAtTheFloatsBeforeTheirFirstLine) {
    int result = 0;
    Document* doc = lay("<IMG NAME=b.bmp ALIGN=right><J>first words of the page</J><B>"
                        "<IMG NAME=a.bmp><B>after the picture",
                        300, &result, 100);
    ASSERT_EQ(result, 1);
    doc->paged_allowed = 1;
    ASSERT_EQ(doc_paginate(doc), 1);
    Element* floating = doc->first;
    ASSERT_EQ(std::string(floating->text), "IMG");
    EXPECT_EQ(doc->page_first[0], floating);
    // Without a float before them, pages start at their first line's first element.
    for (uint32_t p = 1; p < doc->page_count; p++) EXPECT_EQ(doc->page_first[p]->y, doc->page_top[p]) << p;
}

}  // namespace
