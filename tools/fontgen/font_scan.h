// The check of a proportional font picture: its glyphs counted by the viewer's own
// scan (src/sprites), exactly as it cuts them when it loads the font.
#pragma once
#include "common/image.h"

// Number of glyphs: runs of ink columns, a column being ink when one of its
// pixels, read as 0x00RRGGBB, is greater than 0x020202.
int font_scan_count(const Image& img);
