// The link map queries over tables set up by hand, and link_at on real layouts.
#include "layout_fixture.h"

#include "display/surface.h"

namespace {

class QueriesTest : public LayoutTest {
protected:
    // A document with the given link areas, view (20, 40, 300 x 100) and pages.
    Document* with_links(const std::vector<LinkArea>& links, const std::vector<int>& page_tops = {}, int paged = 0) {
        Document* doc = parse("");
        doc_set_geometry(doc, 0, 0, 20, 40, 300, 100);
        for (const LinkArea& l : links) doc->links[doc->link_count++] = l;
        for (size_t p = 0; p < page_tops.size(); p++) {
            doc->page_top[p] = page_tops[p];
            doc->page_bottom[p] = page_tops[p] + 100;
        }
        doc->page_count = (uint32_t)page_tops.size();
        doc->paged = paged;
        return doc;
    }
    static LinkArea area(int left, int top, int right, int bottom, int stay = 0) {
        return {left, top, right, bottom, "t.pml", nullptr, stay};
    }
};

TEST_F(QueriesTest, NoLinksNoAnswers) {
    Document* doc = with_links({}, {0, 100}, 1);
    Rect r;
    EXPECT_EQ(link_first_on_page(doc, 0), -1);
    EXPECT_EQ(link_last_on_page(doc, 0), -1);
    EXPECT_EQ(link_first_in_window(doc, 0), -1);
    EXPECT_EQ(link_last_in_window(doc, 0), -1);
    EXPECT_EQ(link_last(doc), -1);
    EXPECT_EQ(link_nearest(doc, 0, 1, 0), -1);
    EXPECT_EQ(link_at(doc, 30, 50, 0, &r), -1);
    EXPECT_EQ(link_at(nullptr, 30, 50, 0, &r), -1);
}

TEST_F(QueriesTest, PageAndWindowQueries) {
    // Pages start at 0 and 90; link 1 starts on page 0's last lines and runs on.
    Document* doc = with_links({area(0, 95, 40, 115), area(0, 120, 40, 130), area(0, 150, 40, 190, 1),
                                area(0, 180, 40, 190), area(0, 185, 40, 200)},
                               {0, 90}, 1);
    struct Case {
        const char* query;
        int got, expected;
    } cases[] = {
        {"first on page 0 (top below the page top)", link_first_on_page(doc, 0), 0},
        {"last on page 0 (runs past it)", link_last_on_page(doc, 0), -1},
        {"first on page 1", link_first_on_page(doc, 1), 0},
        {"last on page 1 (bottom 190 - 90 = 100)", link_last_on_page(doc, 1), 3},
        {"first in window 90", link_first_in_window(doc, 90), 0},
        {"first in window 100", link_first_in_window(doc, 100), 1},
        {"last in window 90 (bottom <= 190)", link_last_in_window(doc, 90), 3},
        {"first in window 181", link_first_in_window(doc, 181), 4},
        {"last in window 200", link_last_in_window(doc, 200), -1},
        {"last (skips nothing)", link_last(doc), 4},
        {"page outside the table", link_first_on_page(doc, 2), -1},
        {"negative page", link_last_on_page(doc, -1), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.query;
    doc->links[4].stay = 1;
    doc->links[3].stay = 2;
    EXPECT_EQ(link_last(doc), 1);
}

TEST_F(QueriesTest, NearestAcrossTheSpread) {
    // Page A starts at 0, page B at 400.
    Document* doc = with_links({area(0, 410, 10, 420), area(0, 450, 10, 460), area(0, 490, 10, 500),
                                area(0, 12, 10, 22), area(0, 48, 10, 58), area(0, 95, 10, 105)},
                               {0, 400}, 1);
    EXPECT_EQ(link_nearest(doc, 0, 1, 1), 4);
    EXPECT_EQ(link_nearest(doc, 0, 1, 0), 3);
    EXPECT_EQ(link_nearest(doc, 0, 1, 9), -1);
    // Equal distances: the lower index wins (a 52 next to the 48).
    doc->links[doc->link_count++] = area(0, 52, 10, 62);
    EXPECT_EQ(link_nearest(doc, 0, 1, 1), 4);
    doc->links[4].stay = 1;
    EXPECT_EQ(link_nearest(doc, 0, 1, 1), 6);
}

TEST_F(QueriesTest, LinkAtInAPagedDocument) {
    // Page 1 starts at 100; the second area runs past the page's bottom.
    Document* doc = with_links({area(10, 110, 50, 120), area(60, 180, 90, 230)}, {0, 100}, 1);
    doc->page_bottom[1] = 200;
    Rect r = {};
    struct Case {
        int x, y;
        int with_rect;
        int expected;
    } cases[] = {
        {20 + 10, 40 + 15, 0, -1},  // on the left edge
        {20 + 11, 40 + 15, 0, 0},   // one pixel inside
        {20 + 49, 40 + 19, 0, 0},
        {20 + 50, 40 + 15, 0, -1},  // on the right edge
        {20 + 11, 40 + 10, 0, -1},  // on the top edge
        {20 + 70, 40 + 90, 0, 1},   // below the page's area: found without a rectangle
        {20 + 70, 40 + 90, 1, -1},  // but not with one
        {20 + 30, 39, 0, -1},       // above the view
        {20 + 70, 40 + 101, 0, -1}, // below the page's bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(link_at(doc, c.x, c.y, 1, c.with_rect ? &r : nullptr), c.expected) << c.x << "," << c.y;
    ASSERT_EQ(link_at(doc, 20 + 11, 40 + 15, 1, &r), 0);
    EXPECT_EQ(r.left, 10 + 20);
    EXPECT_EQ(r.top, 10 + 40);
    EXPECT_EQ(r.right, 50 + 20);
    EXPECT_EQ(r.bottom, 20 + 40);
    // The origin shifts the areas (the right-hand page of a spread).
    doc_set_geometry(doc, 150, 0, 20, 40, 300, 100);
    EXPECT_EQ(link_at(doc, 20 + 11, 40 + 15, 1, nullptr), -1);
    EXPECT_EQ(link_at(doc, 20 + 161, 40 + 15, 1, &r), 0);
    EXPECT_EQ(r.left, 10 + 150 + 20);
    EXPECT_EQ(link_at(doc, 20 + 161, 40 + 15, 5, &r), -1);  // no such page
}

TEST_F(QueriesTest, LinkAtInAScrollingDocument) {
    Document* doc = with_links({area(10, 10, 50, 20, 1), area(60, 210, 90, 220), area(10, 250, 50, 400)});
    Rect r = {};
    EXPECT_EQ(link_at(doc, 20 + 20, 40 + 15, 200, &r), 0);  // STAY: not scrolled
    EXPECT_EQ(r.top, 10 + 40);
    EXPECT_EQ(r.bottom, 20 + 40);
    EXPECT_EQ(link_at(doc, 20 + 70, 40 + 15, 200, &r), 1);  // scrolled by 200
    EXPECT_EQ(r.left, 60 + 20);
    EXPECT_EQ(r.top, 210 + 40 - 200);
    EXPECT_EQ(r.bottom, 220 + 40 - 200);
    EXPECT_EQ(link_at(doc, 20 + 20, 40 + 15, 0, nullptr), 0);
    EXPECT_EQ(link_at(doc, 20 + 20, 40 + 101, 0, nullptr), -1);  // below the view
    EXPECT_EQ(link_at(doc, 20 + 20, 39, 0, nullptr), -1);        // above it
    // A tall area is clamped to the view.
    EXPECT_EQ(link_at(doc, 20 + 20, 40 + 60, 200, &r), 2);
    EXPECT_EQ(r.top, 250 + 40 - 200);
    EXPECT_EQ(r.bottom, 40 + 100);
}

TEST_F(QueriesTest, SinglePageDocumentLinksAreHit) {
    Document* doc = format("aa <LINK NAME=x.pml>bb</LINK> cc", 600, 400);
    ASSERT_EQ(doc_layout(doc, 300), 1);
    ASSERT_EQ(doc_paginate(doc), 1);
    ASSERT_EQ(doc->page_count, 1u);
    EXPECT_EQ(doc->page_bottom[0], 10);
    Rect r;
    EXPECT_EQ(link_at(doc, 15 + 2, 5, 0, &r), 0);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.right, 25);
    EXPECT_EQ(link_first_on_page(doc, 0), 0);
    EXPECT_EQ(link_last_on_page(doc, 0), 0);
}

}  // namespace
