// The desktop's presenter: an SDL renderer on the main window with one streaming
// texture in the back buffer's format, updated only where a frame changed and drawn
// again only when something shows differently; the mouse mapping through the
// letterbox, and the 60 Hz frame clock.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/present.h"
#include "platform/desktop/window_sdl.h"

static SDL_Renderer* s_renderer = nullptr;
static SDL_Texture* s_texture = nullptr;
static Uint32 s_texture_format = 0;
static int s_width = 0, s_height = 0;   // the picture's size
static uint32_t* s_expanded = nullptr;  // 8-bit frames through the palette, width x height
static int s_expanded_pixels = 0;
static double s_next_tick = 0;          // in performance-counter units
// 1 while the texture holds the last frame handed over, so the next one need only
// update what changed.
static int s_texture_current = 0;
// Set by window events (exposed, resized, shown...) and a renderer reset: the window
// needs the picture drawn again even when the frame did not change.
static int s_redraw = 1;
static int s_device_reset = 0;  // the renderer lost its textures: make the texture anew
// The output size and scaling of the last picture drawn and shown.
static int s_drawn_w = 0, s_drawn_h = 0;
static PresentScaling s_drawn_scaling = PRESENT_SCALE_SMOOTH;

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
    s_texture_current = 0;
}

// Seen as SDL queues each event: what the window system may have wiped or resized
// must be drawn again at the next frame.
static int SDLCALL note_event(void*, SDL_Event* event) {
    if (event->type == SDL_WINDOWEVENT || event->type == SDL_RENDER_TARGETS_RESET) s_redraw = 1;
    if (event->type == SDL_RENDER_DEVICE_RESET) s_redraw = s_device_reset = 1;
    return 0;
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
    s_redraw = 1;
    s_device_reset = 0;
    SDL_AddEventWatch(note_event, nullptr);
    window_set_coordinate_mapper(map_point);
    SDL_SetRenderDrawColor(s_renderer, 0, 0, 0, 255);
    SDL_RenderClear(s_renderer);
    SDL_RenderPresent(s_renderer);
    return 1;
}

void present_close() {
    destroy_texture();
    if (s_renderer) {
        SDL_DelEventWatch(note_event, nullptr);
        SDL_DestroyRenderer(s_renderer);
    }
    s_renderer = nullptr;
    std::free(s_expanded);
    s_expanded = nullptr;
    s_expanded_pixels = 0;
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
    if (s_device_reset) destroy_texture();
    s_device_reset = 0;
    if (s_texture && s_texture_format == format && s_width == width && s_height == height) return 1;
    destroy_texture();
    s_texture = SDL_CreateTexture(s_renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!s_texture) return 0;
    s_texture_format = format;
    s_width = width;
    s_height = height;
    return 1;
}

// The `part` of an 8-bit frame in 32 bits, by the display's own conversion, into the
// frame-sized block; the part's first pixel there (rows frame->width apart), or none.
static const uint32_t* expand_part(const PresentFrame* frame, const SDL_Rect& part) {
    int pixels = frame->width * frame->height;
    if (!s_expanded || s_expanded_pixels != pixels) {
        std::free(s_expanded);
        s_expanded = static_cast<uint32_t*>(std::malloc((size_t)pixels * 4));
        s_expanded_pixels = s_expanded ? pixels : 0;
    }
    if (!s_expanded || !frame->row_to_xrgb) return nullptr;
    PresentFrame columns = present_frame_columns(frame, part.x, part.w);
    uint32_t* first = s_expanded + (size_t)part.y * frame->width + part.x;
    for (int y = 0; y < part.h; y++) frame->row_to_xrgb(&columns, part.y + y, first + (size_t)y * frame->width);
    return first;
}

// What of the texture to update: the frame's changed rectangle cut to the picture, or
// all of it when the texture does not hold the frame before.
static SDL_Rect part_to_update(const PresentFrame* frame) {
    if (!s_texture_current) return SDL_Rect{0, 0, frame->width, frame->height};
    SDL_Rect part;
    present_changed_part(frame, &part.x, &part.y, &part.w, &part.h);
    return part;
}

// Writes `part` of the frame into the texture. 1, or 0 when SDL refused.
static int update_texture(const PresentFrame* frame, const SDL_Rect& part) {
    if (frame->bits_per_pixel == 8) {
        const uint32_t* pixels = expand_part(frame, part);
        return pixels && SDL_UpdateTexture(s_texture, &part, pixels, frame->width * 4) == 0;
    }
    const uint8_t* first = frame->pixels + (size_t)part.y * frame->pitch + (size_t)part.x * (frame->bits_per_pixel / 8);
    return SDL_UpdateTexture(s_texture, &part, first, frame->pitch) == 0;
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
    SDL_Rect part = part_to_update(frame);
    if (part.w > 0 && !update_texture(frame, part)) {
        s_texture_current = 0;
        return 0;
    }
    s_texture_current = 1;
    // An unchanged frame in an unchanged window is on the screen already.
    int area_w = 0, area_h = 0;
    SDL_GetRendererOutputSize(s_renderer, &area_w, &area_h);
    if (part.w == 0 && !s_redraw && area_w == s_drawn_w && area_h == s_drawn_h && present_scaling() == s_drawn_scaling)
        return 1;
    s_redraw = 0;
    SDL_Rect dest;
    draw_texture(&dest);
    SDL_RenderPresent(s_renderer);
    s_drawn_w = area_w, s_drawn_h = area_h;
    s_drawn_scaling = present_scaling();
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
