// The widest picture that fits a column, of a viewport or of the sample skins.
#include "layout/column_fit.h"

// The viewports' widths of the sample skins (panel.sdl, panel1.sdl).
static const int k_sample_viewport_widths[] = {600, 528};

int layout_column_width(int viewport_width, int columns) {
    return columns == 2 ? viewport_width / 2 : viewport_width;
}

int layout_picture_fit(int column_width, int gap) {
    int fit = column_width - 2 * gap;
    return fit > 0 ? fit : 0;
}

int layout_sample_fit(int columns) {
    int narrowest = 0;
    for (int width : k_sample_viewport_widths) {
        int fit = layout_picture_fit(layout_column_width(width, columns), LAYOUT_PICTURE_GAP);
        if (!narrowest || fit < narrowest) narrowest = fit;
    }
    return narrowest;
}
