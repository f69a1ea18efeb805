// Bad input: articles with every tag malformed, misnested or unclosed are laid out
// in every mode without crashing or leaving the tables inconsistent.
#include "layout_fixture.h"

#include <set>

#include "display/surface.h"

namespace {

class RobustnessTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        display->viewport_x = 10;
        display->viewport_y = 20;
        display->viewport_width = 300;
        display->viewport_height = 120;
    }

    // The tables agree with the list: every line and page starts at an element of
    // it, and no count is past its table.
    void check_consistent(Document* doc, const std::string& pml) {
        std::set<const Element*> listed;
        for (Element* e : elements(doc)) listed.insert(e);
        ASSERT_LE(doc->line_total, doc->line_capacity) << pml;
        ASSERT_LE(doc->link_count, doc->link_capacity) << pml;
        ASSERT_LE(doc->pending_count, (uint32_t)DOC_PENDING_MAX) << pml;
        ASSERT_LT(doc->page_count, doc->page_capacity) << pml;
        for (uint32_t i = 0; i < doc->line_total; i++) ASSERT_TRUE(listed.count(doc->lines[i])) << pml;
        for (uint32_t p = 0; doc->paged && p < doc->page_count; p++) ASSERT_TRUE(listed.count(doc->page_first[p])) << pml;
    }

    // Every query over the document's pages or scroll positions.
    static void ask_everything(Document* doc) {
        Rect r;
        int pages = doc->paged ? (int)doc->page_count : 1;
        for (int p = -1; p <= pages; p++) {
            link_first_on_page(doc, p);
            link_last_on_page(doc, p);
            link_nearest(doc, p, p + 1, 0);
            for (int y = 0; y < 200; y += 7)
                for (int x = 0; x < 330; x += 11) link_at(doc, x, y, doc->paged ? p : p * 50, y % 2 ? &r : nullptr);
        }
        link_first_in_window(doc, 0);
        link_last_in_window(doc, 100);
        link_last(doc);
    }

    void exercise(const std::string& pml) {
        for (int columns : {LAYOUT_ONE_COLUMN, LAYOUT_COLUMNS_CHOSEN}) {
            Document* doc = parse(pml);
            ASSERT_NE(doc, nullptr);
            doc_prepare(doc, columns);
            check_consistent(doc, pml);
            ask_everything(doc);
            doc_switch_columns(doc);
            check_consistent(doc, pml);
            doc_switch_columns(doc);
            check_consistent(doc, pml);
            ask_everything(doc);
            release(doc);
        }
        Document* info = parse(pml);
        doc_prepare_info(info);
        check_consistent(info, pml);
        release(info);
    }
};

