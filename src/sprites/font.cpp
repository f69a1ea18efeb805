// Fonts as sprites: cutting a proportional font picture into glyphs (and into pieces
// when it is wider than the display), the fixed-grid font, colour rules, and
// measuring and drawing text.
#include "sprites/font.h"

#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "display/display.h"
#include "display/pixels.h"
#include "markup/name_index.h"
#include "pictures/pictures.h"
#include "sprites/blit.h"
#include "sprites/sprite.h"
#include "sprites/sprite_internal.h"

Sprite* font_find(Display* display, const char* name, int32_t color) {
    if (!display) fatal_error(nullptr, "Sprite list not initialized! [find by name]");
    if (!name) return nullptr;
    // Every FONT tag, and every word whose colour or link state changes, asks.
    if (sprite_index_ready(display)) return sprite_index_first(display, SPRITE_KEY_FACE, name, color);
    for (Sprite* sprite = display->first_sprite; sprite; sprite = sprite->next) {
        g_key_comparisons++;
        if (sprite->color == color && std::strcmp(sprite->name, name) == 0) return sprite;
    }
    return nullptr;
}

int32_t color_rule_apply(Display* display, int32_t color) {
    if (sprite_index_ready(display)) {
        Sprite* rule = sprite_index_first(display, SPRITE_KEY_RULE, nullptr, color);
        return rule ? rule->value : color;
    }
    for (Sprite* sprite = display->first_sprite; sprite; sprite = sprite->next) {
        g_key_comparisons++;
        if (sprite->kind == SPRITE_COLOR_RULE && sprite->color == color) return sprite->value;
    }
    return color;
}

// Finds the glyphs: frames, count and space width. An extended picture keeps its
// extra glyphs in the frames after the 106; the frame count and the space width are
// those of the 106, so its text of the 106 is set exactly as with a plain picture.
static void cut_glyphs(Display* display, Sprite* font, const Bitmap* picture, const char* file) {
    int32_t starts[SPRITE_MAX_FRAMES], widths[SPRITE_MAX_FRAMES];
    int found = font_scan_glyphs(picture->pixels, picture->width, picture->height, starts, widths, SPRITE_MAX_FRAMES);
    if (found == 0) sprite_fatal(display, "Trying to load empty bitmap [%s] as a font!", file);
    int cut = font_cut_count(found);
    int count = cut == FONT_EXTENDED_GLYPH_COUNT ? FONT_GLYPH_COUNT : cut;
    int total = 0;
    for (int g = 0; g < cut; g++) {
        font->frame_surface[g] = 0;
        font->frame_x[g] = starts[g];
        font->frame_y[g] = 0;
        font->frame_w[g] = widths[g];
        font->frame_h[g] = picture->height;
        if (g < count) total += widths[g];
    }
    font->frame_count = (int8_t)count;
    font->extra_glyphs = (int16_t)(cut - count);
    font->mode = total / count < 5 ? 5 : total / count;
}

// Cuts a font picture at least as wide as the display into pieces of at most the
// display's width (the last piece takes the last glyph whatever its width). Each
// piece starts at the picture column of its first glyph; the glyphs' x become
// columns of their piece.
static void split_into_pieces(Display* display, Sprite* font, Bitmap* picture, const char* file) {
    int count = font->frame_count + font->extra_glyphs, first = 0, base = 0, piece = 0;
    for (int g = 0; g < count && piece < SPRITE_MAX_SURFACES; g++) {
        int last = g == count - 1;
        if (font->frame_x[g] + font->frame_w[g] - base <= display->width && !last) continue;
        if (!last && g > first) g--;
        for (int k = first; k <= g; k++) {
            font->frame_x[k] -= base;
            font->frame_surface[k] = piece;
        }
        int piece_width = font->frame_x[g] + font->frame_w[g];
        uint32_t* block = pixels_extract(picture->pixels, picture->width, picture->height, base, piece_width);
        if (!block) sprite_fatal(display, "Error while creating surface - [%s]", file);
        Surface* existing = display->restoring && piece < font->surface_count ? font->surfaces[piece] : nullptr;
        font->surfaces[piece] = surface_from_pixels(display, block, piece_width, picture->height, 1, existing);
        if (!font->surfaces[piece]) sprite_fatal(display, "Error while creating surface - [%s]", file);
        // Glyph g + 1 keeps its picture column until its own piece is cut.
        if (g + 1 < count) base = font->frame_x[g + 1];
        first = g + 1;
        piece++;
    }
    font->surface_count = piece;
}

