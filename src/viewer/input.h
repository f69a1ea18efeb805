// The window procedure: keys, mouse, wheel, activation, paint and close.
#pragma once

struct WinMessage;

// What the window procedure hands to the program above the viewer: the frame, the
// window's active flag, the export (F2) and the search dialog (F7). One table for the
// process, installed by start-up (viewer_set_actions); an action left none does
// nothing.
struct ViewerActions {
    void (*paint)();                // WM_PAINT: compose and present one frame
    void (*set_active)(int active); // WM_ACTIVATE: 0 when minimised, else 1
    void (*export_page)();          // F2: export the current document
    void (*open_search)();          // F7 (not while a cover shows): open the search dialog
};

// Installs the actions the window procedure calls; none removes them all.
void viewer_set_actions(const ViewerActions* actions);

// Handles one message of the main window.
void window_proc(const WinMessage* message);
// Reads the magazine and the article shown again (F5, or a watched folder's save),
// when nothing moves: a smooth scroll, a page-turn or a cover sequence first runs to
// its end. -1 while one runs (nothing done), else nav_reload's result.
int viewer_reload();
