// Dialog units to pixels, as Windows turns a dialog template into a window; both
// dialogs' layouts use it, whichever backend shows them.
#include "platform/dialogs.h"

int dialog_pixels_x(const DialogScale& scale, int units) { return (units * scale.base_x + 2) / 4; }
int dialog_pixels_y(const DialogScale& scale, int units) { return (units * scale.base_y + 4) / 8; }
