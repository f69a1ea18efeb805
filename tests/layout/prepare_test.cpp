// Opening a document in one or two columns, the F1 switch between them, and the
// start-up information document.
#include "layout_fixture.h"

namespace {

// Each test reads back values derived from SetUp's viewport: view_x 20, view_height 100, and
// column_right 300 in one column or 150 in two.
class PrepareTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The skin's viewport: two columns of 150 pixels, pages of 100.
        display->viewport_x = 20;
        display->viewport_y = 40;
        display->viewport_width = 300;
        display->viewport_height = 100;
    }
    // Parses and prepares in one step; the prepare result is stored only when a pointer is given,
    // so tests that ignore it can pass nothing.
    Document* open(const std::string& pml, int columns, int* result = nullptr) {
        Document* doc = parse(pml);
        int ok = doc_prepare(doc, columns);
        if (result) *result = ok;
        return doc;
    }
    // Counts runs the layout itself inserts, such as the one LINE produces; a count of one after a
    // second layout shows the earlier run was removed rather than kept beside a new one.
    static int generated_runs(Document* doc) {
        int n = 0;
        for (Element* e : elements(doc)) n += e->form == FORM_GENERATED;
        return n;
    }
};

// Each "line<B>" ends one line, so count sets how many lines the article has.
std::string many_lines(int count) {
    std::string pml;
    for (int i = 0; i < count; i++) pml += "line<B>";
    return pml;
}

TEST_F(PrepareTest, ColumnsAsChosenAndAllowed) {
    struct Case {
        const char* what;
        std::string pml;
        int format;
        int columns;
        int paged;
    } cases[] = {
        {"chosen and allowed", many_lines(30), 1, LAYOUT_COLUMNS_CHOSEN, 1},
        {"two columns not chosen", many_lines(30), 0, LAYOUT_COLUMNS_CHOSEN, 0},
        {"one column asked for", many_lines(30), 1, LAYOUT_ONE_COLUMN, 0},
        {"NP", "<NP>" + many_lines(30), 1, LAYOUT_COLUMNS_CHOSEN, 0},
        {"reopening a paged entry", many_lines(30), 0, LAYOUT_TWO_COLUMNS, 1},
        {"STAY region", "<PAGE STAY=1>x<PAGE STAY=0>" + many_lines(30), 1, LAYOUT_COLUMNS_CHOSEN, 0},
        {"leader that fits only the full width", "abcdefghijklmnopqrstuvwx <DOTS>12</DOTS>", 1, LAYOUT_COLUMNS_CHOSEN, 0},
    };
    // g_settings.format is what LAYOUT_COLUMNS_CHOSEN consults; the reopening case shows
    // LAYOUT_TWO_COLUMNS pages even with format at 0.
    for (const Case& c : cases) {
        g_settings.format = c.format;
        int result = 0;
        Document* doc = open(c.pml, c.columns, &result);
        EXPECT_EQ(result, 1) << c.what;
        EXPECT_EQ(doc->paged, c.paged) << c.what;
        EXPECT_EQ(doc->view_x, 20) << c.what;
        EXPECT_EQ(doc->view_height, 100) << c.what;
        // Thirty lines fill three pages of the 100-pixel view, and the paged column ends at half
        // the 300-pixel viewport.
        if (c.paged) {
            EXPECT_EQ(doc->page_count, 3u) << c.what;
            EXPECT_EQ(doc->lines[0]->x + doc->column_right, 150) << c.what;
        } else {
            EXPECT_EQ(doc->column_right, 300) << c.what;
            EXPECT_EQ(doc->page_count, 0u) << c.what;
        }
        release(doc);
    }
}

// The STAY region makes the two-column attempt fall back to one column; the link and the LINE run
// must each appear once, not once per attempt.
TEST_F(PrepareTest, FallbackKeepsOneSetOfLinksAndRuns) {
    Document* doc = open("<LINK NAME=a.pml>a</LINK><LINE><PAGE STAY=1>b", LAYOUT_COLUMNS_CHOSEN);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->link_count, 1u);
    EXPECT_EQ(generated_runs(doc), 1);
}

// Each switch lays the document out again in the other mode; links and generated runs stay at one
// through both switches, and a null document returns 0.
TEST_F(PrepareTest, SwitchingColumnsBackAndForth) {
    Document* doc = open("<LINK NAME=a.pml>a</LINK><LINE>" + many_lines(30), LAYOUT_COLUMNS_CHOSEN);
    ASSERT_EQ(doc->paged, 1);
    EXPECT_EQ(doc_switch_columns(doc), 1);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->column_right, 300);
    EXPECT_EQ(doc->link_count, 1u);
    EXPECT_EQ(generated_runs(doc), 1);
    EXPECT_EQ(doc_switch_columns(doc), 1);
    EXPECT_EQ(doc->paged, 1);
    EXPECT_EQ(doc->column_right, 150);
    EXPECT_GT(doc->page_count, 1u);
    EXPECT_EQ(doc->link_count, 1u);
    EXPECT_EQ(generated_runs(doc), 1);
    EXPECT_EQ(doc_switch_columns(nullptr), 0);
}

// With NP pages are not allowed, so the switch returns 0 and leaves the existing lines as they
// were.
TEST_F(PrepareTest, SwitchNeedsPagedAllowed) {
    Document* doc = open("<NP>a b c", LAYOUT_COLUMNS_CHOSEN);
    uint32_t lines = doc->line_total;
    EXPECT_EQ(doc_switch_columns(doc), 0);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->line_total, lines);
}

// Opened in one column with pages allowed, the switch still returns 1 when two columns cannot
// stand, leaving one full-width column and no pages.
TEST_F(PrepareTest, SwitchToTwoColumnsFallsBackWhenTheyCannotStand) {
    struct Case {
        const char* what;
        const char* pml;
    } cases[] = {
        {"STAY region", "a<PAGE STAY=1>b"},
        {"leader too wide for half the width", "abcdefghijklmnopqrstuvwx <DOTS>12</DOTS>"},
    };
    for (const Case& c : cases) {
        Document* doc = open(c.pml, LAYOUT_ONE_COLUMN);
        ASSERT_EQ(doc->paged_allowed, 1) << c.what;
        EXPECT_EQ(doc_switch_columns(doc), 1) << c.what;
        EXPECT_EQ(doc->paged, 0) << c.what;
        EXPECT_EQ(doc->page_count, 0u) << c.what;
        EXPECT_EQ(doc->column_right, 300) << c.what;
        release(doc);
    }
}

// The information document is laid out at half the viewport width and never paged.
TEST_F(PrepareTest, InformationDocumentAtHalfTheWidthWithoutPages) {
    Document* doc = parse("<LINK NAME=x.pml>description text here</LINK>");
    EXPECT_EQ(doc_prepare_info(doc), 1);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->page_count, 0u);
    EXPECT_EQ(doc->column_right, 150);
    EXPECT_EQ(doc->view_y, 40);
    EXPECT_EQ(doc_prepare_info(nullptr), 0);
    EXPECT_EQ(doc_prepare(nullptr, LAYOUT_COLUMNS_CHOSEN), 0);
}

// The run of 70 x's makes prepare return 0, yet the two lines laid before it are kept and no pages
// are made.
TEST_F(PrepareTest, OneColumnFailureShowsWhatStood) {
    int result = -1;
    Document* doc = open("aa<B>bb<B>" + std::string(70, 'x'), LAYOUT_COLUMNS_CHOSEN, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(doc->paged, 0);
    EXPECT_EQ(doc->line_total, 2u);
}

}  // namespace
