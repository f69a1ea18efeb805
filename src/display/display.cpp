// The display's lifetime: creation in its fixed order with its log lines, the window
// rectangle, restoring and shutdown.
#include "display/display.h"

#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/memory.h"
#include "platform/present.h"
#include "platform/window.h"

// A surface in the display's depth, or the fatal path with the reason's text.
static Surface* make_surface(Display* display, int bits_per_pixel) {
    if (display->width <= 0 || display->height <= 0) fatal_error(display, dd_error_text(DDERR_INVALIDPARAMS));
    Surface* surface = surface_create(display->width, display->height, bits_per_pixel / 8, 0);
    if (!surface) fatal_error(display, dd_error_text(DDERR_OUTOFMEMORY));
    return surface;
}

static void fill_grey_palette(Display* display) {
    for (int i = 0; i < 256; i++) {
        display->palette[i][0] = display->palette[i][1] = display->palette[i][2] = (uint8_t)i;
        display->palette[i][3] = 0;
    }
    display->has_palette = 1;
}

// The full-screen mode: the log line, then the window over the whole desktop.
static void set_video_mode(Display* display) {
    log_write("[%s] setting up videomode %dx%dx%d\n", log_now(), display->width, display->height,
              display->bits_per_pixel);
    int bits = display->bits_per_pixel;
    if (bits != 8 && bits != 16 && bits != 32) fatal_error(display, "Can't set videomode");
    if (display->window && !present_set_fullscreen()) fatal_error(display, "Can't set videomode");
}

// The primary: the presented frame, and with a window the renderer behind it.
static void make_primary(Display* display, int bits_per_pixel) {
    log_write("[%s] setting up surfaces\n", log_now());
    display->primary = make_surface(display, bits_per_pixel);
    if (display->window) {
        if (!present_open(display->width, display->height)) fatal_error(display, dd_error_text(DDERR_GENERIC));
        display->presenter = 1;
    }
}

Display* display_create(int window, int width, int height, int bits_per_pixel, int fullscreen) {
    // Without the window it was asked for, the device cannot start: none, no log line.
    if (window && !window_exists()) return nullptr;
    auto* display = static_cast<Display*>(mem_alloc(sizeof(Display)));
    if (!display) return nullptr;
    display->window = window ? DISPLAY_MAIN_WINDOW : DISPLAY_HEADLESS;
    display->width = width;
    display->height = height;
    display->bits_per_pixel = bits_per_pixel;
    display->fullscreen = fullscreen ? 1 : 0;
    display->next_sprite_id = 1;
    display->screen_rect = Rect{0, 0, width, height};
    // A display in a window keeps the 60 Hz tick until start-up says otherwise
    // (display_set_paced); one without a window never waits.
    display->paced = display->window ? 1 : 0;

    log_write("[%s] initializing directdraw\n", log_now());
    display->device = 1;
    uint32_t green_mask = 0x07E0;
    if (display->fullscreen) {
        set_video_mode(display);
        make_primary(display, display->bits_per_pixel);
        display->back_buffer = make_surface(display, display->bits_per_pixel);
    } else {
        if (display->window) present_place_window(width, height);
        int desktop_bits = 32;
        present_desktop_format(&desktop_bits, &green_mask);
        make_primary(display, desktop_bits);
        log_write("[%s] setting up surfaces\n", log_now());
        display->back_buffer = make_surface(display, desktop_bits);
        display_update_screen_rect(display);
        display->bits_per_pixel = desktop_bits;
    }
    if (display->bits_per_pixel == 16 && green_mask != 0x07E0) display->layout_555 = 1;
    display_update_screen_rect(display);
    log_write("[%s] ddlib was initialized succesfully =]\n", log_now());
    if (display->bits_per_pixel == 8) fill_grey_palette(display);
    display_set_target_surface(display, nullptr, 0, 0);
    display->color_keying = 1;
    return display;
}

void display_set_paced(Display* display, int paced) {
    if (display) display->paced = paced && display->window ? 1 : 0;
}

int display_update_screen_rect(Display* display) {
    if (!display) return 0;
    Rect rect{0, 0, display->width, display->height};
    if (display->presenter && display->fullscreen) {
        int w = 0, h = 0;
        if (present_screen_size(&w, &h)) rect = Rect{0, 0, w, h};
    } else if (display->presenter) {
        present_window_rect(&rect.left, &rect.top, &rect.right, &rect.bottom);
    }
    display->window_rect = rect;
    return 1;
}

// Rebuilds every sprite in place from its own record while `restoring` is 1.
static void rebuild_sprites(Display* display) {
    if (display->first_sprite && display->sprite_hooks) display->sprite_hooks->rebuild_all(display);
}

// Deletes every sprite, first to last.
static void delete_sprites(Display* display) {
    if (display->first_sprite && display->sprite_hooks) display->sprite_hooks->delete_all(display);
}

int display_restore(Display* display) {
    if (!display) return 1;
    log_write("[%s] restoring surfaces\n", log_now());
    // Software surfaces never lose their memory; the windowed back buffer is made
    // anew all the same, as the device requires after a loss.
    if (!display->fullscreen && display->back_buffer) {
        int was_target = display->target == display->back_buffer;
        int bits = display->back_buffer->bytes_per_pixel * 8;
        surface_free(display->back_buffer);
        display->back_buffer = nullptr;
        display->back_buffer = make_surface(display, bits);
        if (was_target) display_set_target_surface(display, nullptr, 0, 0);
    }
    display->restoring = 1;
    rebuild_sprites(display);
    display->restoring = 0;
    return 1;
}

int display_shutdown(Display* display) {
    if (!display) return 1;
    log_write("[%s] shutting down directdraw\n", log_now());
    delete_sprites(display);
    if (display->presenter) present_close();
    surface_free(display->primary);
    surface_free(display->back_buffer);
    mem_free(display);
    return 1;
}
