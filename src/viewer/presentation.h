// Page presentation: the current document drawn into the skin's viewport every
// frame, through two viewport-sized work surfaces that cache what was rendered, with
// the live animations, the progress bar, the hover highlight, the keyboard
// highlight and the title.
#pragma once

struct Display;
struct Rect;
struct Sprite;

// Draws the current view into the drawing target (the back buffer, or the capture
// target). 1, or 0 when there is no current document.
int present_page();
// Inverts the rectangle of link `index` of the current document (keyboard mode).
void draw_keyboard_highlight(int index);
// Forgets what the work surfaces hold, so the next frame renders them afresh.
void reset_page_state();
// Flips every bit of every pixel of `rect` of the back buffer (cut to it).
void invert_rect(Display* display, const Rect* rect);
// Sets (or with none clears) the sprite the next frames are drawn into instead of
// the back buffer; the title is not drawn meanwhile.
void presentation_set_capture(Sprite* target);
// Called once at start-up with the two work surfaces.
void presentation_init(Sprite* buf01, Sprite* buf02);
// How many times a work surface was rendered since start (for tests and benchmarks).
long presentation_render_count();
