// The display device's lifetime.
#include "display/display.h"

#include "shell/log.h"

struct Display {
    int unused;
};

void display_shutdown(Display* display) {
    if (!display) return;
    log_write("[%s] shutting down directdraw\n", log_now());
}
