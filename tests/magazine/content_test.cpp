// The packed sample magazine: every article and skin reads cleanly with the
// system's own parser, uses only attributes its tags know, names only files the
// archive holds, links only to articles and places that exist, and writes only
// characters the proportional fonts can draw.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/surface.h"
#include "markup/document.h"
#include "pictures/pictures.h"
#include "sprites/font.h"
#include "sprites/sprite.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

static std::string archive_path() {
    std::string content = QUORLE_MAGAZINE_CONTENT;
    return content.substr(0, content.rfind('/')) + "/quorle.res";
}

class MagazineContent : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(vdisk_open(archive_path().c_str()), 1) << archive_path(); }
    void TearDown() override { vdisk_close(); }

    static std::set<std::string> entries() {
        std::set<std::string> names;
        for (int i = 0; i < vdisk_entry_count(); i++) names.insert(vdisk_entry_name(i));
        return names;
    }
    static std::vector<std::string> entries_ending(const char* suffix) {
        std::vector<std::string> out;
        for (const std::string& n : entries())
            if (n.size() > std::strlen(suffix) && n.compare(n.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                out.push_back(n);
        return out;
    }
};

static const std::map<std::string, std::set<std::string>> ARTICLE_TAGS = {
    {"TITLE", {"NAME"}},        {"AUTHOR", {"NAME"}},     {"FONT", {"NAME"}},
    {"COLOR", {"NAME", "TEXT", "LINK", "ULINK"}},         {"LINK", {"NAME", "DESC"}},
    {"IMG", {"NAME", "ALIGN", "I", "S"}},                 {"ANIM", {"NAME", "ALIGN", "I", "S", "M", "F"}},
    {"SECTION", {"NAME"}},      {"PAGE", {"START", "END", "Y", "STAY"}},
    {"B", {}}, {"J", {}}, {"C", {}}, {"R", {}}, {"L", {}}, {"LINE", {}}, {"PRE", {}}, {"DOTS", {}}, {"NP", {}}};

static const std::map<std::string, std::set<std::string>> SKIN_TAGS = {
    {"BITMAP", {"FILE", "NAME", "X", "Y", "T", "G"}},    {"BUTTON", {"FILE", "NAME", "X", "Y", "T", "G", "MUSIC"}},
    {"PROGRESSBAR", {"FILE", "NAME", "X", "Y", "T", "G"}}, {"EMPTY", {"NAME", "X", "Y", "W", "H"}},
    {"CURSORNORMAL", {"FILE", "M", "S"}},                 {"CURSORLINK", {"FILE", "M", "S"}},
    {"TITLECOLOR", {"NAME"}}, {"TITLEFONT", {"NAME"}},    {"REPLACECOLOR", {"SRC", "DST"}},
    {"STARTCOVER", {"FILE"}}, {"ENDCOVER", {"FILE"}},     {"STARTMUSIC", {"FILE"}}};

static std::vector<std::string> split_commas(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t comma; (comma = list.find(',', start)) != std::string::npos; start = comma + 1)
        out.push_back(list.substr(start, comma - start));
    out.push_back(list.substr(start));
    return out;
}

// Names of the files a tag refers to (pictures, fonts, modules).
static std::vector<std::string> files_named(const Element* e, bool skin) {
    std::vector<std::string> out;
    for (const Attribute* a = e->attributes; a; a = a->next) {
        if (!a->value) continue;
        std::string tag = e->text, name = a->name;
        if (skin && (name == "FILE" || name == "MUSIC") && std::strcmp(a->value, "none") != 0)
            for (const std::string& f : split_commas(a->value)) out.push_back(f);
        if (skin && tag == "TITLEFONT") out.push_back(a->value);
        if (!skin && name == "NAME" && (tag == "IMG" || tag == "ANIM" || tag == "FONT"))
            for (const std::string& f : split_commas(a->value)) out.push_back(f);
    }
    return out;
}

static const char* attribute(const Element* e, const char* name) {
    for (const Attribute* a = e->attributes; a; a = a->next)
        if (std::strcmp(a->name, name) == 0) return a->value;
    return nullptr;
}

static std::set<std::string> sections_of(const std::string& article) {
    std::set<std::string> out;
    Document* doc = doc_load(article.c_str());
    for (const Element* e = doc ? doc->first : nullptr; e; e = e->next)
        if (e->kind == 2 && std::strcmp(e->text, "SECTION") == 0 && attribute(e, "NAME")) out.insert(attribute(e, "NAME"));
    doc_free(doc);
    return out;
}

TEST_F(MagazineContent, HoldsEveryFileTheViewerAsksFor) {
    std::set<std::string> names = entries();
    for (const char* n : {"index.pml", "info.pml", "error.pml", "help.pml", "music.pml", "panel.sdl", "panel1.sdl",
                          "plazma.jpg", "font1.bmp", "dosfont.bmp"})
        EXPECT_TRUE(names.count(n)) << n << " is missing from the archive";
}

