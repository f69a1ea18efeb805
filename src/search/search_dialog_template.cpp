// Template 100 of the search dialog: the controls and the room their texts need.
#include "search/search_dialog_template.h"

const SearchControl SEARCH_CONTROLS[SEARCH_CONTROL_COUNT] = {
    {SEARCH_ID_HEADER, "", 9, 8, 166, 38},
    {SEARCH_ID_TEXT, "", 9, 52, 132, 11},
    {SEARCH_ID_FIND, "Szukaj", 145, 51, 29, 14},
    {SEARCH_ID_WHOLE, "ca\xB3" "e wyrazy", 9, 69, 51, 10},
    {SEARCH_ID_LIST, "", 9, 81, 166, 67},
    {SEARCH_ID_AUTHORS, "przeszukuj tylko autor\xF3w", 9, 150, 98, 10},
    {SEARCH_ID_ALL, "przeszukuj wszystko", 9, 160, 85, 10},
    {SEARCH_ID_CLOSE, "Zamknij", 120, 155, 56, 14},
};

int search_control_margin(int id, int indicator) {
    // Check and radio boxes need the indicator plus a 2-pixel gap, so an indicator of 13 gives 15;
    // push buttons take a fixed 8 for their border.
    if (id == SEARCH_ID_WHOLE || id == SEARCH_ID_AUTHORS || id == SEARCH_ID_ALL) return indicator + 2;
    if (id == SEARCH_ID_FIND || id == SEARCH_ID_CLOSE) return 8;
    return 0;
}

DialogScale search_dialog_scale(int average_width, int line_height, DialogTextWidth width, void* context,
                                int indicator) {
    DialogScale scale{average_width, line_height};
    // Each pass measures every captioned control at the current scale and widens base_x by one
    // while any text with its margin exceeds its width; at base_x 64 the loop stops and returns
    // that scale even if a text still overflows.
    for (int fits = 0; !fits && scale.base_x < 64;) {
        fits = 1;
        for (const SearchControl& c : SEARCH_CONTROLS)
            if (c.text[0] && width(c.text, context) + search_control_margin(c.id, indicator) > dialog_pixels_x(scale, c.w))
                fits = 0;
        if (!fits) scale.base_x++;
    }
    return scale;
}
