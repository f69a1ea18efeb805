// Sprite creation from pictures, the list, lookup and deletion.
#include "sprite_fixture.h"

#include <cstring>

#include "display/pixels.h"

namespace {

// The log written since `from`, with each line's time stamp written as [T].
std::string lines_since(const std::string& log, size_t from) {
    // Rewrites every '[' that has a ']' nine characters later as "[T]", so lines compare the same
    // whatever their stamp.
    std::string text = log.substr(from), out;
    for (size_t i = 0; i < text.size(); i++) {
        // The bounds check comes before reading text[i + 9], so a '[' near the end is copied as it
        // is.
        if (text[i] == '[' && i + 9 < text.size() && text[i + 9] == ']') {
            out += "[T]";
            // Together with the loop's own increment, this moves past the closing ']'.
            i += 9;
        } else {
            out += text[i];
        }
    }
    return out;
}

TEST_F(SpriteTest, ButtonStripGivesSixFadeFrames) {
    open({{"b.bmp", make_bmp(40, 30, [](int, int y) { return y < 15 ? 0x000000u : 0xFFFFFFu; })}});
    Sprite* b = sprite_add_button(display, "b.bmp", "up", 10, 20, 0, 1, nullptr);
    EXPECT_EQ(b->width, 40);
    // The 30-row picture yields six fade frames, each 15 rows high, stacked to a height of 90.
    EXPECT_EQ(b->height, 90);
    EXPECT_EQ(b->frame_count, 6);
    EXPECT_EQ(b->kind, SPRITE_BUTTON);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(b->frame_y[i], i * 15) << i;
        EXPECT_EQ(b->frame_w[i], 40);
        EXPECT_EQ(b->frame_h[i], 15);
    }
    // Frame 0 is the top half (opaque black kept visible); frame 5 is 210/256 of the
    // way to white: 0 + (210 * 255) >> 8 = 209.
    EXPECT_EQ(pixel(b->surface, 0, 0), 0x010101u);
    // Row 75 is the top of frame 5 (5 * 15).
    EXPECT_EQ(pixel(b->surface, 0, 75), 0xD1D1D1u);
}

TEST_F(SpriteTest, ProgressBarKeepsTwoWholeHalves) {
    // With 21 rows each half keeps 10 whole rows, and the odd row is left out.
    open({{"p.bmp", make_bmp_filled(100, 21, 0x808080)}});
    Sprite* p = sprite_add_progress_bar(display, "p.bmp", "page", 0, 0, 0, 1, nullptr);
    EXPECT_EQ(p->frame_count, 2);
    EXPECT_EQ(p->frame_y[0], 0);
    EXPECT_EQ(p->frame_y[1], 10);
    EXPECT_EQ(p->frame_h[1], 10);
    EXPECT_EQ(p->frame_w[1], 100);
    EXPECT_EQ(p->value, 0);
}

TEST_F(SpriteTest, AnimationListsAndCommaFiles) {
    open({{"a.bmp", make_bmp_filled(4, 4, 0xFF0000)}, {"b.bmp", make_bmp_filled(5, 5, 0x00FF00)},
          {"c.bmp", make_bmp_filled(6, 6, 0x0000FF)}});
    // A comma list loads one surface per picture; frame_count stays 0 and frame_surface gives each
    // frame's picture.
    Sprite* anim = sprite_add_animation(display, "a.bmp,b.bmp,c.bmp", "x", 0, 0, 1, 257, 1, 2, nullptr);
    EXPECT_EQ(anim->surface_count, 3);
    EXPECT_EQ(anim->frame_count, 0);
    EXPECT_EQ(anim->frame_surface[2], 2);
    EXPECT_EQ(anim->frame_w[1], 5);
    EXPECT_EQ(anim->width, 6);  // the last picture's size
    // A trailing comma adds no picture.
    Sprite* trailing = sprite_add_animation(display, "a.bmp,b.bmp,", "y", 0, 0, 1, 257, 0, 0, nullptr);
    EXPECT_EQ(trailing->surface_count, 2);

    int before = sprite_count();
    // A plain bitmap given a comma list returns null and leaves the list as it was.
    EXPECT_EQ(sprite_add_bitmap(display, "a.bmp,b.bmp", "z", 0, 0, 0, 1, nullptr), nullptr);
    EXPECT_EQ(sprite_count(), before);
}

