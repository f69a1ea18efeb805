// Start-up's dialog step: load the settings, show the dialog, act on how it ended.
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "platform/dialog_fltk.h"
#include "shell/config_dialog.h"

void config_dialog_show() {
    settings_load();
    ConfigDialogState state;
    config_state_from_settings(g_settings, &state);
    int result = dialog_config_run(&state);
    if (result == CONFIG_ID_SAVE_RUN) {
        config_settings_from_state(state, &g_settings);
        settings_save();
    } else if (result == DIALOG_UNAVAILABLE) {
        std::fprintf(stderr, "quorle: no display for the configuration dialog; starting with the stored settings\n");
    } else if (result != CONFIG_ID_RUN) {
        // "Koniec" or the close box: the process ends here, without the shutdown.
        log_flush();
        std::fflush(stdout);
        std::exit(0);
    }
}
