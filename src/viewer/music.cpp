// The music of the viewer over the sound library: its start at the chosen rate,
// modules named by links, its stop at shutdown.
#include "viewer/music.h"

#include "base/log.h"
#include "base/settings.h"
#include "platform/sound.h"
#include "vdisk/vdisk.h"

// The module loaded last; reset by music_stop.
static uint32_t s_current = 0;

// Flags as the module calls pass them: 4 makes the module loop.
enum { MUSIC_INIT_FLAGS = 16, MUSIC_LOAD_FLAGS = 5 };

static void switch_sound_off() {
    g_settings.music = 0;
    settings_save();
}

void music_start() {
    static const int rates[3] = {11025, 22050, 44100};
    if (g_settings.music >= 1 && sound_get_version() != SOUND_VERSION) switch_sound_off();
    if (g_settings.music >= 1) {
        log_write("[%s] initializing BASS sound system ", log_now());
        int setting = g_settings.music;
        if (setting >= 1 && setting <= 3) {
            int rate = rates[setting - 1];
            if (sound_init(SOUND_DEFAULT_DEVICE, rate, MUSIC_INIT_FLAGS)) {
                log_write("at %dHz\n", rate);
            } else {
                log_write("error!\n");
                switch_sound_off();
            }
        }
    }
    if (g_settings.music >= 1) sound_start();
}

int music_play(const char* name) {
    VFile* file = vfile_open(name);
    if (!file) return 1;
    sound_channel_stop(s_current);
    // Only one module plays at a time, so the one stopped is not kept.
    sound_music_free(s_current);
    if (file->loose) s_current = sound_music_load(0, name, 0, 0, MUSIC_LOAD_FLAGS);
    else s_current = sound_music_load(1, file->data, 0, file->size, MUSIC_LOAD_FLAGS);
    if (s_current == 0) {
        log_write("[%s] cant't play module '%s'\n", log_now(), name);
        vfile_close(file);
        return 0;
    }
    sound_music_play(s_current);
    // The log shows a module that plays as well as one refused.
    log_write("[%s] playing module '%s'\n", log_now(), name);
    vfile_close(file);
    return 1;
}

void music_stop() {
    sound_stop();
    s_current = 0;
}

uint32_t music_current() { return s_current; }
