// Lookups by name while an article is formatted, laid out and released: its
// sections, the faces and pictures it asks the display for, and the sprites it owns.
// Each takes work in proportion to the article, not to the article times what it has
// named so far: the records compared with a key are counted and bounded per element.
#include <cstdio>
#include <string>

#include "layout_fixture.h"
#include "markup/name_index.h"
#include "support/bmp_file.h"

namespace {

class LookupTest : public LayoutTest {};

// `count` sections with a word each, and after every tenth a PAGE going back to an
// earlier one.
std::string sections(int count) {
    std::string out;
    for (int i = 0; i < count; i++) {
        out += "<SECTION NAME=#s" + std::to_string(i) + ">w ";
        if (i % 10 == 9) out += "<PAGE Y=#s" + std::to_string(i / 2) + "> ";
    }
    return out;
}

// `colours` words in colours of their own (a font each), then `count` FONT tags,
// pictures and words in links, each of which looks a face or a picture up among them.
std::string faces(int colours, int count) {
    std::string out;
    char colour[16];
    for (int i = 0; i < colours; i++) {
        std::snprintf(colour, sizeof colour, "#%06x", 0x100000 + i);
        out += std::string("<COLOR TEXT=") + colour + ">c ";
    }
    out += "<COLOR TEXT=#ffffff>";
    for (int i = 0; i < count; i++) {
        if (i % 3 == 0) out += "<FONT NAME=big.bmp>a ";
        else if (i % 3 == 1) out += "<IMG NAME=b.bmp> ";
        else out += "<LINK NAME=x.pml>l</LINK> ";
    }
    return out;
}

// `count` pictures of names of their own, each made, owned and released with the
// article.
std::string pictures(const TempDir& dir, int count) {
    std::string out, picture = make_bmp_filled(4, 4, 0x00FF00);
    for (int i = 0; i < count; i++) {
        std::string name = "p" + std::to_string(i) + ".bmp";
        write_file(dir.file(name), picture);
        out += "<IMG NAME=" + name + "> ";
    }
    return out;
}

TEST_F(LookupTest, NamesAreFoundWithoutWalkingWhatWasNamedBefore) {
    g_settings.history = 1;
    struct Case {
        const char* what;
        std::string pml;
        int elements;  // sections, PAGEs, fonts made, FONT, IMG and LINK tags, pictures
    } cases[] = {
        {"sections", sections(3000), 3300},
        {"faces and a picture", faces(400, 1200), 1600},
        {"pictures of their own", pictures(dir, 400), 400},
    };
    for (const Case& c : cases) {
        uint64_t before = g_key_comparisons;
        Document* doc = lay(c.pml, 300);
        release(doc);
        uint64_t compared = g_key_comparisons - before;
        EXPECT_LE(compared, 8u * (uint64_t)c.elements) << c.what << ": " << compared << " records compared";
    }
}

TEST_F(LookupTest, SectionsKeepTheFirstDefinitionAmongMany) {
    std::string pml = sections(2000) + "<B><SECTION NAME=#s7>x<B><PAGE Y=#s7>y";
    Document* doc = lay(pml, 300);
    ASSERT_NE(doc->section_list, nullptr);
    int count = 0;
    for (const Element* s = doc->section_list->first; s; s = s->next) count++;
    EXPECT_EQ(count, 2000) << "a name defined again is not listed again";
    Element* seventh = doc->section_list->first;
    for (int i = 0; i < 7; i++) seventh = seventh->next;
    EXPECT_STREQ(seventh->text, "#s7");
    EXPECT_EQ(find(doc, "y")->y, seventh->section_y);
}

}  // namespace
