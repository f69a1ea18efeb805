// The five routines that draw one frame of a sprite into the display's current
// drawing target. Results: 1 done, 0 nothing drawn (rejected) or a lost surface.
#pragma once
#include "display/surface.h"

struct Sprite;

// Copies frame `frame` to (x, y), clipped to `clip` (none: the target rectangle;
// its right edge is cut to the display's width, in place). Transparent only while
// the display's colour-key switch is 1. Inclusive outside test. A none sprite is fatal.
int blit_frame(Sprite* sprite, int x, int y, int frame, Rect* clip);
// The panel's copy: the single surface, keyed whenever the sprite is transparent,
// exclusive outside test; 0 for a none sprite or a frame index past the count.
int blit_panel_frame(Sprite* sprite, int x, int y, int frame, Rect* clip);
// As blit_panel_frame but only the left `fraction`/65536 of the frame (0..65536).
int blit_panel_frame_part(Sprite* sprite, int x, int y, int fraction, int frame, Rect* clip);
// Stretch the whole single surface into the frame's place squeezed by level/256 of
// its width (0..255, clamped): the left edge stays (right) or the right edge stays (left).
int blit_squeeze_right(Sprite* sprite, int x, int y, int frame, int level);
int blit_squeeze_left(Sprite* sprite, int x, int y, int frame, int level);
