// Helpers shared by the sprite layer's files.
#pragma once
#include <cstdint>

struct Display;

// Copies text into a sprite's 128-byte field, cut to fit.
void sprite_set_text(char* field, const char* text);
// fatal_error with `format` filled with one text argument.
[[noreturn]] void sprite_fatal(Display* display, const char* format, const char* argument);
// The fatal "Error while loading bitmap - [named] - probably file not found", with the
// picture loader's real cause for `picture` (the file that failed: `named` itself,
// or one frame of an animation's list) added on standard error.
[[noreturn]] void sprite_fatal_load(Display* display, const char* named, const char* picture);
