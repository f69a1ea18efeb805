// The scaling choice: --scale, the settings file's "scale" value, or the screen's size.
#include "shell/scaling.h"

#include "base/settings.h"
#include "platform/present.h"

// A parsable option wins and is saved; failing that, a parsable stored "scale" value; failing
// both, the screen size decides.
void app_choose_scaling(const char* option) {
    // Smooth stays when neither source parses and the screen size cannot be read.
    PresentScaling scaling = PRESENT_SCALE_SMOOTH;
    char stored[SETTINGS_VALUE_SIZE];
    int screen_w = 0, screen_h = 0;
    if (option && present_scaling_parse(option, &scaling)) {
        // Saved under the parsed scaling's name, so later runs without --scale reuse it.
        settings_write_value(g_settings_store, "scale", present_scaling_name(scaling));
    } else if (!settings_read_value(g_settings_store, "scale", stored, sizeof stored) ||
               !present_scaling_parse(stored, &scaling)) {
        if (present_screen_size(&screen_w, &screen_h))
            scaling = present_scaling_default(screen_w, screen_h, 640, 480);
    }
    present_set_scaling(scaling);
}
