// A digest of everything the frame tick moves: the viewer's records, the sprites'
// animation and fade counters, the page turn, the covers, the title's marquee and
// notice. Two equal digests around a tick that presented an unchanged frame mean the
// next ticks would change nothing either: the loop may then wait for an event.
#pragma once
#include <cstdint>

struct Display;

// The digest of the viewer's moving state on `display` (none counts as empty). The
// pointer countdown is left out: the loop counts it itself.
uint64_t viewer_motion_key(const Display* display);
