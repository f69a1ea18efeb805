// The desktop's presenter: an SDL renderer on the main window with one streaming
// texture in the back buffer's format, the mouse mapping through the letterbox, and
// the 60 Hz frame clock.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/present.h"
#include "platform/desktop/window_sdl.h"

static SDL_Renderer* s_renderer = nullptr;
static SDL_Texture* s_texture = nullptr;
static Uint32 s_texture_format = 0;
static int s_width = 0, s_height = 0;   // the picture's size
static uint32_t* s_expanded = nullptr;  // 8-bit frames through the palette
static double s_next_tick = 0;          // in performance-counter units

int present_place_window(int width, int height) {
    SDL_Window* window = window_sdl_handle();
    if (!window) return 0;
    SDL_SetWindowSize(window, width, height);
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_Rect work;
    int index = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayUsableBounds(index < 0 ? 0 : index, &work) != 0) return 1;
    int x = 0, y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    if (x < work.x) x = work.x;
    if (y < work.y) y = work.y;
    SDL_SetWindowPosition(window, x, y);
    return 1;
}

int present_set_fullscreen() {
    SDL_Window* window = window_sdl_handle();
    return window && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

// Window pixels to picture coordinates, kept inside the picture.
static void map_point(int* px, int* py) {
    SDL_Window* window = window_sdl_handle();
    int area_w = 0, area_h = 0, x, y, w, h;
    if (window) SDL_GetWindowSize(window, &area_w, &area_h);
    present_place(area_w, area_h, s_width, s_height, present_scaling(), &x, &y, &w, &h);
    if (w <= 0 || h <= 0) return;
    int mx = (int)((int64_t)(*px - x) * s_width / w);
    int my = (int)((int64_t)(*py - y) * s_height / h);
    *px = mx < 0 ? 0 : mx >= s_width ? s_width - 1 : mx;
    *py = my < 0 ? 0 : my >= s_height ? s_height - 1 : my;
}

static void destroy_texture() {
    if (s_texture) SDL_DestroyTexture(s_texture);
    s_texture = nullptr;
    s_texture_format = 0;
}

int present_open(int width, int height) {
    SDL_Window* window = window_sdl_handle();
    if (!window || width <= 0 || height <= 0) return 0;
    present_close();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Without a screen (tests, scripted runs) draw in software: the same pixels on
    // every machine, and no graphics driver loaded for nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    s_renderer = SDL_CreateRenderer(window, -1, 0);
    if (!s_renderer) s_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!s_renderer) return 0;
    s_width = width;
    s_height = height;
    window_set_coordinate_mapper(map_point);
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
    SDL_RenderPresent(s_renderer);
    return 1;
}

void present_close() {
    destroy_texture();
    if (s_renderer) SDL_DestroyRenderer(s_renderer);
    s_renderer = nullptr;
    std::free(s_expanded);
    s_expanded = nullptr;
    window_set_coordinate_mapper(nullptr);
}

int present_window_rect(int* left, int* top, int* right, int* bottom) {
    SDL_Window* window = window_sdl_handle();
    if (!window) return 0;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    *left = x, *top = y, *right = x + w, *bottom = y + h;
    return 1;
}

int present_screen_size(int* width, int* height) {
    SDL_Window* window = window_sdl_handle();
    SDL_DisplayMode mode;
    if (!window || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0) return 0;
    *width = mode.w;
    *height = mode.h;
    return 1;
}

// 8-bit frames are shown as 32-bit ones, expanded through the palette.
static Uint32 texture_format_for(int bits_per_pixel, int layout_555) {
    if (bits_per_pixel == 16) return layout_555 ? SDL_PIXELFORMAT_RGB555 : SDL_PIXELFORMAT_RGB565;
    return SDL_PIXELFORMAT_RGB888;
}

static int ensure_texture(Uint32 format, int width, int height) {
    if (s_texture && s_texture_format == format && s_width == width && s_height == height) return 1;
    destroy_texture();
    s_texture = SDL_CreateTexture(s_renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!s_texture) return 0;
    s_texture_format = format;
    s_width = width;
    s_height = height;
    return 1;
}

// The frame's rows in 32 bits, by the display's own conversion; the block or none.
static const uint32_t* expand_rows(const PresentFrame* frame) {
    std::free(s_expanded);
    s_expanded = static_cast<uint32_t*>(std::malloc((size_t)frame->width * frame->height * 4));
    if (!s_expanded || !frame->row_to_xrgb) return nullptr;
    for (int y = 0; y < frame->height; y++) frame->row_to_xrgb(frame, y, s_expanded + (size_t)y * frame->width);
    return s_expanded;
}

// Clears the output and draws the texture into the letterbox, filtered as the scaling
// says; *dest receives its place.
static void draw_texture(SDL_Rect* dest) {
    int area_w = 0, area_h = 0;
    SDL_GetRendererOutputSize(s_renderer, &area_w, &area_h);
    PresentScaling scaling = present_scaling();
    present_place(area_w, area_h, s_width, s_height, scaling, &dest->x, &dest->y, &dest->w, &dest->h);
    SDL_SetTextureScaleMode(s_texture, scaling == PRESENT_SCALE_SMOOTH ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
    SDL_RenderCopy(s_renderer, s_texture, nullptr, dest);
}

int present_frame(const PresentFrame* frame) {
    if (!s_renderer || !frame || !frame->pixels || frame->width <= 0 || frame->height <= 0) return 0;
    if (!ensure_texture(texture_format_for(frame->bits_per_pixel, frame->layout_555), frame->width, frame->height))
        return 0;
    const void* pixels = frame->pixels;
    int pitch = frame->pitch;
    if (frame->bits_per_pixel == 8) {
        pixels = expand_rows(frame);
        pitch = frame->width * 4;
        if (!pixels) return 0;
    }
    if (SDL_UpdateTexture(s_texture, nullptr, pixels, pitch) != 0) return 0;
    SDL_Rect dest;
    draw_texture(&dest);
    SDL_RenderPresent(s_renderer);
    return 1;
}

int present_read_back(uint32_t* pixels, int capacity, int* width, int* height) {
    if (!s_renderer || !s_texture || !pixels) return 0;
    SDL_Rect dest;
    draw_texture(&dest);
    *width = dest.w;
    *height = dest.h;
    if ((int64_t)dest.w * dest.h > capacity) return 0;
    return SDL_RenderReadPixels(s_renderer, &dest, SDL_PIXELFORMAT_ARGB8888, pixels, dest.w * 4) == 0;
}

void present_wait_tick() {
    double frequency = (double)SDL_GetPerformanceFrequency();
    double period = frequency / 60.0;
    double now = (double)SDL_GetPerformanceCounter();
    if (s_next_tick == 0 || now > s_next_tick + period) s_next_tick = now + period;
    while (now < s_next_tick) {
        Uint32 ms = (Uint32)((s_next_tick - now) * 1000.0 / frequency);
        if (ms > 0) SDL_Delay(ms);
        else SDL_Delay(0);
        now = (double)SDL_GetPerformanceCounter();
    }
    s_next_tick += period;
}
