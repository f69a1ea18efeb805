// The viewer's work surfaces, made once the skin is in: the two viewport-sized page
// buffers, the page-turn snapshots, and the skin's progress bar and background.
#pragma once

struct Display;

// Finds "page" and "tlo0", makes "buf01" and "buf02" (and, with `snapshots` 1,
// "snapshot2" and "snapshot") the size of the viewport, and hands the buffers to the
// presentation. Fills g_app's sprite fields. Nothing without a display.
void viewer_make_work_surfaces(Display* display, int snapshots);
