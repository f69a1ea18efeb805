// The panel: button fades, progress bars, hit tests, animation steps and the
// restore forced by a blit that draws nothing.
#include "sprite_fixture.h"

#include "sprites/panel.h"

namespace {

// b.bmp is a button picture, dark above row 15 and white below; p.bmp is a progress picture with a
// dark top half and a light bottom half; a.bmp is a 2 by 2 picture used for plain bitmaps and
// animations.
class PanelTest : public SpriteTest {
protected:
    void SetUp() override {
        open({{"b.bmp", make_bmp(40, 30, [](int, int y) { return y < 15 ? 0x404040u : 0xFFFFFFu; })},
              {"p.bmp", make_bmp(100, 20, [](int, int y) { return y < 10 ? 0x202020u : 0xE0E0E0u; })},
              {"a.bmp", make_bmp_filled(2, 2, 0x800000)}});
    }
};

TEST_F(PanelTest, ButtonFadesOneStepPerRefresh) {
    Sprite* b = sprite_add_button(display, "b.bmp", "up", 0, 0, 0, 1, nullptr);
    // Pressed and released before a refresh: no change.
    Sprite* pressed = button_press(display, 5, 5);
    // A press returns the button it hits, here the one at the origin.
    EXPECT_EQ(pressed, b);
    button_release(display, b, 5, 5);
    panel_refresh(display);
    // The fade only moves on a refresh, so a press and release with no refresh between leave frame
    // 0.
    EXPECT_EQ(b->current_frame, 0);
    // Held for three refreshes, then three to come back.
    button_press(display, 5, 5);
    for (int i = 1; i <= 3; i++) {
        panel_refresh(display);
        EXPECT_EQ(b->current_frame, i);
    }
    button_release(display, b, 5, 5);
    // After the release each refresh moves one frame back: 2, 1, 0.
    for (int i = 2; i >= 0; i--) {
        panel_refresh(display);
        EXPECT_EQ(b->current_frame, i);
    }
    // Held long: stops at frame 5.
    button_press(display, 5, 5);
    for (int i = 0; i < 9; i++) panel_refresh(display);
    // Nine refreshes would reach frame 9, but the fade stops at frame 5, the last of the button's
    // six frames.
    EXPECT_EQ(b->current_frame, 5);
}

TEST_F(PanelTest, ReleaseElsewhereIsNoClickButStillFadesBack) {
    Sprite* b = sprite_add_button(display, "b.bmp", "down", 0, 0, 0, 1, nullptr);
    sprite_add_empty(display, "viewport", 100, 100, 50, 50);
    // The button spans x 0 to 40 and y 0 to 15, edges included, so (40, 15) still hits.
    button_press(display, 40, 15);  // the right and bottom edges still hit
    EXPECT_EQ(b->pressed, 1);
    // A release off the button is no click (0), but it still clears pressed so the fade can run
    // back.
    EXPECT_EQ(button_release(display, b, 120, 120), 0);
    EXPECT_EQ(b->pressed, 0);
    // A release with no button returns 0.
    EXPECT_EQ(button_release(display, nullptr, 0, 0), 0);
    button_press(display, 1, 1);
    // A release that lands on the pressed button's edge counts as a click.
    EXPECT_EQ(button_release(display, b, 40, 15), 1);
}

TEST_F(PanelTest, HitTestMaskAndEdges) {
    sprite_add_bitmap(display, "a.bmp", "pic", 0, 0, 0, 1, nullptr);  // kind 0: never hit
    Sprite* area = sprite_add_empty(display, "viewport", 10, 10, 20, 20);
    struct Case {
        int x, y;
        Sprite* expected;
    } cases[] = {{10, 10, area}, {30, 30, area}, {31, 30, nullptr}, {9, 20, nullptr}, {0, 0, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(sprite_hit(display, c.x, c.y, SPRITE_MASK_PANEL), c.expected) << c.x << "," << c.y;
}

// The light half fills value * 100 / 65536 columns, rounded down: 32768 fills 50 (0 to 49), 65535
// fills 99 (0 to 98), and 0 fills none.
TEST_F(PanelTest, ProgressBarFillsItsFraction) {
    Sprite* bar = sprite_add_progress_bar(display, "p.bmp", "page", 0, 0, 0, 1, nullptr);
    struct Case {
        int value;
        int last_full_column;  // -1: only the empty frame
    } cases[] = {{0, -1}, {32768, 49}, {65535, 98}};
    for (const Case& c : cases) {
        bar->value = c.value;
        panel_refresh(display);
        for (int x = 0; x < 100; x++) {
            uint32_t expected = x <= c.last_full_column ? 0xE0E0E0u : 0x202020u;
            ASSERT_EQ(screen(x, 5), expected) << "value " << c.value << " column " << x;
        }
    }
}

TEST_F(PanelTest, AnimationSequences) {
    struct Case {
        int mode, delay;
        std::vector<int> frames;  // after each tick
    } cases[] = {
        {0, 0, {1, 2, 0, 1, 2, 0}},
        {1, 0, {1, 2, 2, 1, 0, 0, 1, 2}},
        {0, 2, {0, 0, 1, 1, 1, 2, 2, 2, 0}},
        {7, 0, {1, 2, 2, 2}},  // other modes stop at the last picture
    };
    for (const Case& c : cases) {
        // Three copies of one picture, so frames run 0 to 2: mode 0 wraps to 0, mode 1 turns back
        // and shows the end frame twice, and delay 2 holds frames over several ticks.
        Sprite* anim = sprite_add_animation(display, "a.bmp,a.bmp,a.bmp", "x", 0, 0, 1, 257, c.mode, c.delay, nullptr);
        for (size_t i = 0; i < c.frames.size(); i++) {
            EXPECT_EQ(animation_tick(anim), 1);
            EXPECT_EQ(anim->current_frame, c.frames[i]) << "mode " << c.mode << " delay " << c.delay << " tick " << i;
        }
    }
    // A null sprite and a sprite that is not an animation both return 0.
    EXPECT_EQ(animation_tick(nullptr), 0);
    EXPECT_EQ(animation_tick(sprite_add_empty(display, "e", 0, 0, 1, 1)), 0);
}

TEST_F(PanelTest, OffScreenBitmapForcesARestoreEveryRefresh) {
    // At x 700 the bitmap lies past the 640-column display, so its blit draws nothing and each
    // refresh logs a restore; the log is searched for two of them.
    sprite_add_bitmap(display, "a.bmp", "far", 700, 10, 0, 1, nullptr);
    panel_refresh(display);
    panel_refresh(display);
    std::string text = log();
    size_t first = text.find("restoring surfaces");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("restoring surfaces", first + 1), std::string::npos);
}

TEST_F(PanelTest, GroupsAtOrAbove255AndHiddenSpritesAreNotDrawn) {
    // Group 255 keeps the sprite from being drawn.
    Sprite* hidden = sprite_add_bitmap(display, "a.bmp", "h", 0, 0, 0, 255, nullptr);
    display_clear_target(display);
    panel_refresh(display);
    EXPECT_EQ(screen(0, 0), 0u);
    hidden->group = 1;
    // With group 1 but panel 0, the sprite is still not drawn.
    hidden->panel = 0;
    panel_refresh(display);
    EXPECT_EQ(screen(0, 0), 0u);
    hidden->panel = 1;
    panel_refresh(display);
    // Drawn only once the group is under 255 and the panel flag is set.
    EXPECT_EQ(screen(0, 0), 0x800000u);
}

}  // namespace