TEST_F(SpriteTest, EmptyPartOfAnAnimationListIsFatal) {
    open({{"a.bmp", make_bmp_filled(4, 4, 0xFF0000)}});
    EXPECT_EXIT(sprite_add_animation(display, "a.bmp,,a.bmp", "x", 0, 0, 1, 257, 0, 0, nullptr),
                ::testing::ExitedWithCode(0), "");
    // The message names the whole list, not the empty part of it.
    EXPECT_NE(log().find("ERROR: Error while loading bitmap - [a.bmp,,a.bmp] - probably file not found\n"),
              std::string::npos);
    // The display is shut down before the process exits.
    EXPECT_NE(log().find("shutting down directdraw"), std::string::npos);
}

TEST_F(SpriteTest, FindTakesTheFirstExactName) {
    open({});
    Sprite* first = sprite_add_empty(display, "viewport", 1, 2, 3, 4);
    sprite_add_empty(display, "viewport", 5, 6, 7, 8);
    // With two sprites of one name the earlier one is found; the match is case-sensitive, and a
    // null name finds nothing.
    EXPECT_EQ(sprite_find(display, "viewport"), first);
    EXPECT_EQ(sprite_find(display, "Viewport"), nullptr);
    EXPECT_EQ(sprite_find(display, nullptr), nullptr);
}

TEST_F(SpriteTest, DeletingFixesTheListEnds) {
    open({});
    Sprite* a = sprite_add_empty(display, "a", 0, 0, 1, 1);
    Sprite* b = sprite_add_empty(display, "b", 0, 0, 1, 1);
    Sprite* c = sprite_add_empty(display, "c", 0, 0, 1, 1);
    // ids rise in creation order.
    EXPECT_LT(a->id, b->id);
    // Deleting the first, then the last, then the only sprite must leave the list's end pointers
    // and the neighbours' links right each time.
    sprite_delete(display, a);
    EXPECT_EQ(display->first_sprite, b);
    EXPECT_EQ(b->previous, nullptr);
    sprite_delete(display, c);
    EXPECT_EQ(display->last_sprite, b);
    EXPECT_EQ(b->next, nullptr);
    sprite_delete(display, b);
    EXPECT_EQ(display->first_sprite, nullptr);
    EXPECT_EQ(display->last_sprite, nullptr);
    EXPECT_EQ(log().find("deleting bitmap"), std::string::npos);  // empty areas log nothing
}

TEST_F(SpriteTest, DeletingAPictureLogsItsFile) {
    open({{"a.bmp", make_bmp_filled(2, 2, 0xFFFFFF)}});
    // With g_error_logging set, deleting a picture sprite logs its file name after the time stamp.
    g_error_logging = 1;
    Sprite* s = sprite_add_bitmap(display, "a.bmp", "pic", 0, 0, 0, 1, nullptr);
    sprite_delete(display, s);
    EXPECT_NE(log().find("] deleting bitmap 'a.bmp'\n"), std::string::npos);
}

TEST_F(SpriteTest, WorkSurfaceStartsTransparentBlack) {
    open({});
    // A 320 by 200 work surface: it is kept out of the panel and every pixel starts at 0.
    Sprite* buf = sprite_add_surface(display, "buf01", 0, 0, 320, 200, 1, 102, nullptr);
    EXPECT_EQ(buf->kind, SPRITE_SURFACE);
    EXPECT_EQ(buf->panel, 0);
    EXPECT_EQ(buf->surface->width, 320);
    EXPECT_EQ(pixel(buf->surface, 319, 199), 0u);
}

TEST_F(SpriteTest, MissingPictureIsFatalWithItsMessage) {
    open({});
    EXPECT_EXIT(sprite_add_bitmap(display, "nothere.bmp", "x", 0, 0, 0, 1, nullptr), ::testing::ExitedWithCode(0), "");
    // Log lines begin with a bracketed time stamp.
    EXPECT_NE(log().find("\n[", 0), std::string::npos);
    EXPECT_NE(log().find("] ERROR: Error while loading bitmap - [nothere.bmp] - probably file not found\n"),
              std::string::npos);
}