Sprite* font_load(Display* display, const char* file, const char* name, int32_t color, Sprite* record) {
    if (std::strcmp(file, "dosfont.bmp") == 0) return font_load_grid(display, file, name, color, record);
    Sprite* font = record ? record : sprite_new(display);
    if (!font) sprite_fatal(display, "Can't add new sprite! [%s] - probably not enought memory", file);
    Bitmap* picture = load_bitmap(record ? record->file : file);
    if (!picture) sprite_fatal_load(display, file, file);
    if (!record) {
        sprite_set_text(font->file, file);
        font->name[0] = 0;
    }
    font->x = font->y = 0;
    font->transparent = 1;
    font->width = picture->width;
    font->height = picture->height;
    cut_glyphs(display, font, picture, file);
    if (!record) sprite_set_text(font->name, name);
    font->kind = SPRITE_FONT;
    font->group = 255;
    font->current_frame = 0;
    font->panel = 0;
    pixels_tint(picture->pixels, color_rule_apply(display, color), (long)picture->width * picture->height);
    if (picture->width < display->width) {
        font->surface = surface_from_pixels(display, picture->pixels, picture->width, picture->height, 1,
                                            display->restoring ? font->surface : nullptr);
        picture->pixels = nullptr;
        if (!font->surface) sprite_fatal(display, "Error while creating surface - [%s]", file);
        font->surface_count = 0;
    } else {
        split_into_pieces(display, font, picture, file);
    }
    bitmap_free(picture);
    font->color = color;
    if (!record) sprite_index_note(display, font);
    return font;
}

// The 256 cells of the picture stacked in one column (frame k for character code k),
// cut as a plain strip of 256 frames whose picture is coloured first.
Sprite* font_load_grid(Display* display, const char* file, const char* name, int32_t color, Sprite* record) {
    Sprite* font = sprite_load_tinted_strip(display, file, 256, color_rule_apply(display, color), record);
    if (!font) sprite_fatal(display, "Can't add regular font! [%s]", file);
    if (!record) sprite_set_text(font->name, name);
    font->frame_h[0] = 16;
    font->height = 16;
    font->mode = 8;
    font->kind = SPRITE_GRID_FONT;
    font->group = 255;
    font->current_frame = 0;
    font->panel = 1;
    font->frame_count = 0;
    font->extra_glyphs = 0;
    font->color = color;
    if (!record) sprite_index_note(display, font);
    return font;
}

// The frame of byte c, or -1: with `extra` 0 only the 106 glyphs of the map count.
static int glyph_of(const Sprite* font, unsigned char c, int extra) {
    if (extra) return font_glyph(font, c);
    int glyph = g_font_glyph_map[c];
    return glyph < font->frame_count ? glyph : -1;
}

static int measure(const Sprite* font, const char* text, int extra) {
    if (!font || !text) return 0;
    int width = 0;
    if (font->kind == SPRITE_GRID_FONT) return 8 * (int)std::strlen(text);
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        int glyph = glyph_of(font, *c, extra);
        width += glyph >= 0 ? font->frame_w[glyph] + 1 : font->mode;
    }
    return width;
}

static void draw(Sprite* font, const char* text, int x, int y, Rect* clip, int extra) {
    if (!font || !text) return;
    for (const unsigned char* c = (const unsigned char*)text; *c; c++) {
        if (font->kind == SPRITE_GRID_FONT) {
            if (*c != ' ') blit_frame(font, x, y, *c, clip);
            x += font->mode;
            continue;
        }
        int glyph = glyph_of(font, *c, extra);
        if (glyph >= 0) {
            blit_frame(font, x, y, glyph, clip);
            x += font->frame_w[glyph] + 1;
        } else {
            x += font->mode;
        }
    }
}

int text_width(const Sprite* font, const char* text) { return measure(font, text, 1); }

void text_draw(Sprite* font, const char* text, int x, int y, Rect* clip) { draw(font, text, x, y, clip, 1); }

int text_width_base(const Sprite* font, const char* text) { return measure(font, text, 0); }

void text_draw_base(Sprite* font, const char* text, int x, int y, Rect* clip) { draw(font, text, x, y, clip, 0); }
