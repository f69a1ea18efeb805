// Where two pictures of the same size differ: the presenter copies and uploads only
// that rectangle of a frame.
#pragma once
#include "display/surface.h"

// The smallest rectangle holding every pixel in which `now` differs from `before`:
// {0, 0, 0, 0} when the two are equal, the whole of `now` when they differ in size
// or depth or one of them has no pixels ({0, 0, 0, 0} without `now`).
Rect surface_changed_rect(const Surface* before, const Surface* now);
