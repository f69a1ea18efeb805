// A headless display over a small archive of test pictures, for the sprite tests.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "display/display.h"
#include "display/surface.h"
#include "sprites/sprite.h"
#include "support/bmp_file.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

class SpriteTest : public ::testing::Test {
protected:
    TempDir dir;
    Display* display = nullptr;

    // Packs `files` as the archive and makes a headless full-screen display.
    void open(const ArchiveFiles& files, int bits = 32) {
        dir.cd();
        log_open(dir.file("quorle.log").c_str());
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
        ASSERT_EQ(vdisk_open(dir.file("quorle.res").c_str()), 1);
        display = display_create(DISPLAY_HEADLESS, 640, 480, bits, 1);
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        display_shutdown(display);
        vdisk_close();
        log_close();
    }
    std::string log() {
        log_flush();
        return read_file(dir.file("quorle.log"));
    }
    // The 32-bit pixel at (x, y) of a surface.
    static uint32_t pixel(const Surface* s, int x, int y) {
        return *reinterpret_cast<const uint32_t*>(s->pixels + (long)y * s->pitch + x * 4);
    }
    uint32_t screen(int x, int y) { return pixel(display->back_buffer, x, y); }
    int sprite_count() {
        int n = 0;
        for (Sprite* s = display->first_sprite; s; s = s->next) n++;
        return n;
    }
};

// A font picture with `glyphs` glyphs: glyph g is (g % 3) + 2 columns of white ink,
// each followed by one blank column, `height` rows high.
std::string make_font_bmp(int glyphs, int height, int* total_width = nullptr);
