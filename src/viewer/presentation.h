// Page presentation: the current document drawn into the skin's viewport every
// frame, through two viewport-sized work surfaces that cache what was rendered, with
// the live animations, the progress bar, the hover highlight, the keyboard
// highlight and the title.
#pragma once

struct Display;
struct Document;
struct Element;
struct Rect;
struct Sprite;

// The information document "info.pml", in which a hovered link's description is
// shown, and its first text element, which receives each description; none when the
// magazine has none. One for the process: loaded by start-up (presentation_load_info),
// freed at shutdown (presentation_free_info).
struct InfoDocument {
    Document* doc;
    Element* text;
};

extern InfoDocument g_info;

// Loads "info.pml", lays it out for the viewport as the description's template and
// finds its first text element. Nothing is kept when it does not load.
void presentation_load_info();
// Frees the information document; both fields become none.
void presentation_free_info();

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

// How long a notice stays in the title's place, in frames (two and a half seconds at
// the 60 Hz tick).
enum { PRESENTATION_NOTICE_FRAMES = 150 };
// Shows `text` in the skin's title area, in the title font, for the next
// PRESENTATION_NOTICE_FRAMES frames in place of the title. Only when it fits: the skin
// has a title area as wide as the text and the title font can be made. 1 when shown.
int presentation_show_notice(const char* text);
// The frames the notice shown has left, 0 for none.
int presentation_notice_frames();
// 1 once the title font is made (the first title drawn made it).
int presentation_title_font_made();
