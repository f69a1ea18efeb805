// The fatal path's shut-down steps: registered here, above the display and the
// archive, so that the log below them needs neither.
#include "shell/fatal_steps.h"

#include "base/log.h"
#include "display/display.h"
#include "vdisk/vdisk.h"

static void shut_display(Display* display) { display_shutdown(display); }

static void close_archive(Display*) { vdisk_close(); }

void app_register_fatal_steps() {
    fatal_add_step(shut_display);
    fatal_add_step(close_archive);
}
