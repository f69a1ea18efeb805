// The display device: the 640 x 480 back buffer, its mode, its surfaces and presenting.
#pragma once

struct Display;

// Writes "[time] shutting down directdraw\n", releases the display's surfaces and
// sprites and the window's presenter. None is accepted and does nothing.
void display_shutdown(Display* display);
