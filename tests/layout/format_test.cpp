// The formatter: fonts and colours of text runs, visited-link fonts, the tags it
// reads, pictures and their placement, and what a document owns.
#include "layout_fixture.h"

#include "sprites/font.h"

namespace {

class FormatTest : public LayoutTest {};

TEST(ParseColour, Cases) {
    struct Case {
        const char* text;
        uint32_t colour;
    } cases[] = {
        {"#ffffff", 0xFFFFFF}, {"#101010", 0x101010}, {"#ABCDEF", 0xABCDEF}, {"#abcdef", 0xABCDEF},
        {"#1f2", 0x1F2000},    {"#xyz123", 0x000123}, {"x8f8f8f", 0x8F8F8F}, {"#", 0},
        {"", 0},               {"#1234567", 0x123456}, {"#12 456", 0x120456}, {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_colour(c.text), c.colour) << (c.text ? c.text : "(none)");
}

TEST_F(FormatTest, DefaultColoursAndVisitedFonts) {
    struct Case {
        int history;
    } cases[] = {{1}, {0}};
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
        EXPECT_EQ(after->font, plain->font);
        EXPECT_EQ(plain->visited_font, nullptr);
        if (c.history) {
            ASSERT_NE(linked->visited_font, nullptr);
            EXPECT_EQ(linked->visited_font->color, 0x5F5F5F);
        } else {
            EXPECT_EQ(linked->visited_font, nullptr);
        }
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
    EXPECT_EQ(find(doc, "c")->font, find(doc, "a")->font);
    EXPECT_EQ(find(doc, "d")->font, find(doc, "b")->font);
    EXPECT_EQ(doc->owned_count, 2u);
    EXPECT_EQ(doc->link_colour, 0x00FF00u);
    EXPECT_EQ(doc->visited_colour, 0x0000FFu);
}

TEST_F(FormatTest, FontFacesAndTheirColours) {
    Document* doc = format("a <FONT NAME=big.bmp> b <LINK NAME=x.pml><FONT NAME=big.bmp> c </LINK>"
                           "<FONT NAME=nosuch> d <FONT NAME=missing.jpg> e");
    EXPECT_STREQ(find(doc, "b")->font->file, "big.bmp");
    EXPECT_EQ(find(doc, "b")->width, 10);
    EXPECT_EQ(find(doc, "b")->height, 20);
    // A FONT inside a LINK makes the face in the link colour.
    EXPECT_EQ(find(doc, "c")->font->color, 0x8F8F8F);
    EXPECT_EQ(find(doc, "FONT", 1)->font, find(doc, "c")->font);
    // An unknown face without ".bmp" leaves no font: the next run falls back to font1.
    EXPECT_EQ(find(doc, "FONT", 2)->font, nullptr);
    EXPECT_STREQ(find(doc, "d")->font->file, "font1.bmp");
    EXPECT_STREQ(find(doc, "e")->font->file, "font1.bmp");
}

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
    for (const Case& c : cases) {
        Document* doc = format(c.pml, c.view_width);
        EXPECT_EQ(doc->paged_allowed, c.allowed) << c.pml;
        EXPECT_EQ(doc->paged, 0) << c.pml;
        release(doc);
    }
}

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
    EXPECT_EQ(img->picture, nullptr);
    EXPECT_EQ(img->width, 0);
    ASSERT_NE(anim->picture, nullptr);
    EXPECT_EQ(anim->picture->kind, SPRITE_ANIMATION);
    EXPECT_EQ(anim->picture->surface_count, 2);
    EXPECT_EQ(anim->picture->mode, 1);
    EXPECT_EQ(anim->picture->value, 3);
    EXPECT_EQ(anim->width, 30);  // the last frame's size
    // An ANIM without NAME uses the latest name, and always makes a new animation.
    Element* second = find(doc, "ANIM", 1);
    ASSERT_NE(second->picture, nullptr);
    EXPECT_NE(second->picture, anim->picture);
    EXPECT_EQ(second->picture->value, 1);
}

TEST_F(FormatTest, PicturesWithoutAName) {
    Document* doc = format("<IMG><IMG NAME><IMG NAME=\"\"><ANIM NAME>");
    for (Element* e = doc->first; e; e = e->next) {
        EXPECT_EQ(e->picture, nullptr);
        EXPECT_EQ(e->width, 0);
    }
}

TEST_F(FormatTest, SkinSpritesAreShownButNotReleased) {
    Sprite* skin = sprite_add_bitmap(display, "b.bmp", "skinpic", 5, 5, 0, 0, nullptr);
    int before = sprite_count();
    Document* doc = format("<IMG NAME=skinpic> <IMG NAME=a.bmp> <IMG NAME=a.bmp>");
    EXPECT_EQ(find(doc, "IMG")->picture, skin);
    EXPECT_EQ(find(doc, "IMG", 1)->picture, find(doc, "IMG", 2)->picture);
    EXPECT_EQ(sprite_count(), before + 1);  // a.bmp, made once; no text, so no font
    release(doc);
    EXPECT_EQ(sprite_count(), before);
    EXPECT_EQ(sprite_find(display, "skinpic"), skin);
}

TEST_F(FormatTest, OwnedSpritesAreRecordedOnceAndReleased) {
    int before = sprite_count();
    Document* doc = format("a <COLOR TEXT=#ff0000> b <IMG NAME=a.bmp> <ANIM NAME=b.bmp>");
    EXPECT_EQ(doc->owned_count, 4u);
    EXPECT_EQ(doc_own_sprite(doc, doc->owned[0]), 1);
    EXPECT_EQ(doc_own_sprite(doc, nullptr), 1);
    EXPECT_EQ(doc->owned_count, 4u);
    EXPECT_EQ(sprite_count(), before + 4);
    doc_release_sprites(doc);
    EXPECT_EQ(doc->owned_count, 0u);
    EXPECT_EQ(sprite_count(), before);
}

TEST_F(FormatTest, NoMoreSpritesThanTheDocumentCanRelease) {
    std::string pml;
    for (int i = 0; i < 300; i++) pml += "<ANIM NAME=b.bmp>";
    int before = sprite_count();
    Document* doc = format(pml);
    EXPECT_EQ(doc->owned_count, 256u);
    EXPECT_NE(find(doc, "ANIM", 255)->picture, nullptr);
    EXPECT_EQ(find(doc, "ANIM", 256)->picture, nullptr);
    EXPECT_EQ(doc_own_sprite(doc, sprite_add_empty(display, "x", 0, 0, 1, 1)), 0);
    release(doc);
    EXPECT_EQ(sprite_count(), before + 1);  // only the empty sprite made by hand stays
}

TEST_F(FormatTest, TitleLinkStateAndEmptyRuns) {
    Document* doc = parse("<TITLE NAME=\"My title\"><PRE>\n\n</PRE>word");
    int before = (int)elements(doc).size();
    doc_set_geometry(doc, 0, 0, 0, 0, 600, 400);
    doc->title_width = 7;
    ASSERT_EQ(doc_format(doc), 1);
    EXPECT_STREQ(doc->title, "My title");
    EXPECT_EQ(doc->title_width, 0);
    // The empty runs (after <PRE>, the empty line, the loose file's end) are gone.
    EXPECT_LT((int)elements(doc).size(), before);
    for (Element* e : elements(doc)) {
        EXPECT_EQ(e->align, e->kind == ELEMENT_TEXT ? 0 : 4);
        if (e->kind == ELEMENT_TEXT) {
            EXPECT_STRNE(e->text, "");
        }
    }
    EXPECT_EQ(doc_format(nullptr), 0);
}

}  // namespace