TEST_F(MagazineContent, TagsUseKnownAttributesAndExistingFiles) {
    std::set<std::string> names = entries();
    ASSERT_GE(entries_ending(".pml").size(), 10u);
    ASSERT_EQ(entries_ending(".sdl").size(), 2u);
    for (bool skin : {false, true}) {
        const auto& table = skin ? SKIN_TAGS : ARTICLE_TAGS;
        for (const std::string& file : entries_ending(skin ? ".sdl" : ".pml")) {
            Document* doc = doc_load(file.c_str());
            ASSERT_NE(doc, nullptr) << file;
            for (const Element* e = doc->first; e; e = e->next) {
                if (e->kind != 2 || e->text[0] == '!') continue;
                auto known = table.find(e->text);
                ASSERT_NE(known, table.end()) << file << ": unknown tag " << e->text;
                for (const Attribute* a = e->attributes; a; a = a->next)
                    EXPECT_TRUE(known->second.count(a->name)) << file << ": tag " << e->text << " has attribute '" << a->name << "'";
                for (const std::string& f : files_named(e, skin))
                    EXPECT_TRUE(names.count(f)) << file << ": " << e->text << " names " << f << ", which is not in the archive";
            }
            doc_free(doc);
        }
    }
}

TEST_F(MagazineContent, LinksLeadToArticlesAndPlacesThatExist) {
    std::set<std::string> names = entries();
    for (const std::string& file : entries_ending(".pml")) {
        Document* doc = doc_load(file.c_str());
        ASSERT_NE(doc, nullptr) << file;
        for (const Element* e = doc->first; e; e = e->next) {
            if (e->kind != 2 || e->form != 3 || std::strcmp(e->text, "LINK") != 0) continue;
            const char* target = attribute(e, "NAME");
            ASSERT_NE(target, nullptr) << file << ": a LINK without NAME";
            std::string t = target;
            // A description is drawn on one line inside the 260-pixel box of info.pml.
            EXPECT_LE(std::strlen(attribute(e, "DESC") ? attribute(e, "DESC") : ""), 34u) << file << ": long DESC of " << t;
            if (t == "pelmo://exit" || t.rfind("http://", 0) == 0 || t.rfind("mailto:", 0) == 0) continue;
            if (t.find(".xm") != std::string::npos) {
                EXPECT_TRUE(names.count(t)) << file << ": module " << t << " missing";
                continue;
            }
            std::string article = t.substr(0, t.find('#'));
            if (article == "missing.pml") continue;  // the contents page tests the error page on purpose
            ASSERT_TRUE(names.count(article)) << file << ": link to missing article " << article;
            if (t.find('#') != std::string::npos) {
                EXPECT_TRUE(sections_of(article).count(t.substr(t.find('#')))) << file << ": " << article << " has no place " << t;
            }
        }
        doc_free(doc);
    }
}

// Characters without a picture in the proportional fonts; they would show as gaps.
// The bytes code page 1250 prints with ink: all from 0x21 except the delete code, the
// five unassigned positions, the no-break space and the soft hyphen.
static bool printable_with_ink(unsigned char c) {
    if (c <= 0x20 || c == 0x7F || c == 0xA0 || c == 0xAD) return false;
    return c != 0x81 && c != 0x83 && c != 0x88 && c != 0x90 && c != 0x98;
}

// The sample's faces draw every printable character; the blank and the no-break space
// are blanks by nature.
static bool drawable(unsigned char c) { return c == ' ' || c == 0xA0 || printable_with_ink(c); }

TEST_F(MagazineContent, TextUsesOnlyCharactersTheFontsDraw) {
    for (const std::string& file : entries_ending(".pml")) {
        Document* doc = doc_load(file.c_str());
        ASSERT_NE(doc, nullptr) << file;
        bool grid = false;  // the fixed-grid face draws every code
        for (const Element* e = doc->first; e; e = e->next) {
            if (e->kind == 2 && std::strcmp(e->text, "FONT") == 0 && attribute(e, "NAME"))
                grid = std::strcmp(attribute(e, "NAME"), "dosfont.bmp") == 0;
            if (e->kind != 1 || grid) continue;
            for (const unsigned char* p = (const unsigned char*)e->text; *p; p++)
                EXPECT_TRUE(*p == ' ' || drawable(*p)) << file << ": '" << e->text << "' holds byte " << (int)*p;
        }
        doc_free(doc);
    }
}

TEST_F(MagazineContent, InfoTemplateLeavesRoomForDescriptions) {
    Document* doc = doc_load("info.pml");
    ASSERT_NE(doc, nullptr);
    const Element* text = doc->first;
    while (text && text->kind != 1) text = text->next;
    ASSERT_NE(text, nullptr) << "info.pml has no word to hold the description";
    EXPECT_GE(std::strlen(text->text), 40u);
    doc_free(doc);
}

