// The viewer's work surfaces, made once the skin is in: the two viewport-sized page
// buffers, the page-turn snapshots, and the skin's progress bar and background; and
// the software cursor's sprites.
#pragma once

struct Display;
struct Sprite;

// The sprites start-up finds or makes for the viewer, owned by the display's list.
// One for the process: filled by viewer_make_work_surfaces and start-up's software
// cursor step, emptied when start-up begins and when the display is shut down.
struct WorkSurfaces {
    Sprite* page_bar;       // "page", the skin's progress bar, or none
    Sprite* buf01;          // the two viewport-sized page buffers
    Sprite* buf02;
    Sprite* snapshot;       // the page-turn effect's snapshots (pagefx 1, or made by the first turn)
    Sprite* snapshot2;
    Sprite* cursor_normal;  // the software cursor's animations, or none
    Sprite* cursor_link;
};

extern WorkSurfaces g_surfaces;

// Finds "page" and "tlo0", makes "buf01" and "buf02" (and, with `snapshots` 1,
// "snapshot2" and "snapshot") the size of the viewport, and hands the buffers to the
// presentation. Fills g_surfaces' fields of them. Nothing without a display.
void viewer_make_work_surfaces(Display* display, int snapshots);
