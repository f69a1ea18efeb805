// A still of an article as the viewer shows it (the panel, the title, the page and
// the progress bar; no pointer and no highlight), drawn on a display without a
// window: the picture an author puts in a README or a review.
#pragma once
#include <cstddef>

struct StillView {
    const char* name;  // the article, as a link names it: NAME or NAME#anchor
    int panel;         // 0 "panel.sdl", 1 "panel1.sdl"
    int columns;       // 2: two columns when the article allows them; 1: one column
    int page;          // the page shown first (at the left in two columns), or -1
    int y;             // one column: pixels from the top, or -1
};

// Loads the skin onto the viewer's display (viewer_use_display: a display without a
// window), makes the work surfaces, opens the article as a followed link does
// (settings: no sound, covers, page turn, history or software cursor), puts the view
// where `view` asks and presents one frame. 1, or 0 with the reason in `error` (a skin or article that is
// missing or would end the process: a font, picture or viewport that cannot be used;
// a page the article does not have, --y in two columns).
int still_view_draw(const StillView* view, char* error, size_t error_size);
// Releases the article still_view_draw opened (before the display is shut down).
void still_view_end();
