// The program's desktop icon: a page of the magazine in the Nocturne skin's colours
// with the magazine's Q logo, drawn at any size.
#pragma once

#include "common/image.h"

// The icon at size x size pixels: `colour` receives the pixels, `alpha` the
// coverage of the page's outline (0 to 255 in each channel; outside it is 0).
void draw_app_icon(int size, Image* colour, Image* alpha);
