// Whether the start covers show, and the one request to skip them.
#include "platform/page_covers.h"

static int s_showing = 0;
static int s_skip = 0;

void page_covers_showing(int on) { s_showing = on ? 1 : 0; }
int page_covers_shown() { return s_showing; }
void page_covers_skip() { s_skip = s_showing; }

int page_covers_take_skip() {
    int asked = s_skip;
    s_skip = 0;
    return asked;
}