TEST_F(SpriteTest, RestoreRebuildsInPlace) {
    open({{"a.bmp", make_bmp_filled(8, 8, 0x123456)}, {"c.bmp", make_bmp_filled(8, 8, 0x654321)}});
    // Groups 201 and 250 are both above 200, which keeps these sprites out of the panel.
    Sprite* pic = sprite_add_bitmap(display, "a.bmp", "pic", 3, 4, 0, 201, nullptr);
    Sprite* cursor = sprite_add_animation(display, "a.bmp,c.bmp", "cursornormal", 0, 0, 1, 250, 0, 0, nullptr);
    Surface* surface = pic->surface;
    int id = pic->id;
    // Clears the pixels so that only a reload from the file can bring them back.
    std::memset(surface->pixels, 0, (size_t)surface->pitch * surface->height);
    display_restore(display);
    EXPECT_EQ(pic->id, id);
    // The restore keeps the same sprite record, id and surface, and reloads the picture into them.
    EXPECT_EQ(pic->surface, surface);
    EXPECT_EQ(pixel(pic->surface, 0, 0), 0x123456u);
    EXPECT_EQ(pic->panel, 0);     // group above 200
    EXPECT_EQ(cursor->panel, 0);  // likewise
    EXPECT_EQ(cursor->surface_count, 2);
    EXPECT_NE(log().find("restoring surfaces"), std::string::npos);
}

// The display holds the list but leaves its walks to the sprite layer, which installs
// them with the first sprite: shutdown and restore must still reach every sprite, in
// list order, after their own log line.
TEST_F(SpriteTest, ShutdownDeletesEverySpriteAfterItsLineInListOrder) {
    open({{"a.bmp", make_bmp_filled(2, 2, 0x112233)}, {"b.bmp", make_bmp_filled(2, 2, 0x445566)}});
    g_error_logging = 1;
    // The hooks appear with the first sprite and are null before it.
    EXPECT_EQ(display->sprite_hooks, nullptr) << "no sprite yet, no walks";
    sprite_add_bitmap(display, "b.bmp", "second", 0, 0, 0, 1, nullptr);
    // An empty area between the two pictures logs nothing, so only the two files appear in the
    // lines below.
    sprite_add_empty(display, "gap", 0, 0, 4, 4);
    sprite_add_bitmap(display, "a.bmp", "first", 0, 0, 0, 1, nullptr);
    EXPECT_NE(display->sprite_hooks, nullptr);
    // Only what shutdown logs after this point is compared.
    size_t from = log().size();
    EXPECT_EQ(display_shutdown(display), 1);
    // Already shut down, so TearDown must not receive it again.
    display = nullptr;
    EXPECT_EQ(lines_since(log(), from),
              "[T] shutting down directdraw\n"
              "[T] deleting bitmap 'b.bmp'\n"
              "[T] deleting bitmap 'a.bmp'\n");
}

TEST_F(SpriteTest, RestoreRebuildsEverySpriteAfterItsLineInListOrder) {
    open({{"a.bmp", make_bmp_filled(2, 2, 0x112233)}, {"b.bmp", make_bmp_filled(3, 3, 0x445566)}});
    g_error_logging = 1;
    Sprite* second = sprite_add_bitmap(display, "b.bmp", "second", 0, 0, 0, 1, nullptr);
    sprite_add_empty(display, "gap", 0, 0, 4, 4);
    Sprite* first = sprite_add_bitmap(display, "a.bmp", "first", 0, 0, 0, 1, nullptr);
    std::memset(second->surface->pixels, 0, (size_t)second->surface->pitch * second->surface->height);
    std::memset(first->surface->pixels, 0, (size_t)first->surface->pitch * first->surface->height);
    size_t from = log().size();
    EXPECT_EQ(display_restore(display), 1);
    // Each reload logs its file and its width by height, in the order the sprites were listed.
    EXPECT_EQ(lines_since(log(), from),
              "[T] restoring surfaces\n"
              "[T] loading bitmap 'b.bmp' 3x3\n"
              "[T] loading bitmap 'a.bmp' 2x2\n");
    EXPECT_EQ(pixel(second->surface, 2, 2), 0x445566u);
    EXPECT_EQ(pixel(first->surface, 1, 1), 0x112233u);
    // The restoring flag is back to 0 once the restore is done.
    EXPECT_EQ(display->restoring, 0);
}

}  // namespace
