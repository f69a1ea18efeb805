// The desktop's sound under the front of platform/sound.h: libopenmpt modules in the
// front's slots and the one SDL audio device whose callback decodes the playing one.
// The slots and the playing slot are shared with SDL's audio thread and change only
// under the device's audio lock.
#include <SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <cstring>

#include "platform/sound.h"
#include "platform/sound_device.h"

namespace {

struct SoundModule {
    openmpt_module* module;  // none: the slot is free
    int ended;               // 1 once a module that does not loop reached its end
};

SDL_AudioDeviceID s_device = 0;   // 0 while the output is not open
int s_rate = 0;
int s_started = 0;                // 1 once sound_device_start ran on an open device
int s_playing = -1;               // the slot the output decodes, -1 for none
SoundModule s_modules[SOUND_MAX_MODULES];

void lock() {
    if (s_device) SDL_LockAudioDevice(s_device);
}
void unlock() {
    if (s_device) SDL_UnlockAudioDevice(s_device);
}

// Decodes into out with the lock held (or on the audio thread, which holds it).
int mix_locked(int16_t* out, int frames) {
    std::memset(out, 0, (size_t)frames * 2 * sizeof(int16_t));
    SoundModule* m = s_started && s_playing >= 0 ? &s_modules[s_playing] : nullptr;
    if (!m || !m->module || m->ended) return 0;
    int done = 0;
    while (done < frames) {
        size_t got = openmpt_module_read_interleaved_stereo(m->module, s_rate, (size_t)(frames - done), out + 2 * done);
        if (got == 0) {
            m->ended = 1;
            break;
        }
        done += (int)got;
    }
    return done;
}

void audio_callback(void*, Uint8* stream, int length) { mix_locked((int16_t*)stream, length / 4); }

// The frames of one audio buffer: about 46 ms at every rate.
int buffer_frames(int frequency) { return frequency <= 11025 ? 512 : frequency <= 22050 ? 1024 : 2048; }

openmpt_module* module_from_bytes(const void* bytes, size_t size, int loop) {
    // The header is probed first: bytes of no known format are refused before the
    // library builds its player state (over a megabyte) for them.
    int probe = openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, bytes, size, size,
                                          openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr,
                                          nullptr, nullptr);
    if (probe == OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE) return nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(bytes, size, openmpt_log_func_silent, nullptr,
                                                                openmpt_error_func_ignore, nullptr, nullptr,
                                                                nullptr, nullptr);
    if (module && loop) openmpt_module_set_repeat_count(module, -1);
    return module;
}

}  // namespace

uint32_t sound_device_version() {
    uint32_t library = openmpt_get_library_version();
    int same_major = (library >> 24) == OPENMPT_API_VERSION_MAJOR;
    return (same_major && library >= (uint32_t)OPENMPT_API_VERSION) ? (uint32_t)SOUND_VERSION : 0u;
}

int sound_device_open(int frequency) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
    SDL_AudioSpec want{}, have{};
    want.freq = frequency;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = (Uint16)buffer_frames(frequency);
    want.callback = audio_callback;
    s_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s_device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    s_rate = frequency;
    return 1;
}

void sound_device_start() {
    if (!s_device) return;
    lock();
    s_started = 1;
    unlock();
    SDL_PauseAudioDevice(s_device, 0);
}

void sound_device_close() {
    if (s_device) {
        SDL_PauseAudioDevice(s_device, 1);
        SDL_CloseAudioDevice(s_device);  // waits for the audio thread to end
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    for (SoundModule& m : s_modules) {
        if (m.module) openmpt_module_destroy(m.module);
        m = SoundModule{};
    }
    s_device = 0;
    s_started = 0;
    s_playing = -1;
}

int sound_device_load(int slot, const void* bytes, size_t size, int loop) {
    openmpt_module* module = module_from_bytes(bytes, size, loop);
    if (!module) return 0;
    lock();
    s_modules[slot] = SoundModule{module, 0};
    unlock();
    return 1;
}

void sound_device_play(int slot) {
    lock();
    SoundModule& m = s_modules[slot];
    openmpt_module_set_position_order_row(m.module, 0, 0);
    m.ended = 0;
    s_playing = slot;
    unlock();
}

void sound_device_free(int slot) {
    lock();
    openmpt_module* module = s_modules[slot].module;
    s_modules[slot] = SoundModule{};
    if (s_playing == slot) s_playing = -1;
    unlock();
    // Out of the table, the audio thread can no longer reach it.
    if (module) openmpt_module_destroy(module);
}

void sound_device_halt(int slot) {
    lock();
    if (s_playing == slot) s_playing = -1;
    unlock();
}

int sound_device_active(int slot) {
    lock();
    int active = s_started && s_playing == slot && !s_modules[slot].ended;
    unlock();
    return active;
}

double sound_device_position(int slot) {
    lock();
    double seconds = openmpt_module_get_position_seconds(s_modules[slot].module);
    unlock();
    return seconds;
}

int sound_device_mix(int16_t* out, int frames) {
    lock();
    int done = mix_locked(out, frames);
    unlock();
    return done;
}
