// Fuzz target for the music: the input after its first byte is a module, played by a
// link as the viewer plays it (an archive entry or a loose file, as the first byte
// picks), decoded for a moment through the mixer and released. The sound starts once
// on SDL's dummy audio driver.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "base/settings.h"
#include "platform/sound.h"
#include "vdisk/vdisk.h"
#include "viewer/music.h"

namespace {

void start_sound() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_settings = SETTINGS_DEFAULTS;
    g_settings.music = 1;
    music_start();
    if (g_settings.music != 1) std::abort();
}

}  // namespace

int fuzz_music(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    static int started = (start_sound(), 1);
    (void)started;
    if (size < 1) return 0;
    static const char* const names[] = {"song.xm", "song.mo3", "song.mod.xm", "song.it.xm"};
    const char* name = names[data[0] & 3];
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 4) {
        if (!fuzz_write_archive("music.res", {{name, bytes}}) || !vdisk_open("music.res")) std::abort();
    } else {
        vdisk_close();
        if (!fuzz_write_file(name, bytes.data(), bytes.size())) std::abort();
    }
    music_play(name);
    uint32_t handle = music_current();
    std::vector<int16_t> buffer(2 * 1024);
    for (int pull = 0; pull < 1 + (data[0] >> 3 & 1); pull++) sound_mix(buffer.data(), 1024);
    sound_channel_is_active(handle);
    sound_channel_position(handle);
    // A second play of the same name replaces the module (the costliest step: rarely).
    if ((data[0] & 0xC0) == 0xC0) music_play(name);
    sound_channel_stop(music_current());
    sound_music_free(music_current());
    vdisk_close();
    return 0;
}

FUZZ_MAIN(fuzz_music)
