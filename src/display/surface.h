// Surfaces: plain blocks of 1, 2 or 4 bytes per pixel that stand in for the video
// card's surfaces, and the few operations every drawing routine ends in.
#pragma once
#include <cstdint>

// A rectangle in pixels: left and top inclusive, right and bottom exclusive.
struct Rect {
    int32_t left, top, right, bottom;
};

// One pixel block. Rows are `pitch` bytes apart (pitch >= width x bytes per pixel).
// A surface with `color_key` 1 has the source colour key 0: keyed copies skip its
// pixels whose value is 0 (black, palette index 0).
struct Surface {
    int32_t width;
    int32_t height;
    int32_t bytes_per_pixel;   // 1, 2 or 4
    int32_t pitch;
    int32_t color_key;
    unsigned char* pixels;
};

// The largest width or height a surface may have; larger requests are refused.
enum { SURFACE_MAX_SIDE = 16384 };

// A new surface of width x height (each 0 to SURFACE_MAX_SIDE) filled with 0, or none
// when the size or depth is not valid or memory is short. Taken from mem_alloc.
Surface* surface_create(int width, int height, int bytes_per_pixel, int color_key);
// Releases the surface and its pixels; none is accepted.
void surface_free(Surface* surface);

// Sets every pixel of the whole surface to `value` (cut to the pixel size).
void surface_fill(Surface* surface, uint32_t value);
// Sets every pixel of `rect`, cut to the surface, to `value`.
void surface_fill_rect(Surface* surface, const Rect* rect, uint32_t value);
// Flips every bit of every pixel of `rect`, cut to the surface (the link highlight).
void surface_invert_rect(Surface* surface, const Rect* rect);

// Copies the rectangle `source_rect` of `source` to (x, y) of `target`. With `keyed`
// 1, source pixels of value 0 are skipped. Both rectangles are cut to their surfaces
// first, so nothing outside either block is touched. Returns 1, or 0 when the two
// surfaces differ in bytes per pixel or either is none.
int surface_copy(Surface* target, int x, int y, const Surface* source, const Rect* source_rect, int keyed);
// Stretches the whole of `source` into `target_rect` of `target`, choosing for each
// target column and row the nearest source column and row at or left of / above it
// (source x = target offset x source width / target width). The part of the
// rectangle outside `target` is not drawn. With `keyed` 1, source pixels of value 0
// are skipped. Returns 1, or 0 for mismatched depths or a missing surface.
int surface_stretch(Surface* target, const Rect* target_rect, const Surface* source, int keyed);

// Copies `height` rows of `row_bytes` bytes each from `block` (rows `block_pitch`
// bytes apart) to the surface's top-left corner, cut to the surface. Returns 1 or 0.
int surface_write_rows(Surface* surface, const void* block, int block_pitch, int row_bytes, int height);

// Gives direct access to the pixels: *pixels and *pitch. Software surfaces stay
// where they are, so there is nothing to undo; surface_unlock is for symmetry.
// Returns 1, or 0 for none.
int surface_lock(Surface* surface, void** pixels, int* pitch);
void surface_unlock(Surface* surface);
