// Template 100 of the search dialog: its controls in dialog units, and the scale that
// lays them out in a backend's dialog font.
#pragma once

#include "platform/dialogs.h"

struct SearchControl {
    int id;             // SEARCH_ID_ of platform/dialogs.h
    const char* text;   // cp1250
    int x, y, w, h;
};

// The dialog's size in dialog units and its controls in template order.
enum { SEARCH_DIALOG_W = 185, SEARCH_DIALOG_H = 177, SEARCH_CONTROL_COUNT = DIALOG_SEARCH_CONTROLS };
extern const SearchControl SEARCH_CONTROLS[SEARCH_CONTROL_COUNT];

// Room a control needs beside its text in pixels: the indicator of a radio or check
// box (`indicator` with its gap), the border of a push button.
int search_control_margin(int id, int indicator);
// Dialog units from the font's average width and line height as Windows computes
// them, the x unit widened until every text fits its control (measured by `width`).
DialogScale search_dialog_scale(int average_width, int line_height, DialogTextWidth width, void* context,
                                int indicator);
