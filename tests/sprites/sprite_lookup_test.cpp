// Finding sprites by name, by name and colour (fonts) and colour rules by colour, and
// knowing whether a sprite is still listed: always the first in list order, as a walk
// of the list finds it, through any order of creations and deletions, after a
// restore and when memory runs out for the index; and without walking the list.
#include <string>
#include <vector>

#include "base/memory.h"
#include "markup/name_index.h"
#include "sprite_fixture.h"
#include "sprites/font.h"

namespace {

class SpriteLookupTest : public SpriteTest {
protected:
    const std::vector<std::string> names = {"a", "b", "c", "", "A"};
    const std::vector<int32_t> colours = {0, 1, 2};

    // A sprite of one of the names: an empty area (colour 0), or a colour rule of
    // the colour, which fonts are found by as well.
    Sprite* add(int name, int colour, int rule) {
        const char* text = names[name].c_str();
        if (rule) return sprite_add_color_rule(display, text, colours[colour], 100 + colour);
        return sprite_add_empty(display, text, 0, 0, 1, 1);
    }
    // Every lookup, answered by the display and by a walk of its list.
    void expect_lookups_agree(const std::string& when) {
        for (const std::string& name : names) {
            Sprite* walked = nullptr;
            for (Sprite* s = display->first_sprite; s && !walked; s = s->next)
                if (name == s->name) walked = s;
            EXPECT_EQ(sprite_find(display, name.c_str()), walked) << "'" << name << "' " << when;
            for (int32_t colour : colours) {
                Sprite* face = nullptr;
                for (Sprite* s = display->first_sprite; s && !face; s = s->next)
                    if (name == s->name && s->color == colour) face = s;
                EXPECT_EQ(font_find(display, name.c_str(), colour), face) << "'" << name << "' " << colour << " " << when;
            }
        }
        for (int32_t colour : colours) {
            int32_t replaced = colour;
            for (Sprite* s = display->first_sprite; s; s = s->next) {
                if (s->kind == SPRITE_COLOR_RULE && s->color == colour) {
                    replaced = s->value;
                    break;
                }
            }
            EXPECT_EQ(color_rule_apply(display, colour), replaced) << colour << " " << when;
        }
    }
    std::vector<Sprite*> listed() {
        std::vector<Sprite*> out;
        for (Sprite* s = display->first_sprite; s; s = s->next) out.push_back(s);
        return out;
    }
};

TEST_F(SpriteLookupTest, FirstInListOrderThroughCreationsAndDeletions) {
    open({});
    EXPECT_EQ(sprite_find(display, "a"), nullptr);
    unsigned seed = 99;
    std::vector<Sprite*> deleted;
    for (int step = 0; step < 1500; step++) {
        seed = seed * 1103515245u + 12345u;
        std::vector<Sprite*> list = listed();
        if (!list.empty() && (seed >> 10) % 5 < 2) {
            Sprite* gone = list[(seed >> 13) % list.size()];
            sprite_delete(display, gone);
            deleted.push_back(gone);
        } else {
            add((seed >> 13) % names.size(), (seed >> 17) % colours.size(), (seed >> 20) % 2);
        }
        if (step % 25 == 0) expect_lookups_agree("at step " + std::to_string(step));
        if (HasFailure()) break;
    }
    for (Sprite* s : listed()) EXPECT_EQ(sprite_listed(display, s), 1);
    int still = 0;
    for (Sprite* s : deleted) {
        int listed_now = 0;
        for (Sprite* l : listed()) listed_now |= l == s;
        still += sprite_listed(display, s) != listed_now;
    }
    EXPECT_EQ(still, 0) << "a deleted sprite is not listed (unless its record was reused)";
    EXPECT_EQ(sprite_listed(display, nullptr), 0);
    EXPECT_EQ(sprite_listed(nullptr, display->first_sprite), 0);
}

TEST_F(SpriteLookupTest, EmptyingTheListStartsAfresh) {
    open({});
    for (int round = 0; round < 3; round++) {
        for (int i = 0; i < 40; i++) add(i % 5, i % 3, i % 2);
        expect_lookups_agree("round " + std::to_string(round));
        while (display->first_sprite) sprite_delete(display, display->last_sprite);
        expect_lookups_agree("emptied in round " + std::to_string(round));
    }
}

TEST_F(SpriteLookupTest, FindingTakesTheSameWorkAmongManySprites) {
    open({{"font1.bmp", make_font_bmp(106, 12)}});
    for (int i = 0; i < 3000; i++) sprite_add_empty(display, ("s" + std::to_string(i)).c_str(), 0, 0, 1, 1);
    for (int i = 0; i < 300; i++) font_load(display, "font1.bmp", "font1.bmp", 0x100000 + i, nullptr);
    uint64_t before = g_key_comparisons;
    for (int i = 0; i < 3000; i++) ASSERT_NE(sprite_find(display, ("s" + std::to_string(i)).c_str()), nullptr);
    for (int i = 0; i < 300; i++) ASSERT_NE(font_find(display, "font1.bmp", 0x100000 + i), nullptr);
    EXPECT_EQ(sprite_find(display, "missing"), nullptr);
    EXPECT_EQ(color_rule_apply(display, 0x100000), 0x100000);
    EXPECT_LE(g_key_comparisons - before, 3u * 3302);
    // Deleting the fonts, first made first, keeps every lookup as short.
    before = g_key_comparisons;
    for (int i = 0; i < 300; i++) sprite_delete(display, font_find(display, "font1.bmp", 0x100000 + i));
    EXPECT_LE(g_key_comparisons - before, 3u * 300);
    EXPECT_EQ(sprite_find(display, "font1.bmp"), nullptr);
}

TEST_F(SpriteLookupTest, RestoredSpritesAreFoundAsBefore) {
    open({{"font1.bmp", make_font_bmp(106, 12)}, {"pic.bmp", make_bmp_filled(4, 4, 0xFF0000)}});
    Sprite* red = font_load(display, "font1.bmp", "font1.bmp", 0xFF0000, nullptr);
    Sprite* white = font_load(display, "font1.bmp", "font1.bmp", 0xFFFFFF, nullptr);
    Sprite* picture = sprite_add_bitmap(display, "pic.bmp", "pic", 0, 0, 1, 0, nullptr);
    sprite_add_color_rule(display, "color", 0x00FF00, 0x0000FF);
    display_restore(display);
    EXPECT_EQ(font_find(display, "font1.bmp", 0xFFFFFF), white);
    EXPECT_EQ(font_find(display, "font1.bmp", 0xFF0000), red);
    EXPECT_EQ(sprite_find(display, "font1.bmp"), red);
    EXPECT_EQ(sprite_find(display, "pic"), picture);
    EXPECT_EQ(color_rule_apply(display, 0x00FF00), 0x0000FF);
    expect_lookups_agree("after a restore");
}

TEST_F(SpriteLookupTest, MemoryRunningOutForTheIndexLeavesLookupsRight) {
    // A sprite's record, name and file come first; the index's tables after them.
    for (int fail_after = 3; fail_after < 9; fail_after++) {
        SCOPED_TRACE(fail_after);
        open({});
        int64_t before = mem_outstanding_bytes();
        for (int i = 0; i < 8; i++) add(i % 5, i % 3, i % 2);  // the next one grows the tables
        mem_fail_after(fail_after);
        add(0, 1, 1);
        mem_fail_after(-1);
        expect_lookups_agree("after the failure");
        for (int i = 0; i < 30; i++) add(i % 5, i % 3, (i / 5) % 2);
        expect_lookups_agree("after more sprites");
        while (display->first_sprite) sprite_delete(display, display->first_sprite);
        EXPECT_EQ(mem_outstanding_bytes(), before) << "the index goes with the last sprite";
        add(1, 1, 1);
        expect_lookups_agree("after emptying");
        TearDown();
        display = nullptr;
    }
}

}  // namespace
