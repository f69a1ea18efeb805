// The fatal path's shut-down steps and what leaving the run saves: registered here,
// above the display, the archive and the history, so that the log and the window
// layer below them need none of them.
#include "shell/fatal_steps.h"

#include "base/log.h"
#include "base/settings.h"
#include "display/display.h"
#include "platform/window.h"
#include "vdisk/vdisk.h"
#include "viewer/navigation.h"

static void shut_display(Display* display) { display_shutdown(display); }

static void close_archive(Display*) { vdisk_close(); }

void app_register_fatal_steps() {
    fatal_add_step(shut_display);
    fatal_add_step(close_archive);
}

// The page's leaving ends the run without its shutdown: the history and the log are
// written to the working folder now, and the page keeps the folder.
static void save_on_leaving() {
    if (g_settings.history) history_write();
    log_flush();
}

void app_register_leaving() { window_set_leaving(save_on_leaving); }
