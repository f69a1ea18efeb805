// The skin: the SDL file that builds the panel's sprites and places the viewport, the
// title, the cursors, the music buttons and the covers.
#pragma once
#include <cstdint>

struct Display;

enum { SKIN_MUSIC_SLOTS = 8, SKIN_MUSIC_NAME_SIZE = 1024 };

// Reads the SDL file `name` and builds its sprites; the other values go into the
// display's skin fields and the music slots. Returns 1; every failure is fatal.
int load_skin(Display* display, const char* name);
// The module file of music slot 1..8 ("" when unset or out of range).
const char* skin_music_slot(int slot);
// Empties the music slots (they are kept until set again, across loads).
void skin_clear_music_slots();
// "#RRGGBB" read as 0xRRGGBB: the first character is skipped, then six hexadecimal
// digits in either case; any other character counts as 0.
int32_t skin_parse_colour(const char* text);