TEST_F(RobustnessTest, MalformedAndMisnestedTags) {
    const char* cases[] = {
        "",
        "<",
        ">",
        "<>",
        "</>",
        "<B",
        "text <LINK>no name</LINK> <LINK NAME>no value</LINK> <LINK DESC=only>d</LINK>",
        "<LINK NAME=a.pml><LINK NAME=b.pml>nested</LINK> still</LINK></LINK>",
        "</LINK></J></C></R></PRE></PAGE></DOTS> closing first",
        "<J><C><R>a b c</J></C> d</R>",
        "<PRE>unclosed\n  pre\n  lines <B> and <LINE> inside",
        "<DOTS><DOTS><DOTS>a</DOTS>",
        "a<DOTS>",
        "a <DOTS></DOTS></DOTS>",
        "<PAGE><PAGE Y><PAGE Y=#><PAGE Y=#nosuch START END STAY>text",
        "<PAGE START=abc END=-50 Y=-20 STAY=-1>x<PAGE STAY=1 Y=#a>y",
        "<SECTION><SECTION NAME><SECTION NAME=><SECTION NAME=#a NAME=#a>a<PAGE Y=#a>b",
        "<COLOR><COLOR NAME TEXT= LINK=# ULINK=#zzzzzzzzzz>text <LINK NAME=x>link</LINK>",
        "<FONT><FONT NAME><FONT NAME=nosuch>a<LINE><FONT NAME=big.bmp>b<LINE>",
        "<IMG><IMG NAME><IMG ALIGN><IMG NAME=a.bmp ALIGN S I><IMG NAME=b.bmp ALIGN=left S=-9>x",
        "<IMG NAME=a.bmp ALIGN=right><IMG NAME=a.bmp ALIGN=left><IMG NAME=b.bmp ALIGN=right>a b c d e f",
        "<ANIM><ANIM NAME=b.bmp M=-1 F=-5><ANIM NAME=b.bmp, ALIGN=left>text",
        "<TITLE><TITLE NAME><TITLE NAME=t>",
        "<NP><NP><np>",
        "<L><R><C><J><LINE></J><LINE><LINE>",
        "<B><B><B></B></B>",
        "word<!-- comment <B> -->word",
        "<IMG NAME=tall.bmp ALIGN=left>a<PAGE START=90 END=10>b<B>c<IMG NAME=a.bmp ALIGN=right>d",
        "<PAGE START=0 END=1>wide words here<PAGE START=100 END=100>x",
        "<J><IMG NAME=a.bmp>a b<IMG NAME=b.bmp ALIGN=right>c d e f g h i j k l m n o p q r s</J>",
    };
    for (const char* pml : cases) exercise(pml);
}

// A deterministic soup of tags, attributes and words.
std::string soup(unsigned seed) {
    static const char* tags[] = {"B", "FONT", "LINE", "R", "C", "J", "L", "PRE", "IMG", "ANIM", "LINK",
                                 "SECTION", "DOTS", "PAGE", "NP", "COLOR", "TITLE", "pre", "X"};
    static const char* attrs[] = {"NAME", "ALIGN", "S", "I", "M", "F", "START", "END", "Y", "STAY", "DESC",
                                  "TEXT", "LINK", "ULINK"};
    // Font pictures named by FONT must hold glyphs: tall.bmp (red) does, a.bmp and
    // b.bmp (too dark to count as ink) would end the viewer.
    static const char* values[] = {"tall.bmp", "big.bmp", "font1.bmp", "nosuch", "#s", "#t", "left", "right",
                                   "none", "1", "0", "-7", "250", "99999999999", "#ff00ff", "\"x y\"", "",
                                   "x.pml"};
    static const char* pictures[] = {"a.bmp", "b.bmp", "tall.bmp", "wide.bmp", "font1.bmp", "a.bmp,b.bmp",
                                     "b.bmp,", "\"\"", ""};
    unsigned state = seed * 2654435761u + 1;
    auto next = [&](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % n;
    };
    std::string pml;
    for (int i = 0, n = 20 + (int)next(120); i < n; i++) {
        if (next(3) == 0) {
            pml += std::string(1 + next(30), (char)('a' + next(26)));
            pml += next(4) ? " " : "";
            continue;
        }
        pml += next(3) == 0 ? "</" : "<";
        std::string tag = tags[next(sizeof tags / sizeof *tags)];
        pml += tag;
        // Pictures name files that exist: a missing one ends the viewer, by design.
        int picture = tag == "IMG" || tag == "ANIM";
        for (unsigned a = next(4); a > 0; a--) {
            pml += " ";
            std::string attr = attrs[next(sizeof attrs / sizeof *attrs)];
            pml += attr;
            if (!next(5)) continue;
            if (picture && attr == "NAME") pml += std::string("=") + pictures[next(sizeof pictures / sizeof *pictures)];
            else pml += std::string("=") + values[next(sizeof values / sizeof *values)];
        }
        // Tags are closed: an unclosed one swallows what follows as attributes, and
        // could then name a picture file that does not exist.
        pml += ">";
        if (next(6) == 0) pml += "\n";
    }
    return pml;
}

TEST_F(RobustnessTest, RandomTagSoup) {
    for (unsigned seed = 1; seed <= 400; seed++) {
        exercise(soup(seed));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
