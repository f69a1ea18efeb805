// The widest picture that stands in a column, as the line engine measures it: the
// column is the viewport's width (half of it for two columns), every line after the
// first keeps the gap at its right, and a picture claims its width and its gap. Also
// the same for the columns of both sample skins, for the tool that fits photos and
// lint's advice.
#pragma once

// The gap of a picture without S=.
enum { LAYOUT_PICTURE_GAP = 2 };

// The width of one column of a viewport `viewport_width` wide, for 1 or 2 columns.
int layout_column_width(int viewport_width, int columns);
// The widest picture with this gap that fits in any line of a column this wide
// (0 when none does).
int layout_picture_fit(int column_width, int gap);
// The widest picture with the usual gap that fits a column of both sample skins
// (Nocturne and Amber), for 1 or 2 columns.
int layout_sample_fit(int columns);
