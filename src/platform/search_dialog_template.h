// Inside the platform layer only: template 100 of the search dialog, its controls in
// dialog units, shared by every window layer that shows the dialog.
#pragma once

#include "shell/config_dialog.h"

struct SearchControl {
    int id;             // SEARCH_ID_ of search_dialog_fltk.h
    const char* text;   // cp1250
    int x, y, w, h;
};

// The dialog's size in dialog units and its controls in template order.
enum { SEARCH_DIALOG_W = 185, SEARCH_DIALOG_H = 177, SEARCH_CONTROL_COUNT = 8 };
extern const SearchControl SEARCH_CONTROLS[SEARCH_CONTROL_COUNT];

// Room a control needs beside its text in pixels: the indicator of a radio or check
// box (`indicator` with its gap), the border of a push button.
int search_control_margin(int id, int indicator);
// Dialog units from the font's average width and line height as Windows computes
// them, the x unit widened until every text fits its control (measured by `width`).
ConfigScale search_dialog_scale(int average_width, int line_height, ConfigTextWidth width, void* context,
                                int indicator);
