// Both skins of the sample magazine, loaded by the viewer's own skin reader on a
// headless display: every named part exists, lies on the screen, and no button
// covers another button or the text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/log.h"
#include "display/display.h"
#include "layout/layout.h"
#include "markup/document.h"
#include "skin/skin.h"
#include "sprites/sprite.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

// The buttons each skin must define, the four music slots among them; the overlap test checks them
// in this order.
static const char* const BUTTONS[] = {"up", "down", "left", "right", "exit", "menu", "help", "music", "move",
                                      "music01", "music02", "music03", "music04"};

struct Box {
    int left, top, right, bottom;
};

// For a button only the height of its first frame counts, not the sprite's full height; other
// sprites use their whole height.
static Box box_of(const Sprite* s) {
    int h = s->kind == SPRITE_BUTTON ? s->frame_h[0] : s->height;
    return {s->x, s->y, s->x + s->width, s->y + h};
}

// Strict comparisons: boxes that only touch count as apart, e.g. one ending at right 100 and
// another starting at left 100.
static bool overlap(Box a, Box b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Inside the 640 × 480 screen and neither empty nor inverted.
static bool on_screen(Box b) {
    return b.left >= 0 && b.top >= 0 && b.right <= 640 && b.bottom <= 480 && b.left < b.right && b.top < b.bottom;
}

class MagazineSkin : public ::testing::TestWithParam<const char*> {
protected:
    TempDir dir;
    Display* display = nullptr;
    // The archive is taken from the parent of the content folder, e.g. build/magazine/content
    // gives build/magazine/quorle.res. The music slots are cleared before load_skin fills them, so
    // slots from the previous skin cannot satisfy this one's checks.
    void SetUp() override {
        std::string content = QUORLE_MAGAZINE_CONTENT;
        dir.cd();
        log_open(dir.file("quorle.log").c_str());
        ASSERT_EQ(vdisk_open((content.substr(0, content.rfind('/')) + "/quorle.res").c_str()), 1);
        display = display_create(DISPLAY_HEADLESS, 640, 480, 32, 1);
        ASSERT_NE(display, nullptr);
        skin_clear_music_slots();
        ASSERT_EQ(load_skin(display, GetParam()), 1);
    }
    // Releases the display, the archive and the log in the reverse order of SetUp.
    void TearDown() override {
        display_shutdown(display);
        vdisk_close();
        log_close();
    }
};

TEST_P(MagazineSkin, HasEveryPartOnTheScreen) {
    Sprite* back = sprite_find(display, "tlo0");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width, 640);
    EXPECT_EQ(back->height, 480);
    for (const char* name : {"viewport", "title", "page"}) {
        Sprite* s = sprite_find(display, name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_TRUE(on_screen(box_of(s))) << name;
    }
    EXPECT_EQ(sprite_find(display, "page")->kind, SPRITE_PROGRESS);
    // An even width lets two columns of width / 2 fill the viewport exactly.
    EXPECT_EQ(display->viewport_width % 2, 0) << "two columns share the viewport";
    EXPECT_GE(display->title_bottom - display->title_y, 24) << "the title font is 24 rows high";
    for (const char* name : {"cursornormal", "cursorlink"}) {
        Sprite* s = sprite_find(display, name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->kind, SPRITE_ANIMATION);
        EXPECT_GE(s->surface_count, 3) << name;
    }
}

// Each button is checked against the text, the title, the reading bar and every button listed
// before it, so each pair of buttons is compared once.
TEST_P(MagazineSkin, ButtonsSitApartAndOffTheText) {
    Box viewport = box_of(sprite_find(display, "viewport"));
    Box title = box_of(sprite_find(display, "title"));
    Box bar = box_of(sprite_find(display, "page"));
    std::vector<Box> seen;
    for (const char* name : BUTTONS) {
        Sprite* s = sprite_find(display, name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->kind, SPRITE_BUTTON) << name;
        Box b = box_of(s);
        EXPECT_TRUE(on_screen(b)) << name;
        EXPECT_FALSE(overlap(b, viewport)) << name << " covers the text";
        EXPECT_FALSE(overlap(b, title)) << name << " covers the title";
        EXPECT_FALSE(overlap(b, bar)) << name << " covers the reading bar";
        for (const Box& other : seen) EXPECT_FALSE(overlap(b, other)) << name << " covers another button";
        seen.push_back(b);
    }
}

// Each of slots 1 to 4 must name a song that opens from the archive itself and not as a loose file
// beside it.
TEST_P(MagazineSkin, MusicButtonsPlaySongsOfTheArchive) {
    for (int slot = 1; slot <= 4; slot++) {
        const char* song = skin_music_slot(slot);
        ASSERT_NE(song, nullptr);
        ASSERT_GT(std::strlen(song), 0u) << "slot " << slot;
        VFile* f = vfile_open(song);
        ASSERT_NE(f, nullptr) << song;
        EXPECT_EQ(f->loose, 0) << song << " is not in the archive";
        vfile_close(f);
    }
}

// Each test of the suite runs on both skins, named by their skin files.
INSTANTIATE_TEST_SUITE_P(Both, MagazineSkin, ::testing::Values("panel.sdl", "panel1.sdl"));

// Every article laid out by the viewer's own layout in this skin's viewport: in two
// columns unless it asks for one, and the long guides over several spreads.
TEST_P(MagazineSkin, ArticlesLayOutInTheViewport) {
    // The one-column articles are laid out at the full width and are not paginated, so their
    // min_pages of 0 is never read.
    struct Case {
        const char* article;
        bool one_column;   // NP or a fixed region
        unsigned min_pages;
    } cases[] = {{"index.pml", false, 1},   {"readers.pml", false, 6}, {"authors.pml", false, 6},
                 {"skins.pml", false, 4},   {"music.pml", false, 1},   {"tracker.pml", false, 2},
                 {"plasma.pml", false, 2},  {"polski.pml", false, 2},  {"help.pml", true, 0},
                 {"tool.pml", true, 0},     {"layout.pml", true, 0},   {"error.pml", true, 0}};
    // Layout uses this skin's display until it is set back to null at the end of the test.
    layout_use_display(display);
    layout_set_trace(nullptr);
    int w = display->viewport_width, h = display->viewport_height;
    for (const Case& c : cases) {
        Document* doc = doc_load(c.article);
        ASSERT_NE(doc, nullptr) << c.article;
        doc_set_geometry(doc, 0, 0, display->viewport_x, display->viewport_y, w, h);
        doc_format(doc);
        if (!c.one_column) {
            // Two columns means a layout at half the viewport width with no fixed region;
            // pagination must then succeed and give at least the expected number of pages.
            EXPECT_EQ(doc_layout(doc, w / 2), 1) << c.article << " does not fit two columns";
            EXPECT_EQ(doc->has_stay, 0) << c.article;
            EXPECT_EQ(doc_paginate(doc), 1) << c.article;
            EXPECT_GE(doc->page_count, c.min_pages) << c.article;
        } else {
            EXPECT_EQ(doc_layout(doc, w), 1) << c.article << " does not fit one column";
            // A one-column article must either forbid paging or hold a fixed region.
            EXPECT_TRUE(doc->paged_allowed == 0 || doc->has_stay == 1) << c.article << " was meant for one column";
        }
        doc_free(doc);
    }
    // Checked before the display is cleared, so it confirms the setting held through every
    // article.
    EXPECT_NE(layout_display(), nullptr);
    layout_use_display(nullptr);
}

TEST_P(MagazineSkin, InfoTemplateLaysOutBeside) {
    layout_use_display(display);
    layout_set_trace(nullptr);
    Document* doc = doc_load("info.pml");
    ASSERT_NE(doc, nullptr);
    doc_set_geometry(doc, 0, 0, display->viewport_x, display->viewport_y, display->viewport_width, display->viewport_height);
    doc_format(doc);
    // Only the half-width layout is checked; the template is not paginated.
    EXPECT_EQ(doc_layout(doc, display->viewport_width / 2), 1) << "the description's placeholder must fit half the viewport";
    doc_free(doc);
    layout_use_display(nullptr);
}
