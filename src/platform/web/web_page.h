// Inside the web platform layer only: what its files share about the page.
#pragma once

// The canvas the picture is drawn into and input comes from.
#define WEB_CANVAS "#canvas"

// 1 when the page runs a script (index.html?script=URL): no person is there, so the
// page's dialogs wait for the test driver instead of the frame clock.
int web_scripted_run();
// Gives the browser its turn when 50 ms have passed since the last one, so that a run
// that never waits for a frame (a scripted run) still lets the page draw and answer.
void web_yield_now_and_then();
// Notes that the program has just given the browser its turn (a frame, a sleep).
void web_yielded();
// Counts one frame of the page's clock (window.quorleFrames) during which the picture
// stood still and was not presented again: the page's frames keep counting time.
void web_count_still_frame();
// A position on the page (CSS pixels from the window's corner) to the picture's
// 640 x 480 client coordinates, kept inside the picture.
void web_map_point(double client_x, double client_y, int* x, int* y);
// Starts (1) or stops (0) turning touches on the canvas into the mouse's and the
// keys' messages.
void web_touch_listen(int on);
// With the page's "skip covers" chosen, a press (key, button, touch) while the start
// covers show ends them: returns 1, and the press is not passed on. Else 0.
int web_covers_skipped();
