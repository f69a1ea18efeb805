// The formatter: fonts and colours of text runs, visited-link fonts, the tags it
// reads, pictures and their placement, and what a document owns.
#include "layout_fixture.h"

#include <cstdio>

#include "base/memory.h"
#include "layout/format_internal.h"
#include "sprites/font.h"
#include "support/bmp_file.h"

namespace {

class FormatTest : public LayoutTest {};

// The expected values trace how parse_colour reads hex digits: "#1f2" gives 0x1F2000 because short
// forms are not widened and digits fill from the high end, a non-hex character such as 'x', 'y' or
// a space counts as a zero digit, the first character is skipped whatever it is ("x8f8f8f"), only
// six digits are read ("#1234567"), and empty or null text gives 0.
TEST(ParseColour, Cases) {
    struct Case {
        const char* text;
        uint32_t colour;
    } cases[] = {
        {"#ffffff", 0xFFFFFF}, {"#101010", 0x101010}, {"#ABCDEF", 0xABCDEF}, {"#abcdef", 0xABCDEF},
        {"#1f2", 0x1F2000},    {"#xyz123", 0x000123}, {"x8f8f8f", 0x8F8F8F}, {"#", 0},
        {"", 0},               {"#1234567", 0x123456}, {"#12 456", 0x120456}, {nullptr, 0},
    };
    // The streamed text labels a failing case; a null pointer is shown as "(none)" because
    // streaming a null char* is not allowed.
    for (const Case& c : cases) EXPECT_EQ(parse_colour(c.text), c.colour) << (c.text ? c.text : "(none)");
}

TEST_F(FormatTest, DefaultColoursAndVisitedFonts) {
    struct Case {
        int history;
    } cases[] = {{1}, {0}};
    // Case 1 turns history on, so linked runs also get a visited face; case 0 turns it off, so
    // they get none.
    for (const Case& c : cases) {
        g_settings.history = c.history;
        Document* doc = format("plain <LINK NAME=a.pml>linked</LINK> after");
        Element* plain = find(doc, "plain");
        Element* linked = find(doc, "linked");
        Element* after = find(doc, "after");
        ASSERT_TRUE(plain && linked && after);
        EXPECT_EQ(plain->font->color, 0xFFFFFF);
        EXPECT_STREQ(plain->font->name, "font1.bmp");
        EXPECT_EQ(linked->font->color, 0x8F8F8F);
        // Text after the closing LINK goes back to the very same font object as the text before
        // it, not an equal copy.
        EXPECT_EQ(after->font, plain->font);
        EXPECT_EQ(plain->visited_font, nullptr);
        if (c.history) {
            ASSERT_NE(linked->visited_font, nullptr);
            EXPECT_EQ(linked->visited_font->color, 0x5F5F5F);
        } else {
            EXPECT_EQ(linked->visited_font, nullptr);
        }
        // Worked from font1.bmp, whose glyphs are 4 ink columns plus 1 blank: "plain" is 5 × 5 =
        // 25 pixels, and the widest run "linked" is 6 × 5 = 30, which becomes max_width.
        EXPECT_EQ(plain->width, 25);
        EXPECT_EQ(plain->height, 10);
        EXPECT_EQ(plain->align, 0);
        EXPECT_EQ(doc->max_width, 30u);
        EXPECT_EQ(doc->max_height, 10u);
        release(doc);
    }
}

TEST_F(FormatTest, ColourSwitchReusesFonts) {
    Document* doc = format("a <COLOR TEXT=#ff0000> b <COLOR TEXT=#ffffff> c <COLOR NAME=#ff0000 LINK=#00ff00 ULINK=#0000ff> d");
    EXPECT_EQ(find(doc, "b")->font->color, 0xFF0000);
    // Switching back to a colour already used finds the existing face rather than making another.
    EXPECT_EQ(find(doc, "c")->font, find(doc, "a")->font);
    EXPECT_EQ(find(doc, "d")->font, find(doc, "b")->font);
    // Two faces in all: the white default and the red one that b and d share.
    EXPECT_EQ(doc->owned_count, 2u);
    EXPECT_EQ(doc->link_colour, 0x00FF00u);
    EXPECT_EQ(doc->visited_colour, 0x0000FFu);
}

TEST_F(FormatTest, FontFacesAndTheirColours) {
    Document* doc = format("a <FONT NAME=big.bmp> b <LINK NAME=x.pml><FONT NAME=big.bmp> c </LINK>"
                           "<FONT NAME=nosuch> d <FONT NAME=missing.jpg> e");
    EXPECT_STREQ(find(doc, "b")->font->file, "big.bmp");
    // One glyph of big.bmp is 9 ink columns plus 1 blank, giving 10 wide and 20 high.
    EXPECT_EQ(find(doc, "b")->width, 10);
    EXPECT_EQ(find(doc, "b")->height, 20);
    // A FONT inside a LINK makes the face in the link colour.
    EXPECT_EQ(find(doc, "c")->font->color, 0x8F8F8F);
    // Tag elements carry their tag name as text, so this is the second FONT tag, and it holds the
    // face its run uses.
    EXPECT_EQ(find(doc, "FONT", 1)->font, find(doc, "c")->font);
    // An unknown face without ".bmp" leaves no font: the next run falls back to font1.
    EXPECT_EQ(find(doc, "FONT", 2)->font, nullptr);
    EXPECT_STREQ(find(doc, "d")->font->file, "font1.bmp");
    EXPECT_STREQ(find(doc, "e")->font->file, "font1.bmp");
}

// The document stays unpaged in every case; paged_allowed is cleared when a word or picture is
// wider than half the view width, and also by NP in either its opening or closing form.
TEST_F(FormatTest, PagedAllowedClearedByWideWordsAndNP) {
    struct Case {
        const char* pml;
        int view_width;
        int allowed;
    } cases[] = {
        {"short words only", 100, 1},
        {"abcdefghij", 100, 1},           // 50 pixels: exactly half
        {"abcdefghijk", 100, 0},          // 55 pixels: wider than half
        {"abcdefghijk", 101, 0},          // half of 101 rounds down to 50
        {"text <NP> more", 600, 0},
        {"text </NP>", 600, 0},
        {"<IMG NAME=wide.bmp>", 600, 0},  // 400 wide
        {"<IMG NAME=b.bmp>", 60, 1},      // 30 wide: exactly half
    };
    // Example: "abcdefghijk" is 11 × 5 = 55 pixels, more than 100 / 2 = 50, so paging is not
    // allowed; ten letters make exactly 50 and are still allowed.
    for (const Case& c : cases) {
        Document* doc = format(c.pml, c.view_width);
        EXPECT_EQ(doc->paged_allowed, c.allowed) << c.pml;
        EXPECT_EQ(doc->paged, 0) << c.pml;
        release(doc);
    }
}

// The cases show that NAME puts the alignment back to its default of 4 and the gap to 2,
// ALIGN=right gives 1, left gives 0, middle or none give 4, S sets the gap (0 when it isn't a
// number), and I=1 alone sets the transparency flag.
TEST_F(FormatTest, PictureAlignmentGapAndTransparency) {
    struct Case {
        const char* pml;
        int align, gap, flag;
    } cases[] = {
        {"<IMG NAME=a.bmp>", 4, 2, 0},
        {"<IMG ALIGN=left NAME=a.bmp>", 4, 2, 0},  // NAME resets the alignment
        {"<IMG NAME=a.bmp ALIGN=left>", 0, 2, 0},
        {"<IMG NAME=a.bmp ALIGN=right S=8 I=1>", 1, 8, 1},
        {"<IMG NAME=a.bmp ALIGN=middle S=x I=2>", 4, 0, 0},
        {"<IMG NAME=a.bmp ALIGN=right ALIGN=none>", 4, 2, 0},
    };
    for (const Case& c : cases) {
        Document* doc = format(c.pml);
        Element* img = find(doc, "IMG");
        ASSERT_NE(img->picture, nullptr) << c.pml;
        EXPECT_EQ(img->align, c.align) << c.pml;
        EXPECT_EQ(img->gap, c.gap) << c.pml;
        EXPECT_EQ(doc->gap, c.gap) << c.pml;
        EXPECT_EQ(img->picture_flag, c.flag) << c.pml;
        EXPECT_EQ(img->picture->transparent, c.flag) << c.pml;
        // The element takes the size of a.bmp, 100 × 40, whatever the alignment.
        EXPECT_EQ(img->width, 100);
        EXPECT_EQ(img->height, 40);
        EXPECT_EQ(img->picture->panel, 0);
        EXPECT_EQ(img->picture->group, 257);
        release(doc);
    }
}

TEST_F(FormatTest, CommaNamesAndAnimations) {
    Document* doc = format("<IMG NAME=a.bmp,b.bmp><ANIM NAME=a.bmp,b.bmp M=1 F=3><ANIM>");
    Element* img = find(doc, "IMG");
    Element* anim = find(doc, "ANIM");
    // IMG takes a comma list as a single name, so it loads nothing and stays zero wide, while ANIM
    // splits the list into one surface per name.
    EXPECT_EQ(img->picture, nullptr);
    EXPECT_EQ(img->width, 0);
    ASSERT_NE(anim->picture, nullptr);
    EXPECT_EQ(anim->picture->kind, SPRITE_ANIMATION);
    EXPECT_EQ(anim->picture->surface_count, 2);
    EXPECT_EQ(anim->picture->mode, 1);
    EXPECT_EQ(anim->picture->value, 3);
    // b.bmp is 30 × 30, so the element is 30 wide.
    EXPECT_EQ(anim->width, 30);  // the last frame's size
    // An ANIM without NAME uses the latest name, and always makes a new animation.
    Element* second = find(doc, "ANIM", 1);
    ASSERT_NE(second->picture, nullptr);
    EXPECT_NE(second->picture, anim->picture);
    // With no F attribute the new animation's value is 1.
    EXPECT_EQ(second->picture->value, 1);
}

TEST_F(FormatTest, PicturesWithoutAName) {
    Document* doc = format("<IMG><IMG NAME><IMG NAME=\"\"><ANIM NAME>");
    // The text has no plain words, so every element is a picture tag, and none gets a picture or a
    // width.
    for (Element* e = doc->first; e; e = e->next) {
        EXPECT_EQ(e->picture, nullptr);
        EXPECT_EQ(e->width, 0);
    }
}

TEST_F(FormatTest, SkinSpritesAreShownButNotReleased) {
    // A sprite already on the display under the name "skinpic" is used as it is and never recorded
    // as owned.
    Sprite* skin = sprite_add_bitmap(display, "b.bmp", "skinpic", 5, 5, 0, 0, nullptr);
    int before = sprite_count();
    Document* doc = format("<IMG NAME=skinpic> <IMG NAME=a.bmp> <IMG NAME=a.bmp>");
    EXPECT_EQ(find(doc, "IMG")->picture, skin);
    EXPECT_EQ(find(doc, "IMG", 1)->picture, find(doc, "IMG", 2)->picture);
    // Both IMG tags naming a.bmp share one sprite, and a document with no text makes no face.
    EXPECT_EQ(sprite_count(), before + 1);  // a.bmp, made once; no text, so no font
    release(doc);
    EXPECT_EQ(sprite_count(), before);
    // After release the skin sprite is still on the display and can be found by name.
    EXPECT_EQ(sprite_find(display, "skinpic"), skin);
}

TEST_F(FormatTest, OwnedSpritesAreRecordedOnceAndReleased) {
    int before = sprite_count();
    Document* doc = format("a <COLOR TEXT=#ff0000> b <IMG NAME=a.bmp> <ANIM NAME=b.bmp>");
    // Four owned sprites: the white default face, the red face, a.bmp and the animation.
    EXPECT_EQ(doc->owned_count, 4u);
    EXPECT_EQ(doc_own_sprite(doc, doc->owned[0]), 1);
    // Recording a sprite that is already owned, or a null one, reports success and adds nothing.
    EXPECT_EQ(doc_own_sprite(doc, nullptr), 1);
    EXPECT_EQ(doc->owned_count, 4u);
    EXPECT_EQ(sprite_count(), before + 4);
    // Releasing empties the list and takes all four sprites off the display.
    doc_release_sprites(doc);
    EXPECT_EQ(doc->owned_count, 0u);
    EXPECT_EQ(sprite_count(), before);
}

// doc_free sits below the layout and reaches it only through the release the layout
// installs: everything the layout made for a document (its sprites, line, link and
// page tables and section list) goes back with it.
TEST_F(FormatTest, FreeingADocumentGivesBackWhatTheLayoutMade) {
    int sprites = sprite_count();
    int64_t bytes = mem_outstanding_bytes();
    Document* doc = lay("<SECTION NAME=s> a <IMG NAME=a.bmp> <COLOR TEXT=#ff0000> b");
    ASSERT_NE(doc->section_list, nullptr);
    ASSERT_NE(doc->lines, nullptr);
    ASSERT_NE(doc->owned, nullptr);
    EXPECT_GT(sprite_count(), sprites);
    release(doc);
    EXPECT_EQ(sprite_count(), sprites);
    // Outstanding bytes come back to their starting value, so every table the layout allocated for
    // the document was freed.
    EXPECT_EQ(mem_outstanding_bytes(), bytes);
}

// Past the owned list's starting size of 256 every picture, animation and face is
// still made, in force where it is asked for, and released with the document.
TEST_F(FormatTest, SpritesPastTheStartingSizeAreMadeAndReleased) {
    // DOC_OWNED_START + 44 gives 300 sprites of each kind, enough to make the owned list grow.
    const int n = DOC_OWNED_START + 44;
    for (int i = 0; i < n; i++)
        write_file(dir.file("p" + std::to_string(i) + ".bmp"), make_bmp_filled(1 + i % 50, 1 + i % 7, 0x00FF00));
    // Gives each index its own colour, so no face can be reused; for example i = 299 gives
    // 0x100000 + 299 × 0x101 = 0x112C2B.
    auto colour = [](int i) { return (uint32_t)(0x100000 + i * 0x101); };
    struct Case {
        const char* what;
        std::function<std::string(int)> piece;
        const char* element;
        std::function<void(const Element*, int)> check;
    } cases[] = {
        {"animations", [](int) { return std::string("<ANIM NAME=b.bmp>"); }, "ANIM",
         [](const Element* e, int i) {
             ASSERT_NE(e->picture, nullptr) << i;
             EXPECT_EQ(e->width, 30) << i;
         }},
        {"pictures", [](int i) { return "<IMG NAME=p" + std::to_string(i) + ".bmp>"; }, "IMG",
         [](const Element* e, int i) {
             ASSERT_NE(e->picture, nullptr) << i;
             EXPECT_EQ(e->width, 1 + i % 50) << i;
             EXPECT_EQ(e->height, 1 + i % 7) << i;
         }},
        {"faces", [&](int i) {
             char tag[32];
             // Each piece sets its colour before its word, so no run uses the default face and
             // exactly n faces are made; the tag is 22 characters, which fits the 32-byte buffer.
             std::snprintf(tag, sizeof tag, "<COLOR TEXT=#%06X>w ", colour(i));
             return std::string(tag);
         }, "w",
         [&](const Element* e, int i) {
             ASSERT_NE(e->font, nullptr) << i;
             EXPECT_EQ((uint32_t)e->font->color, colour(i)) << i;
         }},
    };
    for (const Case& c : cases) {
        std::string pml;
        for (int i = 0; i < n; i++) pml += c.piece(i);
        int before = sprite_count();
        Document* doc = format(pml);
        EXPECT_EQ(doc->owned_count, (uint32_t)n) << c.what;
        for (int i = 0; i < n; i++) c.check(find(doc, c.element, i), i);
        EXPECT_EQ(sprite_count(), before + n) << c.what;
        release(doc);
        EXPECT_EQ(sprite_count(), before) << c.what << ": every sprite goes with the document";
    }
}

// When memory for a longer list runs out, a sprite is not recorded, and one the
// formatter has just made is deleted rather than left behind.
TEST_F(FormatTest, OwnedListThatCannotGrow) {
    // The list is filled to exactly its starting size, so the next new sprite needs the list to
    // grow.
    Document* doc = parse("");
    for (int i = 0; i < DOC_OWNED_START; i++)
        ASSERT_EQ(doc_own_sprite(doc, sprite_add_empty(display, "own", 0, 0, 1, 1)), 1);
    Sprite* extra = sprite_add_empty(display, "extra", 0, 0, 1, 1);
    Sprite* made = sprite_add_empty(display, "made", 0, 0, 1, 1);
    int before = sprite_count();
    // Allocations fail from here on until mem_fail_after(-1), so the list cannot grow.
    mem_fail_after(0);
    EXPECT_EQ(doc_own_sprite(doc, extra), 0);
    EXPECT_EQ(doc_own_sprite(doc, doc->owned[0]), 1) << "one recorded already needs no room";
    // format_keep cannot record the sprite it was given, so it deletes "made" and returns null.
    EXPECT_EQ(format_keep(doc, display, made), nullptr);
    mem_fail_after(-1);
    EXPECT_EQ(doc->owned_count, (uint32_t)DOC_OWNED_START);
    EXPECT_EQ(doc_owns_sprite(doc, extra), 0);
    EXPECT_EQ(sprite_count(), before - 1);
    EXPECT_EQ(sprite_find(display, "made"), nullptr);
    EXPECT_EQ(doc_own_sprite(doc, extra), 1);
    EXPECT_EQ(doc->owned_count, (uint32_t)DOC_OWNED_START + 1);
    release(doc);
    // The 256 owned sprites plus extra go with the document and made is already gone, so the
    // display ends 258 sprites below the count taken once all of them existed.
    EXPECT_EQ(sprite_count(), before - 1 - DOC_OWNED_START - 1);
}

TEST_F(FormatTest, TitleLinkStateAndEmptyRuns) {
    Document* doc = parse("<TITLE NAME=\"My title\"><PRE>\n\n</PRE>word");
    int before = (int)elements(doc).size();
    doc_set_geometry(doc, 0, 0, 0, 0, 600, 400);
    // A nonzero title width is set here to show that doc_format puts it back to 0.
    doc->title_width = 7;
    ASSERT_EQ(doc_format(doc), 1);
    EXPECT_STREQ(doc->title, "My title");
    EXPECT_EQ(doc->title_width, 0);
    // The empty runs (after <PRE>, the empty line, the loose file's end) are gone.
    EXPECT_LT((int)elements(doc).size(), before);
    for (Element* e : elements(doc)) {
        // After formatting, text runs are aligned 0 and every other element is aligned 4.
        EXPECT_EQ(e->align, e->kind == ELEMENT_TEXT ? 0 : 4);
        if (e->kind == ELEMENT_TEXT) {
            EXPECT_STRNE(e->text, "");
        }
    }
    // A null document fails with 0.
    EXPECT_EQ(doc_format(nullptr), 0);
}

}  // namespace
