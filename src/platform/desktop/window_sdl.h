// Inside the desktop backend only: the SDL window behind window.h, for presenting.
#pragma once
#include <SDL.h>

SDL_Window* window_sdl_handle();
// Maps a position in the window's pixels to 640 x 480 client coordinates; set by the
// presenter, which knows how the picture is scaled and letterboxed.
void window_set_coordinate_mapper(void (*mapper)(int* x, int* y));