// The font pictures as the viewer reads them from the archive: the 106 glyphs and
// the extra ones of every other printable character each, and the grid font 256
// cells of 16 rows.
TEST_F(MagazineContent, FontPicturesScanAsTheViewerCutsThem) {
    for (const char* name : {"font1.bmp", "font2.bmp", "font3.bmp", "font4.bmp"}) {
        Bitmap* bmp = load_bitmap(name);
        ASSERT_NE(bmp, nullptr) << name;
        EXPECT_EQ(font_scan_glyphs(bmp->pixels, bmp->width, bmp->height, nullptr, nullptr, 0),
                  (int)FONT_EXTENDED_GLYPH_COUNT) << name;
        EXPECT_LT(bmp->height, 32) << name;
        bitmap_free(bmp);
    }
    Bitmap* grid = load_bitmap("dosfont.bmp");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->width, 8);
    EXPECT_EQ(grid->height, 16 * 256);
    bitmap_free(grid);
}

// font3.bmp is wider than the screen: its pieces start at a glyph's first column
// and end at a glyph's last, so that no piece repeats columns of the one before.
TEST_F(MagazineContent, WideFontPiecesStartAtTheirFirstGlyph) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    ASSERT_NE(display, nullptr);
    Sprite* font = font_load(display, "font3.bmp", "font3.bmp", 0xFFFFFF, nullptr);
    ASSERT_GE(font->surface_count, 2) << "font3.bmp is meant to be split";
    std::vector<int> widths;
    for (int p = 0; p < font->surface_count; p++) widths.push_back(font->surfaces[p]->width);
    int glyphs = font->frame_count + font->extra_glyphs;
    for (int g = 0; g < glyphs; g++) {
        int piece = font->frame_surface[g];
        if (g == 0 || font->frame_surface[g - 1] != piece) {
            EXPECT_EQ(font->frame_x[g], 0) << "glyph " << g;
        }
        if (g + 1 == glyphs || font->frame_surface[g + 1] != piece) {
            EXPECT_EQ(font->frame_x[g] + font->frame_w[g], widths[piece]) << "glyph " << g;
        }
    }
    display_shutdown(display);
}

// Every printable byte of code page 1250, in every face of the sample, is drawn with a
// glyph of its own (not the blank a character without one leaves), with ink inside
// the face's height.
TEST_F(MagazineContent, EveryFaceDrawsEveryPrintableCharacter) {
    Display* display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
    ASSERT_NE(display, nullptr);
    for (const char* name : {"font1.bmp", "font2.bmp", "font3.bmp", "font4.bmp", "dosfont.bmp"}) {
        Sprite* font = font_load(display, name, name, 0xFFFFFF, nullptr);
        int grid = font->kind == SPRITE_GRID_FONT;
        for (int b = 0x20; b < 0x100; b++) {
            if (!printable_with_ink((unsigned char)b)) continue;
            char text[2] = {(char)b, 0};
            if (!grid) EXPECT_GE(font_glyph(font, (unsigned char)b), 0) << name << " byte " << b;
            display_set_target(display, nullptr);
            display_clear_target(display);
            text_draw(font, text, 0, 0, nullptr);
            int ink = 0;
            const Surface* back = display->back_buffer;
            for (int y = 0; y < font->height; y++)
                for (int x = 0; x < 40; x++)
                    ink += *reinterpret_cast<const uint32_t*>(back->pixels + (long)y * back->pitch + x * 4) != 0;
            EXPECT_GT(ink, 0) << name << " draws nothing for byte " << b;
        }
    }
    display_shutdown(display);
}

// Pictures the viewer needs at full screen size: the covers, the background of
// both skins and the plasma map, whose blue channel must run over 0..255.
TEST_F(MagazineContent, FullScreenPicturesAreFullScreen) {
    for (const char* name : {"cover1.jpg", "cover2.jpg", "plazma.jpg", "s0_back.bmp", "s1_back.jpg"}) {
        Bitmap* bmp = load_bitmap(name);
        ASSERT_NE(bmp, nullptr) << name;
        EXPECT_EQ(bmp->width, 640) << name;
        EXPECT_EQ(bmp->height, 480) << name;
        if (std::strcmp(name, "plazma.jpg") == 0) {
            uint32_t lo = 255, hi = 0;
            for (int i = 0; i < bmp->width * bmp->height; i++) {
                uint32_t blue = bmp->pixels[i] & 0xFF;
                lo = blue < lo ? blue : lo;
                hi = blue > hi ? blue : hi;
            }
            EXPECT_EQ(lo, 0u);
            EXPECT_EQ(hi, 255u);
        }
        bitmap_free(bmp);
    }
}
