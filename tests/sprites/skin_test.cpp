// Loading SDL skins: elements, values, music slots and the places they set.
#include "sprite_fixture.h"

#include "skin/skin.h"
#include "sprites/font.h"

namespace {

class SkinTest : public SpriteTest {
protected:
    void open_skin(const std::string& sdl) {
        open({{"panel.sdl", sdl}, {"a.bmp", make_bmp_filled(10, 10, 0x336699)},
              {"b.bmp", make_bmp_filled(20, 10, 0x996633)}});
        // Music slots are read through free functions rather than through the display, so each
        // test starts by emptying them.
        skin_clear_music_slots();
        // load_skin returns 1 once the whole file has been read.
        ASSERT_EQ(load_skin(display, "panel.sdl"), 1);
    }
};

TEST(SkinColour, Parsing) {
    struct Case {
        const char* text;
        int32_t colour;
    } cases[] = {{"#ff8000", 0xFF8000}, {"#FF8000", 0xFF8000}, {"#111111", 0x111111}, {"#00GG00", 0x000000},
                 {"#12", 0x120000}, {"", 0}, {"x0000FF", 0x0000FF}};
    for (const Case& c : cases) EXPECT_EQ(skin_parse_colour(c.text), c.colour) << c.text;
}

TEST_F(SkinTest, LowerCaseElementsActLikeUpperCase) {
    // Element and attribute names match in either case; T sets transparent and G sets the group.
    open_skin("<bitmap file=a.bmp name=x x=5 y=6>\n<BITMAP FILE=a.bmp NAME=y X=7 Y=8 T=1 G=3>");
    Sprite* x = sprite_find(display, "x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->kind, SPRITE_BITMAP);
    EXPECT_EQ(x->x, 5);
    EXPECT_EQ(x->y, 6);
    // Without T the sprite is not transparent.
    EXPECT_EQ(x->transparent, 0);
    Sprite* y = sprite_find(display, "y");
    ASSERT_NE(y, nullptr);
    EXPECT_EQ(y->transparent, 1);
    EXPECT_EQ(y->group, 3);
}

TEST_F(SkinTest, DefaultsAndValues) {
    open_skin("<EMPTY NAME=viewport X=10 Y=20 W=300 H=200>");
    // Values the skin leaves unset: a white title colour, the title font "font1.bmp" and no start
    // music.
    EXPECT_EQ(display->title_colour, 0xFFFFFFu);
    EXPECT_STREQ(display->title_font, "font1.bmp");
    EXPECT_STREQ(display->start_music, "");
    EXPECT_EQ(display->viewport_x, 10);
    EXPECT_EQ(display->viewport_height, 200);
    // The viewport rectangle's right and bottom are X + W = 310 and Y + H = 220.
    EXPECT_EQ(display->viewport_rect.right, 310);
    EXPECT_EQ(display->viewport_rect.bottom, 220);
}

TEST_F(SkinTest, EveryElement) {
    open_skin(
        "<TITLECOLOR NAME=#ff8000><TITLEFONT NAME=big.bmp>\n"
        "<REPLACECOLOR SRC=#FFFFFF DST=#00FF00>\n"
        "<BUTTON FILE=b.bmp NAME=up X=1 Y=2>\n"
        "<PROGRESSBAR FILE=b.bmp NAME=page X=3 Y=4>\n"
        "<CURSORNORMAL FILE=a.bmp,a.bmp M=1 S=2><CURSORLINK FILE=a.bmp>\n"
        "<EMPTY NAME=title X=100 Y=5 W=200 H=20>\n"
        "<STARTCOVER FILE=start.jpg><ENDCOVER FILE=\"end.jpg\"><STARTMUSIC FILE=song.xm>\n"
        "words outside tags are ignored BITMAP\n");
    // TITLECOLOR takes its colour from NAME, and REPLACECOLOR adds a colour rule from SRC to DST.
    EXPECT_EQ(display->title_colour, 0xFF8000u);
    EXPECT_STREQ(display->title_font, "big.bmp");
    EXPECT_EQ(color_rule_apply(display, 0xFFFFFF), 0x00FF00);
    EXPECT_EQ(sprite_find(display, "up")->kind, SPRITE_BUTTON);
    EXPECT_EQ(sprite_find(display, "page")->kind, SPRITE_PROGRESS);
    // CURSORNORMAL becomes an animation named after the element, with M as its mode and S as its
    // value, put in group 250, kept out of the panel and drawn transparent.
    Sprite* cursor = sprite_find(display, "cursornormal");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->kind, SPRITE_ANIMATION);
    EXPECT_EQ(cursor->mode, 1);
    EXPECT_EQ(cursor->value, 2);
    EXPECT_EQ(cursor->group, 250);
    EXPECT_EQ(cursor->panel, 0);
    EXPECT_EQ(cursor->transparent, 1);
    EXPECT_NE(sprite_find(display, "cursorlink"), nullptr);
    // The EMPTY area named title sets the title box: right 100 + 200 = 300 and bottom 5 + 20 = 25.
    EXPECT_EQ(display->title_x, 100);
    EXPECT_EQ(display->title_right, 300);
    EXPECT_EQ(display->title_bottom, 25);
    EXPECT_STREQ(display->start_cover, "start.jpg");
    // The quotes around a FILE value are removed.
    EXPECT_STREQ(display->end_cover, "end.jpg");
    EXPECT_STREQ(display->start_music, "song.xm");
}

TEST_F(SkinTest, MusicSlotsNeedTheExactNameBeforeMusic) {
    open_skin(
        "<BUTTON FILE=none NAME=music03 MUSIC=song.xm>\n"
        "<BUTTON FILE=none NAME=Music04 MUSIC=other.xm>\n"
        "<BUTTON FILE=none MUSIC=early.xm NAME=music05>\n"
        "<BUTTON FILE=none NAME=music08 MUSIC=last.mo3>");
    // A slot is set only by a NAME of exactly "music" and two digits given before MUSIC, so
    // Music04 sets nothing.
    EXPECT_STREQ(skin_music_slot(3), "song.xm");
    EXPECT_STREQ(skin_music_slot(4), "");
    EXPECT_STREQ(skin_music_slot(5), "");  // MUSIC before NAME: no name in force
    EXPECT_STREQ(skin_music_slot(8), "last.mo3");
    EXPECT_STREQ(skin_music_slot(0), "");
    EXPECT_STREQ(skin_music_slot(9), "");
    EXPECT_EQ(sprite_find(display, "music03"), nullptr);  // FILE=none creates no sprite
}

TEST_F(SkinTest, CommaBitmapCreatesNothingAndMissingViewportKeepsTheOldOne) {
    // A BITMAP whose FILE holds a comma list creates no sprite, and the load still succeeds.
    open({{"panel.sdl", "<BITMAP FILE=a.bmp,b.bmp NAME=anim>"}, {"a.bmp", make_bmp_filled(2, 2, 0xFFFFFF)}});
    display->viewport_x = 42;
    ASSERT_EQ(load_skin(display, "panel.sdl"), 1);
    EXPECT_EQ(sprite_find(display, "anim"), nullptr);
    // The skin has no viewport element, so the value set beforehand stays.
    EXPECT_EQ(display->viewport_x, 42);
}

TEST_F(SkinTest, MissingSkinOrPictureIsFatal) {
    open({{"panel.sdl", "<BITMAP FILE=gone.bmp NAME=x>"}});
    // panel1.sdl is not in the archive, so the load ends the process with status 0 after logging
    // the message.
    EXPECT_EXIT(load_skin(display, "panel1.sdl"), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(log().find("ERROR: Can't load SDL ! [panel1.sdl] - file not found\n"), std::string::npos);
    // The skin itself loads, but the picture it names is missing, which is just as fatal.
    EXPECT_EXIT(load_skin(display, "panel.sdl"), ::testing::ExitedWithCode(0), "");
    EXPECT_NE(log().find("ERROR: Error while loading bitmap - [gone.bmp] - probably file not found\n"), std::string::npos);
}

}  // namespace
