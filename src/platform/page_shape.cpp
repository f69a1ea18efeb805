// Whether the page is too narrow for two columns, as its backend last said.
#include "platform/page_shape.h"

static int s_narrow = 0;

void page_shape_narrow(int on) { s_narrow = on ? 1 : 0; }
int page_shape_is_narrow() { return s_narrow; }
