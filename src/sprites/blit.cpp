// The blits: one frame of a sprite into the display's drawing target, with the
// clipping, outside tests and colour-key rules of each routine.
#include "sprites/blit.h"

#include <cstdint>

#include "base/log.h"
#include "display/display.h"
#include "display/surface.h"
#include "sprites/sprite.h"

namespace {

// A frame's placement while it is being clipped, in 64 bits: a skin may place a sprite
// anywhere, and its far edge must not overflow. Once clipped to a rectangle, a frame
// that is not empty lies inside it, so its values fit 32 bits again.
struct Placement {
    // `sx` and `sy` are the frame's corner inside its source surface, and `w` and `h` its size.
    int64_t x, y, w, h, sx, sy;
};

Placement frame_placement(const Sprite* sprite, int x, int y, int frame) {
    // A frame index out of range gives an empty placement, and copy then draws nothing.
    if (frame < 0 || frame >= SPRITE_MAX_FRAMES) return {x, y, 0, 0, 0, 0};
    return {x, y, sprite->frame_w[frame], sprite->frame_h[frame], sprite->frame_x[frame], sprite->frame_y[frame]};
}

// A frame that only touches an edge passes.
bool outside_inclusive(const Placement& p, const Rect& r) {
    // Example: with left at 0, a frame at x -10 and 10 wide ends at 0, which does not count as
    // outside; it clips to width 0, draws nothing and still returns 1.
    return p.y + p.h < r.top || p.y > r.bottom || p.x + p.w < r.left || p.x > r.right;
}

bool outside_exclusive(const Placement& p, const Rect& r) {
    // The same frame, ending exactly at the left edge, counts as outside here and returns 0.
    return p.y + p.h <= r.top || p.y >= r.bottom || p.x + p.w <= r.left || p.x >= r.right;
}

void clip(Placement* p, const Rect& r) {
    // Cutting the left side moves the source corner by the same amount, so the visible pixels stay
    // lined up. Example: x -5, w 20, sx 40 against left 0 give d 5, w 15, sx 45 and x 0.
    if (p->x < r.left) {
        int64_t d = r.left - p->x;
        p->w -= d;
        p->sx += d;
        p->x = r.left;
    }
    if (p->x + p->w > r.right) p->w = r.right - p->x;
    if (p->y < r.top) {
        int64_t d = r.top - p->y;
        p->h -= d;
        p->sy += d;
        p->y = r.top;
    }
    if (p->y + p->h > r.bottom) p->h = r.bottom - p->y;
}

// The copy every point blit ends in; an empty rectangle draws nothing.
int copy(Display* display, const Surface* source, const Placement& p, int keyed) {
    // An empty or clipped-away frame, a lost surface or no target still returns 1.
    if (!source || !display->target || p.w <= 0 || p.h <= 0) return 1;
    Rect from = {(int32_t)p.sx, (int32_t)p.sy, (int32_t)(p.sx + p.w), (int32_t)(p.sy + p.h)};
    surface_copy(display->target, (int)p.x, (int)p.y, source, &from, keyed);
    return 1;
}

const Surface* frame_surface(const Sprite* sprite, int frame) {
    // A sprite with no surface list uses its single surface for every frame.
    if (sprite->surface_count == 0) return sprite->surface;
    int index = (frame >= 0 && frame < SPRITE_MAX_FRAMES) ? sprite->frame_surface[frame] : -1;
    // A frame's surface index outside the list gives no surface, and the frame is then skipped.
    if (index < 0 || index >= sprite->surface_count || index >= SPRITE_MAX_SURFACES) return nullptr;
    return sprite->surfaces[index];
}

void cut_to_display_width(Display* display, Rect* r) {
    if (r->right > display->width) r->right = display->width;
}

int squeeze(Sprite* sprite, int x, int y, int frame, int level, int keep_left) {
    Display* display = sprite->display;
    Rect* r = &display->target_rect;
    cut_to_display_width(display, r);
    Placement p = frame_placement(sprite, x, y, frame);
    if (outside_inclusive(p, *r)) return 0;
    clip(&p, *r);
    if (level < 0) level = 0;
    if (level > 255) level = 255;
    // Example: a clipped width of 100 at level 64 cuts 25. Keeping the left edge spans x + sx to x
    // + sx + 75; otherwise it spans x + sx + 25 to x + sx + 100.
    int64_t cut = p.w * level / 256;
    int64_t left = keep_left ? p.x + p.sx : p.x + p.sx + cut;
    int64_t right = keep_left ? p.x + p.sx + (p.w - cut) : p.x + p.sx + p.w;
    Rect to = {(int32_t)left, (int32_t)(p.y + p.sy), (int32_t)right, (int32_t)(p.y + p.sy + p.h)};
    // The whole single surface is stretched, keyed by the sprite's transparency alone, without the
    // display's colour-key switch.
    if (sprite->surface && display->target) surface_stretch(display->target, &to, sprite->surface, sprite->transparent == 1);
    return 1;
}

}  // namespace

int blit_frame(Sprite* sprite, int x, int y, int frame, Rect* clip_rect) {
    if (!sprite) fatal_error(nullptr, "Trying to blit NULL sprite! [none] [2]");
    Display* display = sprite->display;
    Rect* r = clip_rect ? clip_rect : &display->target_rect;
    cut_to_display_width(display, r);
    Placement p = frame_placement(sprite, x, y, frame);
    if (outside_inclusive(p, *r)) return 0;
    clip(&p, *r);
    // Keying needs both the display's switch and the sprite's transparency to be exactly 1.
    int keyed = display->color_keying == 1 && sprite->transparent == 1;
    return copy(display, frame_surface(sprite, frame), p, keyed);
}

int blit_panel_frame(Sprite* sprite, int x, int y, int frame, Rect* clip_rect) {
    // The frame is checked against the sprite's own frame count, not only against
    // SPRITE_MAX_FRAMES.
    if (!sprite || frame > sprite->frame_count - 1 || frame < 0) return 0;
    Display* display = sprite->display;
    // Unlike blit_frame, the rectangle is not cut to the display's width here.
    const Rect& r = clip_rect ? *clip_rect : display->target_rect;
    Placement p = frame_placement(sprite, x, y, frame);
    if (outside_exclusive(p, r)) return 0;
    clip(&p, r);
    return copy(display, sprite->surface, p, sprite->transparent == 1);
}

int blit_panel_frame_part(Sprite* sprite, int x, int y, int fraction, int frame, Rect* clip_rect) {
    if (!sprite || frame > sprite->frame_count - 1 || frame < 0) return 0;
    if (fraction < 0 || fraction > 65536) return 0;
    Display* display = sprite->display;
    const Rect& r = clip_rect ? *clip_rect : display->target_rect;
    Placement p = frame_placement(sprite, x, y, frame);
    // Example: a width of 80 with fraction 32768 keeps 40; the product is worked out in 64 bits.
    p.w = p.w * fraction / 65536;
    if (outside_exclusive(p, r)) return 0;
    clip(&p, r);
    return copy(display, sprite->surface, p, sprite->transparent == 1);
}

int blit_squeeze_right(Sprite* sprite, int x, int y, int frame, int level) {
    if (!sprite) fatal_error(nullptr, "Trying to blit NULL sprite! [none]");
    return squeeze(sprite, x, y, frame, level, 1);
}

int blit_squeeze_left(Sprite* sprite, int x, int y, int frame, int level) {
    if (!sprite) fatal_error(nullptr, "Trying to blit NULL sprite! [none]");
    return squeeze(sprite, x, y, frame, level, 0);
}
