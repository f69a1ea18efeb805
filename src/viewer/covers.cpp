// The cover sequences: the pictures they need, fitted to the screen and converted
// once at load, the per-frame threshold copy and the phases from start to end.
#include "viewer/covers.h"

#include <cstring>

#include "base/memory.h"
#include "base/settings.h"
#include "display/display.h"
#include "display/pixels.h"
#include "pictures/pictures.h"
#include "platform/window.h"
#include "sprites/sprite.h"
#include "viewer/viewer_state.h"

CoverState g_covers;

void covers_reset() { g_covers = CoverState{0, 0, nullptr, nullptr, 1}; }

int covers_showing() { return g_covers.active && g_settings.covers; }

// Keeps the top-left width x height part of a picture, rows packed, so that the copy
// reads exactly that many pixels. A smaller picture cannot cover the screen: it is
// freed and none is returned.
static Bitmap* fit_to_screen(Bitmap* picture, int width, int height) {
    if (!picture || !picture->pixels || picture->width < width || picture->height < height) {
        bitmap_free(picture);
        return nullptr;
    }
    if (picture->width > width) {
        uint32_t* cut = pixels_extract(picture->pixels, picture->width, height, 0, width);
        if (!cut) {
            bitmap_free(picture);
            return nullptr;
        }
        mem_free(picture->pixels);
        picture->pixels = cut;
    }
    picture->width = width;
    picture->height = height;
    return picture;
}

// Converts a screen-sized picture to the display's pixel format in place (black
// becomes the darkest colour, as for every opaque picture). A 32-bit display keeps the
// picture as it is. None when memory is short or the depth is not one the copy knows.
static Bitmap* convert_cover(Display* d, Bitmap* picture) {
    picture = fit_to_screen(picture, d->width, d->height);
    if (!picture || d->bits_per_pixel == 32) return picture;
    int count = d->width * d->height;
    void* converted = nullptr;
    if (d->bits_per_pixel == 16 && d->layout_555 == 0) converted = pixels_to_565(picture->pixels, count, 0);
    else if (d->bits_per_pixel == 16) converted = pixels_to_555(picture->pixels, count, 0);
    else if (d->bits_per_pixel == 8) converted = pixels_to_grey8(picture->pixels, count, 0);
    if (!converted) {
        bitmap_free(picture);
        return nullptr;
    }
    mem_free(picture->pixels);
    picture->pixels = static_cast<uint32_t*>(converted);
    return picture;
}

// A skin's cover name: an empty one names no picture (it would match the archive's
// first file).
static const char* cover_name(const char* name) { return name && name[0] ? name : nullptr; }

// The cover picture gives way to `picture` (which may be none).
static void replace_cover(Bitmap* picture) {
    bitmap_free(g_covers.cover);
    g_covers.cover = picture;
}

int covers_load_start(Display* display) {
    if (!display) return 0;
    g_covers.phase = 0;
    g_covers.level = 0;
    g_covers.plasma = fit_to_screen(load_bitmap("plazma.jpg"), display->width, display->height);
    const char* name = cover_name(display->start_cover);
    replace_cover(name ? convert_cover(display, load_bitmap(name)) : nullptr);
    return g_covers.plasma && g_covers.cover;
}

int covers_start_closing() {
    Display* d = g_viewer.display;
    if (!d) {
        window_post_quit();
        return 0;
    }
    if (g_covers.active) return 0;
    const char* name = cover_name(d->end_cover);
    replace_cover(name ? convert_cover(d, load_jpeg(name)) : nullptr);
    g_covers.phase = 3;
    g_covers.level = 0;
    g_covers.active = 1;
    return g_covers.cover != nullptr;
}

void covers_free() {
    bitmap_free(g_covers.cover);
    bitmap_free(g_covers.plasma);
    covers_reset();
}

template <typename Pixel>
static void copy_below_level(unsigned char* rows, int row_length, const Pixel* cover, const uint8_t* plasma,
                             int width, int height, unsigned level) {
    for (int y = 0; y < height; y++) {
        Pixel* out = reinterpret_cast<Pixel*>(rows) + (long)y * row_length;
        long at = (long)y * width;
        for (int x = 0; x < width; x++) {
            if (plasma[4 * (at + x)] < level) out[x] = cover[at + x];
        }
    }
}

