// The sound library: a table of libopenmpt modules and the one SDL audio device whose
// callback decodes the playing module. The table and the playing handle are shared
// with SDL's audio thread and change only under the device's audio lock.
#include "platform/sound.h"
#include "platform/regular_file.h"

#include <SDL.h>
#include <libopenmpt/libopenmpt.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct SoundModule {
    uint32_t handle;         // 0: the slot is free
    openmpt_module* module;
    int ended;               // 1 once a module that does not loop reached its end
};

SDL_AudioDeviceID s_device = 0;   // 0 while the library is not up
int s_rate = 0;
int s_started = 0;                // 1 once sound_start ran on an open device
uint32_t s_playing = 0;           // the handle the output decodes, 0 for none
uint32_t s_next_handle = 1;
SoundModule s_modules[SOUND_MAX_MODULES];
uint32_t s_fake_version = 0;
long s_calls = 0;

void lock() {
    if (s_device) SDL_LockAudioDevice(s_device);
}
void unlock() {
    if (s_device) SDL_UnlockAudioDevice(s_device);
}

SoundModule* find_module(uint32_t handle) {
    if (handle == 0) return nullptr;
    for (SoundModule& m : s_modules) {
        if (m.handle == handle) return &m;
    }
    return nullptr;
}

// Decodes into out with the lock held (or on the audio thread, which holds it).
int mix_locked(int16_t* out, int frames) {
    std::memset(out, 0, (size_t)frames * 2 * sizeof(int16_t));
    SoundModule* m = s_started ? find_module(s_playing) : nullptr;
    if (!m || m->ended) return 0;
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

openmpt_module* module_from_bytes(const void* bytes, size_t size, uint32_t flags) {
    // The header is probed first: bytes of no known format are refused before the
    // library builds its player state (over a megabyte) for them.
    int probe = openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_DEFAULT, bytes, size, size,
                                          openmpt_log_func_silent, nullptr, openmpt_error_func_ignore, nullptr,
                                          nullptr, nullptr);
    if (probe == OPENMPT_PROBE_FILE_HEADER_RESULT_FAILURE) return nullptr;
    openmpt_module* module = openmpt_module_create_from_memory2(bytes, size, openmpt_log_func_silent, nullptr,
                                                                openmpt_error_func_ignore, nullptr, nullptr,
                                                                nullptr, nullptr);
    if (module && (flags & SOUND_MUSIC_LOOP)) openmpt_module_set_repeat_count(module, -1);
    return module;
}

// A module file read whole from `offset` (length 0: to its end); none when the file
// is missing, empty, too large or shorter than asked.
openmpt_module* module_from_file(const char* name, uint32_t offset, uint32_t length, uint32_t flags) {
    FILE* f = regular_file_open(name);
    if (!f) return nullptr;
    long size = (std::fseek(f, 0, SEEK_END) == 0) ? std::ftell(f) : -1;
    openmpt_module* module = nullptr;
    if (size > 0 && size <= SOUND_MAX_FILE_SIZE && offset < (unsigned long)size) {
        size_t count = length ? length : (size_t)size - offset;
        void* bytes = (count <= (size_t)size - offset) ? std::malloc(count) : nullptr;
        if (bytes && std::fseek(f, (long)offset, SEEK_SET) == 0 && std::fread(bytes, 1, count, f) == count)
            module = module_from_bytes(bytes, count, flags);
        std::free(bytes);
    }
    std::fclose(f);
    return module;
}

uint32_t take_handle() {
    uint32_t handle = s_next_handle++;
    if (s_next_handle == 0) s_next_handle = 1;
    return handle;
}

}  // namespace

uint32_t sound_get_version() {
    s_calls++;
    if (s_fake_version) return s_fake_version;
    uint32_t library = openmpt_get_library_version();
    int same_major = (library >> 24) == OPENMPT_API_VERSION_MAJOR;
    return (same_major && library >= (uint32_t)OPENMPT_API_VERSION) ? (uint32_t)SOUND_VERSION : 0u;
}

int sound_init(int device, int frequency, uint32_t) {
    s_calls++;
    if (s_device || device != SOUND_DEFAULT_DEVICE || frequency < 8000 || frequency > 192000) return 0;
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

void sound_start() {
    s_calls++;
    if (!s_device) return;
    lock();
    s_started = 1;
    unlock();
    SDL_PauseAudioDevice(s_device, 0);
}

void sound_stop() {
    s_calls++;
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
    s_playing = 0;
}

uint32_t sound_music_load(int memory, const void* source, uint32_t offset, uint32_t length, uint32_t flags) {
    s_calls++;
    if (!s_device || !source) return 0;
    SoundModule* slot = nullptr;
    for (SoundModule& m : s_modules) {
        if (!slot && m.handle == 0) slot = &m;
    }
    if (!slot) return 0;
    openmpt_module* module = nullptr;
    if (memory && length > 0) module = module_from_bytes((const unsigned char*)source + offset, length, flags);
    else if (!memory) module = module_from_file((const char*)source, offset, length, flags);
    if (!module) return 0;
    lock();
    *slot = SoundModule{take_handle(), module, 0};
    uint32_t handle = slot->handle;
    unlock();
    return handle;
}

void sound_music_play(uint32_t handle) {
    s_calls++;
    lock();
    SoundModule* m = find_module(handle);
    if (m) {
        openmpt_module_set_position_order_row(m->module, 0, 0);
        m->ended = 0;
        s_playing = handle;
    }
    unlock();
}

void sound_music_free(uint32_t handle) {
    s_calls++;
    lock();
    SoundModule* m = find_module(handle);
    openmpt_module* module = m ? m->module : nullptr;
    if (m) *m = SoundModule{};
    if (m && s_playing == handle) s_playing = 0;
    unlock();
    // Out of the table, the audio thread can no longer reach it.
    if (module) openmpt_module_destroy(module);
}

void sound_channel_stop(uint32_t handle) {
    s_calls++;
    lock();
    if (handle != 0 && s_playing == handle) s_playing = 0;
    unlock();
}

int sound_channel_is_active(uint32_t handle) {
    s_calls++;
    lock();
    SoundModule* m = find_module(handle);
    int active = m && s_started && s_playing == handle && !m->ended;
    unlock();
    return active;
}

double sound_channel_position(uint32_t handle) {
    s_calls++;
    lock();
    SoundModule* m = find_module(handle);
    double seconds = m ? openmpt_module_get_position_seconds(m->module) : -1.0;
    unlock();
    return seconds;
}

int sound_mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return 0;
    lock();
    int done = mix_locked(out, frames);
    unlock();
    return done;
}

void sound_fake_version(uint32_t word) { s_fake_version = word; }
long sound_call_count() { return s_calls; }
