// Showing the display's picture in the main window: the window's mode and place, the
// frame shown, and the steady 60 Hz clock. Each backend presents in its own way (an
// SDL streaming texture in the back buffer's own format, a page's canvas, nothing);
// the desktop's depth and the letterbox are worked out once, in present_common.cpp.
#pragma once
#include <cstdint>

// One frame as the back buffer holds it. `bits_per_pixel` 8 reads `palette` (256
// entries of red, green, blue, flags); 16 is 5-6-5, or 5-5-5 with `layout_555` 1; 32
// is 0x00RRGGBB. A presenter that shows only 32-bit pictures has each row converted
// by `row_to_xrgb`, the display's own conversion: row `y` into `width` pixels
// 0x00RRGGBB at `out`. Only the `dirty` rectangle differs from the frame presented
// before (width or height 0: nothing does); a presenter that has not shown that frame
// (the first frame, a new texture, a failed upload) shows the whole picture.
struct PresentFrame {
    const uint8_t* pixels;
    int pitch;   // bytes from one row to the next
    int width, height;
    int bits_per_pixel;
    int layout_555;
    const uint8_t (*palette)[4];
    void (*row_to_xrgb)(const PresentFrame* frame, int y, uint32_t* out);
    int dirty_x, dirty_y, dirty_w, dirty_h;
};

// The part a presenter that holds the frame before must update: the frame's `dirty`
// rectangle cut to the picture (*w and *h 0 when nothing changed).
void present_changed_part(const PresentFrame* frame, int* x, int* y, int* w, int* h);

// The columns x to x + w - 1 of the frame as a frame of their own (its rows start at
// column x and are w pixels wide, the pitch the same), so that the display's
// conversion of whole rows converts only those columns.
PresentFrame present_frame_columns(const PresentFrame* frame, int x, int w);

// The desktop's depth as the display sees it: 32 bits, unless QUORLE_DESKTOP_BPP
// pretends 16 (5-6-5), 15 (5-5-5, reported as 16 bits) or 8. `green_mask` is the
// primary surface's green mask (0x07E0 for 5-6-5, 0x03E0 for 5-5-5).
void present_desktop_format(int* bits_per_pixel, uint32_t* green_mask);

// Windowed: makes the main window's client area width x height, takes it off the top
// and moves it into the desktop's work area when its top or left edge lies outside.
// Returns 1, or 0 without a window.
int present_place_window(int width, int height);
// Full-screen: the main window covers the desktop. Returns 1, or 0 when refused.
int present_set_fullscreen();
// Opens the renderer that shows width x height pictures in the main window, scaled
// and letterboxed, and maps mouse positions back to picture coordinates. Shows black.
// Returns 1, or 0 when the window system refuses.
int present_open(int width, int height);
// Closes the renderer; the window stays.
void present_close();

// The window's client area in desktop coordinates. Returns 1, or 0 without a window.
int present_window_rect(int* left, int* top, int* right, int* bottom);
// The size of the screen the window is on. Returns 1, or 0 without a window.
int present_screen_size(int* width, int* height);

// Uploads one frame and shows it. Returns 1, or 0 when nothing could be shown.
int present_frame(const PresentFrame* frame);
// Draws the last frame again without showing it and reads the picture's area on the
// screen (scaled and letterboxed) back as 0xAARRGGBB values; *width and *height get
// its size. Returns 1, or 0 when nothing was presented yet or the area holds more
// than `capacity` pixels.
int present_read_back(uint32_t* pixels, int capacity, int* width, int* height);

// Returns at the next tick of a steady 60 Hz clock. A caller late by more than a
// tick starts the clock afresh instead of hurrying to catch up.
void present_wait_tick();

// Where a width x height picture lands inside an area of area_w x area_h: as large
// as fits with its shape kept, centred (letterboxed).
void present_fit(int area_w, int area_h, int width, int height, int* x, int* y, int* w, int* h);

// How the picture is scaled to a window or screen larger than it: `sharp` by the
// largest whole multiple with square pixels, centred and letterboxed (pixel fonts stay
// crisp); `fill` with square-ish nearest-neighbour pixels to the largest size that
// keeps the picture's shape; `smooth` to that size with linear filtering.
enum PresentScaling { PRESENT_SCALE_SMOOTH, PRESENT_SCALE_SHARP, PRESENT_SCALE_FILL };

// The scaling of the frames presented from now on; smooth until chosen.
void present_set_scaling(PresentScaling scaling);
PresentScaling present_scaling();
// The scaling's name ("sharp", "fill", "smooth"), and back: 1 when `name` is one of
// them, 0 (and *scaling untouched) otherwise.
const char* present_scaling_name(PresentScaling scaling);
int present_scaling_parse(const char* name, PresentScaling* scaling);
// The scaling when the reader chose none: sharp when a screen of screen_w x screen_h
// holds the width x height picture at twice its size or more, else smooth.
PresentScaling present_scaling_default(int screen_w, int screen_h, int width, int height);
// Where a width x height picture lands inside an area of area_w x area_h under
// `scaling`: sharp at the largest whole multiple that fits (when even one does not,
// as fill), fill and smooth as present_fit.
void present_place(int area_w, int area_h, int width, int height, PresentScaling scaling, int* x, int* y, int* w,
                   int* h);
