// The covers: full-screen pictures that dissolve in and out through the plasma map
// "plazma.jpg" when the viewer starts (the start cover, then the background) and when
// it ends (the end cover, then black). Drawn straight into the back buffer.
#pragma once
#include <cstdint>

struct Bitmap;
struct Display;

// The sequence's state, one instance for the process; covers_reset gives the start
// values, at start-up and when the pictures are freed at shutdown.
struct CoverState {
    int32_t phase;   // 0 start cover, 1 background, 3 end cover, 4 end cover to black (2, 5: over)
    int32_t level;   // the threshold: a pixel shows where the plasma's blue is below it
    Bitmap* plasma;  // display-sized, 32-bit picture pixels; none when it could not be used
    Bitmap* cover;   // display-sized, in the display's pixel format; none or without pixels between pictures
    int32_t active;  // 1 while a sequence shows (with the `covers` setting on); starts at 1,
                     // so that the first frames run the start cover
};

extern CoverState g_covers;

// Back to the start values (phase 0, level 0, no pictures, active). Does not free
// anything.
void covers_reset();
// 1 while a cover sequence shows: the active flag with the `covers` setting on.
int covers_showing();
// Start-up: loads "plazma.jpg" and the skin's start cover and converts the cover to
// the display's pixel format. A picture that is missing, not decodable or smaller
// than the display is left out, and the sequence skips what needs it. 1 when both
// loaded, else 0.
int covers_load_start(Display* display);
// 1 while the start sequence (start cover, then background) shows.
int covers_starting();
// Ends the start sequence at once, as its last step would: the page shows next. Nothing
// unless it shows.
void covers_skip_start();
// The exit button and Q with covers on: decodes the skin's end cover as the new cover
// picture and sets the sequence showing from phase 3; its end posts the quit message.
// Nothing while a sequence shows already. 1 when the end cover loaded, else 0 (the
// closing sequence then ends on its first step). Without a display the quit message
// is posted at once.
int covers_start_closing();
// One frame of the sequence, drawn into the back buffer; called by the frame tick
// instead of the panel and page while a sequence shows.
void cover_step();
// The threshold copy: every pixel of the back buffer whose plasma value (first byte of
// the plasma pixel) is below the current level gets the cover's pixel. Both blocks
// hold display width x display height pixels, rows packed; the cover in the display's
// format. Nothing for a depth other than 8, 16 or 32 or a missing block.
void cover_copy(Display* display, const void* cover_pixels, const uint32_t* plasma_pixels);
// Shutdown: frees the cover and the plasma pictures.
void covers_free();
