// Start-up's dialog step: load the settings, show the dialog, act on how it ended.
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "shell/config_dialog.h"

// Shows the dialog where there is a display to show it on.
static int run_dialog(ConfigDialogState* state) {
    if (!dialog_display_open()) return DIALOG_UNAVAILABLE;
    DialogConfigForm form;
    config_dialog_form(&form);
    return dialog_config_run(&form, state);
}

void config_dialog_show() {
    settings_load();
    ConfigDialogState state;
    config_state_from_settings(g_settings, &state);
    int result = run_dialog(&state);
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
