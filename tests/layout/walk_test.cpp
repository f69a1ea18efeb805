// The layout walk: line breaks, alignment blocks, preformatted text, rules,
// sections, dotted leaders, PAGE regions and the trace lines.
#include "layout_fixture.h"

namespace {

// Uses LayoutTest unchanged. From the expected numbers, each character of the default font is 5
// pixels wide and each line is 10 pixels tall.
class WalkTest : public LayoutTest {};

// A second <B> right after the first adds no line: "b" lands at y 10, and two lines make a height
// of 20.
TEST_F(WalkTest, RepeatedBreaksMakeNoEmptyLine) {
    Document* doc = lay("a<B><B>b", 300);
    EXPECT_EQ(find(doc, "a")->y, 0);
    EXPECT_EQ(find(doc, "b")->y, 10);
    EXPECT_EQ(doc->line_total, 2u);
    EXPECT_EQ(doc->content_height, 20);
}

TEST_F(WalkTest, JustifiedBlockLeavesItsLastLineLeftAligned) {
    // Words of 10 and 15 pixels in a 53-pixel column: "aa bbb aa" fills 45 of 53.
    Document* doc = lay("<J>aa bbb aa bbb aa bbb</J>", 53);
    // "aa bbb aa" is 10 + 5 + 15 + 5 + 10 = 45 pixels; adding " bbb" would make 65, more than 53,
    // so the six words fall on two lines.
    ASSERT_EQ(doc->line_total, 2u);
    // First line justified: the last word ends at the right edge.
    Element* last_of_first = find(doc, "aa", 1);
    EXPECT_EQ(last_of_first->x + last_of_first->width, 53);
    EXPECT_EQ(find(doc, "aa")->x, 0);
    // Last line left-aligned with plain blanks.
    EXPECT_EQ(find(doc, "bbb", 1)->x, 0);
    // Plain 5-pixel blanks on the last line: bbb at 0, aa at 15 + 5 = 20, bbb at 20 + 10 + 5 = 35.
    EXPECT_EQ(find(doc, "aa", 2)->x, 20);
    EXPECT_EQ(find(doc, "bbb", 2)->x, 35);
}

// The offset of each line is (column - line width) / 2 with integer division, so the 25-pixel
// second line starts at (40 - 25) / 2 = 7.
TEST_F(WalkTest, CentredBlockCentresEveryLine) {
    Document* doc = lay("<C>aa bb cc dd</C>", 40);
    ASSERT_EQ(doc->line_total, 2u);
    EXPECT_EQ(find(doc, "aa")->x, (40 - 30) / 2);  // "aa bb " with both blanks
    EXPECT_EQ(find(doc, "cc")->x, (40 - 25) / 2);  // "cc dd": dd has no blank
}

TEST_F(WalkTest, PreformattedLinesEndLines) {
    // The newline right after <PRE> and the empty line between "one" and "two" add no line of
    // their own, while each other newline ends one. The leading blanks are kept as characters.
    Document* doc = lay("<PRE>\n one\n\n two\n three</PRE>after", 300);
    EXPECT_EQ(find(doc, " one")->y, 0);
    EXPECT_EQ(find(doc, " two")->y, 10);
    EXPECT_EQ(find(doc, " three")->y, 20);
    EXPECT_EQ(find(doc, "after")->y, 30);
    EXPECT_EQ(find(doc, " one")->width, 20);  // the blank is a character
}

// START and END are percentages of the 300-pixel width: 10 and 60 give a column from 30 to 180.
// They are swapped when START is larger. A missing END leaves the right edge at 300, and END=-10
// with START=5 gives -30 to 15. The right-aligned 5-pixel "w" ends at the right edge.
TEST_F(WalkTest, PageColumnsAndTheirSwap) {
    struct Case {
        const char* pml;
        int x;
        int right;
    } cases[] = {
        {"<PAGE START=10 END=60><R>w</R>", 30, 180 - 5},
        {"<PAGE START=60 END=10><R>w</R>", 30, 180 - 5},
        {"<PAGE START=10><R>w</R>", 30, 300 - 5},
        {"<PAGE END=-10 START=5><R>w</R>", -30, 15 - 5},
    };
    for (const Case& c : cases) {
        Document* doc = lay(c.pml, 300);
        EXPECT_EQ(doc->column_left, c.x) << c.pml;
        EXPECT_EQ(find(doc, "w")->x, c.right) << c.pml;
        release(doc);
    }
}

// Y=#name moves "e" to the y of a section defined earlier; a section defined later, or a name
// never defined, leaves "e" where it was, and a number is taken as pixels.
TEST_F(WalkTest, PageYToASection) {
    struct Case {
        const char* pml;
        int y;
    } cases[] = {
        {"a<B>b<B><SECTION NAME=#s>c<B>d<B><PAGE Y=#s>e", 20},
        {"a<B>b<B><PAGE Y=#s>e<SECTION NAME=#s>", 20},  // before the section: stays
        {"a<B>b<B><PAGE Y=5>e", 5},
        {"a<B><SECTION NAME=#s>b<B><SECTION NAME=#s>c<B><PAGE Y=#s>e", 10},  // first definition wins
        {"a<B>b<B><SECTION NAME=#s>c<B><PAGE Y=#t>e", 30},
    };
    for (const Case& c : cases) {
        Document* doc = lay(c.pml, 300);
        EXPECT_EQ(find(doc, "e")->y, c.y) << c.pml;
        release(doc);
    }
}

// The first layout records both names of the one SECTION tag at y 10. Relaying out after
// doc_clear_links adds no entries: first still links straight to last.
TEST_F(WalkTest, SectionListKeepsTheFirstLayoutsPositions) {
    Document* doc = lay("a<B><SECTION NAME=#one NAME=#two>b", 300);
    ASSERT_NE(doc->section_list, nullptr);
    EXPECT_STREQ(doc->section_list->path, "dummy");
    EXPECT_STREQ(doc->section_list->first->text, "#one");
    EXPECT_EQ(doc->section_list->first->section_y, 10);
    EXPECT_STREQ(doc->section_list->last->text, "#two");
    doc_clear_links(doc);
    ASSERT_EQ(doc_layout(doc, 300), 1);
    EXPECT_EQ(doc->section_list->first->next, doc->section_list->last);
}

TEST_F(WalkTest, DotsFillTheLineUpToTheirText) {
    Document* doc = nullptr;
    std::string trace = traced([&] { doc = lay("Chapter <DOTS>12</DOTS>next", 300); });
    // remaining 300 - 40, text 10, four dots of 5 kept: (260 - 10 - 20) / 5 = 46.
    Element* dots = find(doc, "DOTS")->next;
    ASSERT_EQ(dots->form, FORM_GENERATED);
    EXPECT_EQ(std::string(dots->text), std::string(46, '.'));
    EXPECT_EQ(dots->x, 40);
    EXPECT_EQ(find(doc, "12")->x, 40 + 230 + 5);
    EXPECT_EQ(find(doc, "12")->y, 0);
    EXPECT_EQ(find(doc, "next")->y, 10);
    // The trace shows the DOTS tag, the computed count, the generated dots and then the dots' own
    // text, in that order.
    EXPECT_NE(trace.find("DOTS\ndote 46\nprzeszlo...\n" + std::string(46, '.') + "\n12\n"), std::string::npos) << trace;
    // After the closing tag the line is rendered, so "next" starts on a new line at y 10.
    EXPECT_NE(trace.find("12\nDOTS\nrender line\nnext\n"), std::string::npos) << trace;
}

TEST_F(WalkTest, DotsGiveTheLastWordABlank) {
    Document* doc = nullptr;
    std::string trace = traced([&] { doc = lay("Chapter<DOTS>12</DOTS>", 300); });
    // A word that runs straight into <DOTS> gets a blank after it, and the trace marks that word
    // with ">- ".
    EXPECT_EQ(find(doc, "Chapter")->space_after, 1);
    EXPECT_NE(trace.find(">- Chapter\n"), std::string::npos) << trace;
}

TEST_F(WalkTest, DotsThatDoNotFitFailTheLayout) {
    int result = -1;
    Document* doc = nullptr;
    // In 120 pixels, "abcdefghij " plus the 50-pixel text leaves no room for dots: the count is
    // -1, the layout returns 0, paging is not allowed and no generated element is kept.
    std::string trace = traced([&] { doc = lay("abcdefghij <DOTS>abcdefghij</DOTS>", 120, &result); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(doc->paged_allowed, 0);
    EXPECT_NE(trace.find("dote -1\nexception!\n"), std::string::npos) << trace;
    for (Element* e : elements(doc)) EXPECT_NE(e->form, FORM_GENERATED);
}

TEST_F(WalkTest, DotsWithoutAnEarlierWordOrClosingTag) {
    int result = 0;
    // With no word before it, DOTS generates nothing and its text follows directly. With an
    // earlier word and no closing tag, dots are still generated and the layout succeeds.
    Document* doc = lay("<DOTS>12", 300, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(find(doc, "DOTS")->next, find(doc, "12"));
    doc = lay("a <DOTS>12", 300, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(find(doc, "DOTS")->next->form, FORM_GENERATED);
}

TEST_F(WalkTest, StayRegionsMarkTheDocument) {
    // STAY=1 marks its words and links as fixed, and the document gets has_stay; STAY=0 goes back
    // to scrolled text. Only the "a" and "b" lines count toward the height, 2 * 10.
    Document* doc = lay("a<PAGE STAY=1 Y=0>fixed <LINK NAME=x.pml>l</LINK><PAGE STAY=0 Y=10>b", 300);
    EXPECT_EQ(doc->has_stay, 1);
    EXPECT_EQ(find(doc, "fixed")->stay, 1);
    EXPECT_EQ(find(doc, "b")->stay, 0);
    ASSERT_EQ(doc->link_count, 1u);
    EXPECT_EQ(doc->links[0].stay, 1);
    // The fixed region does not count toward the scrolled height.
    EXPECT_EQ(doc->content_height, 20);
    // STAY=2 is stored on the element but does not set has_stay.
    Document* two = lay("a<PAGE STAY=2>b", 300);
    EXPECT_EQ(two->has_stay, 0);
    EXPECT_EQ(find(two, "b")->stay, 2);
}

TEST_F(WalkTest, RuleIsALineOfItsOwn) {
    Document* doc = nullptr;
    // "aa bb cc dd ee" takes two 50-pixel lines at y 0 and 10, so the rule is at y 20 and "ff"
    // follows at 30; "gg" at 15 is "ff" plus one plain blank.
    std::string trace = traced([&] { doc = lay("<J>aa bb cc dd ee<LINE>ff gg hh ii jj kk</J>", 50); });
    Element* rule = find(doc, "LINE")->next;
    ASSERT_EQ(rule->form, FORM_GENERATED);
    EXPECT_STREQ(rule->text, "_");
    EXPECT_EQ(rule->x, 0);
    EXPECT_EQ(rule->y, 20);
    EXPECT_EQ(rule->line_height, 10);
    // The rule ended the justified block: what follows is left-aligned.
    EXPECT_EQ(find(doc, "gg")->x, 15);
    EXPECT_EQ(find(doc, "ff")->y, 30);
    EXPECT_NE(trace.find("LINE\nprzeszlo...\nff\n"), std::string::npos) << trace;
}

// A rule is a '_' that a font of 106 glyphs leaves blank; a font with a glyph for
// '_' leaves the rule blank too, while the text's own '_' takes its glyph.
TEST_F(WalkTest, RuleStaysBlankInAFontWithEveryCharacter) {
    // In every.bmp each glyph is 7 pixels wide and the blank is 6, so the three-character "a_b" is
    // 21 pixels wide.
    Document* doc = lay("<FONT NAME=every.bmp>a_b<LINE>", 300);
    Element* rule = find(doc, "LINE")->next;
    ASSERT_EQ(rule->form, FORM_GENERATED);
    EXPECT_EQ(rule->width, 6) << "the space width, as in a font without '_'";
    EXPECT_EQ(find(doc, "a_b")->width, 3 * 7);
}

TEST_F(WalkTest, RuleWithoutAFontOnlyEndsTheLine) {
    // When the font cannot be found, LINE generates no rule element and only breaks the line.
    Document* doc = lay("aa<FONT NAME=nosuch><LINE>bb", 300);
    EXPECT_EQ(find(doc, "LINE")->next, find(doc, "bb"));
    EXPECT_EQ(find(doc, "bb")->y, 10);
}

TEST_F(WalkTest, RulesFollowTheAlignment) {
    Document* doc = lay("<R><LINE></R><C><LINE></C>", 300);
    // The right-aligned rule ends at the 300-pixel edge; the centred one starts at (300 - 10) / 2
    // = 145.
    EXPECT_EQ(find(doc, "LINE")->next->x, 300 - 5);
    EXPECT_EQ(find(doc, "LINE", 1)->next->x, (300 - 10) / 2);
}

TEST_F(WalkTest, TraceNamesEveryElement) {
    // Each element's text or tag name is traced on a line of its own; the blanks are not traced.
    std::string trace = traced([&] { lay("Ala <B> ma", 300); });
    EXPECT_EQ(trace, "Ala\nB\nma\n");
}

TEST_F(WalkTest, RelayoutAfterClearingLinks) {
    // Relaying out at width 100 after doc_clear_links rebuilds the single link and keeps exactly
    // one generated rule element. doc_layout on a null document returns 0.
    Document* doc = lay("<LINK NAME=x.pml>aa</LINK> <LINE> bb", 300);
    EXPECT_EQ(doc->link_count, 1u);
    doc_clear_links(doc);
    ASSERT_EQ(doc_layout(doc, 100), 1);
    EXPECT_EQ(doc->link_count, 1u);
    int generated = 0;
    for (Element* e : elements(doc)) generated += e->form == FORM_GENERATED;
    EXPECT_EQ(generated, 1);
    EXPECT_EQ(doc_layout(nullptr, 100), 0);
}

}  // namespace