void cover_copy(Display* display, const void* cover_pixels, const uint32_t* plasma_pixels) {
    Surface* back = display ? display->back_buffer : nullptr;
    if (!back || !cover_pixels || !plasma_pixels) return;
    int bytes = display->bits_per_pixel / 8;
    if (display->bits_per_pixel % 8 != 0 || (bytes != 1 && bytes != 2 && bytes != 4)) return;
    // The copy writes the whole screen: a back buffer of another depth or a smaller
    // size would be written past.
    if (back->bytes_per_pixel != bytes || back->width < display->width || back->height < display->height) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (!surface_lock(back, &pixels, &pitch) || !pixels) return;
    auto* rows = static_cast<unsigned char*>(pixels);
    auto* plasma = reinterpret_cast<const uint8_t*>(plasma_pixels);
    unsigned level = (unsigned)g_covers.level;
    int w = display->width, h = display->height, row_length = pitch / bytes;
    if (bytes == 1) copy_below_level(rows, row_length, static_cast<const uint8_t*>(cover_pixels), plasma, w, h, level);
    if (bytes == 2) copy_below_level(rows, row_length, static_cast<const uint16_t*>(cover_pixels), plasma, w, h, level);
    if (bytes == 4) copy_below_level(rows, row_length, static_cast<const uint32_t*>(cover_pixels), plasma, w, h, level);
    surface_unlock(back);
}

// The end of a sequence (phase 2 or 5): the pointer comes back, the flag goes down,
// and after the closing one the program ends.
static void finish_sequence() {
    if (g_covers.phase == 5) window_post_quit();
    g_covers.phase++;
    g_pointer.hidden = 1;
    g_pointer.soft_cursor_visible = 1;
    g_pointer.cursor_countdown = g_settings.sleep;
    g_covers.active = 0;
    if (g_covers.cover) {
        mem_free(g_covers.cover->pixels);
        g_covers.cover->pixels = nullptr;
    }
}

// The skin's background picture ("tlo0"), converted as a cover; none without one.
static Bitmap* load_background(Display* d) {
    const char* file = d->background ? cover_name(d->background->file) : nullptr;
    return file ? convert_cover(d, load_bitmap(file)) : nullptr;
}

static void end_phase(Display* d) {
    if (g_covers.phase < 3) g_covers.level = 0;
    if (g_covers.level < 0) g_covers.level = 0;
    if (g_covers.level > 255) g_covers.level = 255;
    g_covers.phase++;
    if (g_covers.phase == 1) replace_cover(load_background(d));
    if (g_covers.phase == 2 || g_covers.phase == 5) finish_sequence();
}

static int picture_phase() {
    int phase = g_covers.phase;
    return phase == 0 || phase == 1 || phase == 3 || phase == 4;
}

static int pictures_ready() {
    return g_covers.plasma && g_covers.plasma->pixels && g_covers.cover && g_covers.cover->pixels;
}

void cover_step() {
    Display* d = g_viewer.display;
    g_pointer.hidden = 0;
    g_pointer.soft_cursor_visible = 0;
    window_show_pointer(0);
    if (!d || !picture_phase()) {
        g_covers.active = 0;
        return;
    }
    // A phase whose picture is missing is skipped at once, with what ends it.
    while (g_covers.active && !pictures_ready()) end_phase(d);
    if (!g_covers.active) return;
    if (g_covers.level < 256) {
        display_set_target(d, nullptr);
        if (g_covers.phase == 4) display_clear_target(d);
        cover_copy(d, g_covers.cover->pixels, g_covers.plasma->pixels);
    }
    g_covers.level += g_covers.phase == 4 ? -2 : 2;
    int phase = g_covers.phase, level = g_covers.level;
    if ((level > 256 && phase != 0 && phase != 3) || (level > 768 && phase != 1 && phase != 4) || level < 0) end_phase(d);
}

int covers_starting() { return covers_showing() && g_covers.phase < 2; }

void covers_skip_start() {
    if (!covers_starting()) return;
    g_covers.phase = 1;
    finish_sequence();
}
