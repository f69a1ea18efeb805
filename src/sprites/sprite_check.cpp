// The sprite creators' demands on a picture, asked of a decoded picture without making
// a sprite: the sizes a surface can have, the six faded frames of a button, the glyphs
// of a font and the pieces a wide font is cut into.
#include "sprites/sprite_check.h"

#include <cstdio>
#include <cstring>

#include "display/display.h"
#include "display/surface.h"
#include "pictures/pictures.h"
#include "sprites/font.h"
#include "sprites/sprite.h"
#include "vdisk/vdisk.h"

void picture_facts(const char* name, PictureFacts* facts) {
    std::memset(facts, 0, sizeof *facts);
    VFile* file = name ? vfile_open(name) : nullptr;
    facts->found = file != nullptr;
    vfile_close(file);
    Bitmap* picture = load_bitmap_quiet(name);
    facts->decoded = picture != nullptr;
    if (!picture) {
        std::snprintf(facts->why, sizeof facts->why, "%s", picture_failure());
        return;
    }
    facts->width = picture->width;
    facts->height = picture->height;
    facts->glyphs = font_scan_glyphs(picture->pixels, picture->width, picture->height, facts->starts,
                                     facts->widths, PICTURE_FACTS_GLYPHS);
    bitmap_free(picture);
}

namespace {

int surface_fits(int64_t width, int64_t height) {
    return width >= 0 && height >= 0 && width <= SURFACE_MAX_SIDE && height <= SURFACE_MAX_SIDE;
}

// A button's two halves become six frames stacked in one surface.
int button_fits(const PictureFacts* f) {
    int64_t half = f->height / 2;
    if (half <= 0) return 0;
    if ((int64_t)f->width * half > (int64_t)SURFACE_MAX_SIDE * SURFACE_MAX_SIDE / 6) return 0;
    return surface_fits(f->width, half * 6);
}

// The widest piece a font picture at least as wide as the display is cut into, as the
// font loader cuts it: glyphs are gathered while they end within the display's width
// from the piece's start; the last piece takes the last glyph whatever its width; at
// most SPRITE_MAX_SURFACES pieces are made.
int64_t widest_font_piece(const PictureFacts* f, int display_width) {
    int count = font_cut_count(f->glyphs);
    if (count > PICTURE_FACTS_GLYPHS) count = PICTURE_FACTS_GLYPHS;
    int64_t base = 0, widest = 0;
    int first = 0, piece = 0;
    for (int g = 0; g < count && piece < SPRITE_MAX_SURFACES; g++) {
        int last = g == count - 1;
        if ((int64_t)f->starts[g] + f->widths[g] - base <= display_width && !last) continue;
        if (!last && g > first) g--;
        int64_t width = (int64_t)f->starts[g] + f->widths[g] - base;
        if (width > widest) widest = width;
        // The next piece starts at the picture column of its first glyph, as the loader cuts it.
        if (g + 1 < count) base = f->starts[g + 1];
        first = g + 1;
        piece++;
    }
    return widest;
}

SpriteProblem font_problem(const Display* display, const PictureFacts* f) {
    if (f->glyphs == 0) return SPRITE_NO_GLYPHS;
    int display_width = display ? display->width : 640;
    if (f->width < display_width) return surface_fits(f->width, f->height) ? SPRITE_FINE : SPRITE_TOO_LARGE;
    int64_t widest = widest_font_piece(f, display_width);
    return widest > 0 && surface_fits(widest, f->height) ? SPRITE_FINE : SPRITE_TOO_LARGE;
}

}  // namespace

SpriteProblem sprite_use_problem(const Display* display, const PictureFacts* facts, SpriteUse use) {
    if (!facts->found) return SPRITE_MISSING;
    if (!facts->decoded) return SPRITE_UNREADABLE;
    switch (use) {
        case SPRITE_USE_BUTTON: return button_fits(facts) ? SPRITE_FINE : SPRITE_TOO_LARGE;
        case SPRITE_USE_FONT: return font_problem(display, facts);
        case SPRITE_USE_PICTURE:
        case SPRITE_USE_GRID:
        default: return surface_fits(facts->width, facts->height) ? SPRITE_FINE : SPRITE_TOO_LARGE;
    }
}

const char* sprite_problem_text(SpriteProblem problem, const PictureFacts* facts, SpriteUse use, char* out,
                                size_t size) {
    switch (problem) {
        case SPRITE_FINE: std::snprintf(out, size, "%s", ""); break;
        case SPRITE_MISSING: std::snprintf(out, size, "no such file in the archive or the working directory"); break;
        case SPRITE_UNREADABLE: std::snprintf(out, size, "cannot be read: %s", facts->why); break;
        case SPRITE_NO_GLYPHS: std::snprintf(out, size, "has no glyphs (no pixel brighter than #020202)"); break;
        case SPRITE_TOO_LARGE:
            if (use == SPRITE_USE_BUTTON)
                std::snprintf(out, size, "is %d x %d pixels; a button's six frames (each half its height) must "
                              "make a surface at most %d wide and high, of at least one row each",
                              (int)facts->width, (int)facts->height, (int)SURFACE_MAX_SIDE);
            else if (use == SPRITE_USE_FONT)
                std::snprintf(out, size, "is %d x %d pixels; a piece of it would be wider than %d pixels",
                              (int)facts->width, (int)facts->height, (int)SURFACE_MAX_SIDE);
            else
                std::snprintf(out, size, "is %d x %d pixels; a picture may be at most %d wide and high",
                              (int)facts->width, (int)facts->height, (int)SURFACE_MAX_SIDE);
            break;
    }
    return out;
}

int sprite_animation_parts(const char* list, char parts[SPRITE_MAX_PARTS][SPRITE_PART_SIZE]) {
    static_assert((int)SPRITE_MAX_PARTS == (int)SPRITE_MAX_SURFACES && (int)SPRITE_PART_SIZE == (int)SPRITE_TEXT_SIZE);
    const char* p = list ? list : "";
    int count = 0;
    while (*p && count < SPRITE_MAX_PARTS) {
        const char* comma = std::strchr(p, ',');
        size_t length = comma ? (size_t)(comma - p) : std::strlen(p);
        if (length >= SPRITE_PART_SIZE) length = SPRITE_PART_SIZE - 1;
        std::memcpy(parts[count], p, length);
        parts[count][length] = 0;
        count++;
        if (!comma) break;
        p = comma + 1;
    }
    return count;
}

char* sprite_kept_text(const char* text, char* out) {
    std::snprintf(out, SPRITE_TEXT_SIZE, "%s", text ? text : "");
    return out;
}
