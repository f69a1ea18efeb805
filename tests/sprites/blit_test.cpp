// The five blits: clipping, outside tests, colour keys and stretching.
#include "sprite_fixture.h"

#include "sprites/blit.h"
#include "sprites/panel.h"

#include <cstdint>

namespace {

class BlitTest : public SpriteTest {
protected:
    Sprite* strip = nullptr;  // 20 x 10: column c has the value 0x000100 * (c + 1); row 0 black
    void SetUp() override {
        open({{"s.bmp", make_bmp(20, 10, [](int x, int y) { return y == 0 ? 0u : 0x000100u * (x + 1) + 0x50; })},
              {"w.bmp", make_bmp(400, 2, [](int x, int) { return 0x010000u * (x % 200 + 1); })}});
        strip = sprite_add_bitmap(display, "s.bmp", "s", 0, 0, 1, 1, nullptr);
        display_clear_target(display);
    }
};

TEST_F(BlitTest, LeftClippingTakesTheRightColumns) {
    Rect r = {0, 0, 640, 480};
    EXPECT_EQ(blit_frame(strip, -5, 100, 0, &r), 1);
    EXPECT_EQ(screen(0, 101), 0x000650u);   // source column 5
    EXPECT_EQ(screen(14, 101), 0x001450u);  // source column 19
    EXPECT_EQ(screen(15, 101), 0u);
}

TEST_F(BlitTest, RightEdgeIsCutToTheDisplayInPlace) {
    Rect r = {0, 0, 800, 100};
    blit_frame(strip, 700, 0, 0, &r);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 100);
}

TEST_F(BlitTest, TouchingFramesPassTheInclusiveTestOnly) {
    Rect r = {100, 100, 200, 200};
    struct Case {
        int x, y, frame_result, panel_result;
    } cases[] = {
        {80, 150, 1, 0},   // right edge on R.left
        {200, 150, 1, 0},  // left edge on R.right
        {150, 90, 1, 0},   // bottom edge on R.top
        {150, 200, 1, 0},  // top edge on R.bottom
        {79, 150, 0, 0},
        {201, 150, 0, 0},
        {150, 150, 1, 1},
    };
    for (const Case& c : cases) {
        Rect copy = r;
        EXPECT_EQ(blit_frame(strip, c.x, c.y, 0, &copy), c.frame_result) << c.x << "," << c.y;
        copy = r;
        EXPECT_EQ(blit_panel_frame(strip, c.x, c.y, 0, &copy), c.panel_result) << c.x << "," << c.y;
    }
    EXPECT_EQ(screen(99, 150), 0u);  // nothing drawn outside R
}

// A skin may place a sprite anywhere: at the edges of 32 bits every blit finds it
// outside, draws nothing and overflows nothing; a hit test there finds nothing.
TEST_F(BlitTest, FramesAtTheEdgesOf32BitsAreOutside) {
    Rect r = {0, 0, 640, 480};
    for (int x : {INT32_MAX, INT32_MAX - 5, INT32_MIN, INT32_MIN + 5}) {
        for (int y : {0, INT32_MAX, INT32_MIN}) {
            Rect copy = r;
            EXPECT_EQ(blit_frame(strip, x, y, 0, &copy), 0) << x << "," << y;
            copy = r;
            EXPECT_EQ(blit_panel_frame(strip, x, y, 0, &copy), 0) << x << "," << y;
            copy = r;
            EXPECT_EQ(blit_panel_frame_part(strip, x, y, 65536, 0, &copy), 0) << x << "," << y;
        }
    }
    Sprite* far = sprite_add_empty(display, "far", INT32_MAX, 0, 10, 10);
    EXPECT_EQ(sprite_hit(display, INT32_MAX, 0, SPRITE_MASK_PANEL), far);
    EXPECT_EQ(sprite_hit(display, 0, 0, SPRITE_MASK_PANEL), nullptr);
    EXPECT_EQ(screen(0, 0), 0u);
}

TEST_F(BlitTest, ColourKeySwitchDecidesOnlyForTheFrameBlit) {
    display_set_color_keying(display, 0);
    Rect fill = {0, 0, 640, 480};
    surface_fill_rect(display->back_buffer, &fill, 0x00FF00FF);
    blit_frame(strip, 0, 0, 0, nullptr);
    EXPECT_EQ(screen(3, 0), 0u);  // black copied
    surface_fill_rect(display->back_buffer, &fill, 0x00FF00FF);
    blit_panel_frame(strip, 0, 0, 0, nullptr);
    EXPECT_EQ(screen(3, 0), 0x00FF00FFu);  // black still transparent
    display_set_color_keying(display, 1);
    blit_frame(strip, 0, 20, 0, nullptr);
    EXPECT_EQ(screen(3, 20), 0x00FF00FFu);
}

TEST_F(BlitTest, PanelFramePartCopiesTheLeftFraction) {
    struct Case {
        int fraction, result, last_column;  // last drawn column, -1: none
    } cases[] = {{10240 /* 20 * 10240 / 65536 = 3 */, 1, 2}, {32768, 1, 9}, {65536, 1, 19}, {65537, 0, -1}, {-1, 0, -1}};
    for (const Case& c : cases) {
        display_clear_target(display);
        EXPECT_EQ(blit_panel_frame_part(strip, 0, 0, c.fraction, 0, nullptr), c.result) << c.fraction;
        for (int x = 0; x < 20; x++)
            EXPECT_EQ(screen(x, 5) != 0, x <= c.last_column) << "fraction " << c.fraction << " column " << x;
    }
    EXPECT_EQ(blit_panel_frame_part(strip, 0, 0, 100, 1, nullptr), 0);  // frame past the count
}

TEST_F(BlitTest, SqueezeStretchesIntoTheRemainingWidth) {
    Sprite* wide = sprite_add_bitmap(display, "w.bmp", "w", 0, 0, 0, 1, nullptr);
    EXPECT_EQ(blit_squeeze_right(wide, 0, 0, 0, 128), 1);
    EXPECT_NE(screen(199, 0), 0u);
    EXPECT_EQ(screen(200, 0), 0u);
    EXPECT_EQ(screen(0, 0), 0x010000u);
    EXPECT_EQ(screen(100, 0), 0x010000u * 1);  // source column 200 (pattern repeats)

    display_clear_target(display);
    blit_squeeze_left(wide, 0, 0, 0, 128);
    EXPECT_EQ(screen(199, 0), 0u);
    EXPECT_NE(screen(200, 0), 0u);
    EXPECT_NE(screen(399, 0), 0u);

    // Level 256 behaves as 255: 400 - 400 * 255 / 256 = 2 columns remain.
    display_clear_target(display);
    blit_squeeze_right(wide, 0, 0, 0, 256);
    EXPECT_NE(screen(1, 0), 0u);
    EXPECT_EQ(screen(2, 0), 0u);
}

}  // namespace
