// The sound library of the page: tracker modules played by chiptune3 (libopenmpt in an
// AudioWorklet) on an AudioContext at the asked rate. Modules are kept as bytes in the
// page; the worklet decodes the playing one on the browser's audio thread.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "platform/regular_file.h"
#include "platform/sound.h"

namespace {

uint32_t s_fake_version = 0;
long s_calls = 0;
int s_up = 0;

// Starts the audio context and the worklet; 1 when both came up. Browsers start an
// AudioContext only after the reader's first click or key; the page resumes it then.
EM_ASYNC_JS(int, web_sound_init, (int rate), {
    return Module.quorleSound ? await Module.quorleSound.init(rate) : 0;
});
EM_JS(void, web_sound_start, (), { if (Module.quorleSound) Module.quorleSound.start(); });
EM_JS(void, web_sound_stop, (), { if (Module.quorleSound) Module.quorleSound.stop(); });
EM_JS(uint32_t, web_sound_load, (const uint8_t* bytes, uint32_t length, int loop), {
    return Module.quorleSound ? Module.quorleSound.load(HEAPU8.slice(bytes, bytes + length), loop) : 0;
});
EM_JS(void, web_sound_play, (uint32_t handle), { if (Module.quorleSound) Module.quorleSound.play(handle); });
EM_JS(void, web_sound_free, (uint32_t handle), { if (Module.quorleSound) Module.quorleSound.free(handle); });
EM_JS(void, web_sound_channel_stop, (uint32_t handle), {
    if (Module.quorleSound) Module.quorleSound.channelStop(handle);
});
EM_JS(int, web_sound_is_active, (uint32_t handle), {
    return Module.quorleSound ? Module.quorleSound.isActive(handle) : 0;
});
EM_JS(double, web_sound_position, (uint32_t handle), {
    return Module.quorleSound ? Module.quorleSound.position(handle) : -1;
});
EM_JS(int, web_sound_has_player, (), { return Module.quorleSound ? 1 : 0; });

// A module file read whole from `offset` (length 0: to its end) into a new block.
uint8_t* read_file(const char* name, uint32_t offset, uint32_t length, uint32_t* size_out) {
    FILE* f = regular_file_open(name);
    if (!f) return nullptr;
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    uint8_t* bytes = nullptr;
    if (size > 0 && size <= SOUND_MAX_FILE_SIZE && offset < (unsigned long)size) {
        size_t count = length ? length : (size_t)size - offset;
        bytes = count <= (size_t)size - offset ? static_cast<uint8_t*>(std::malloc(count)) : nullptr;
        if (bytes && (std::fseek(f, (long)offset, SEEK_SET) != 0 || std::fread(bytes, 1, count, f) != count)) {
            std::free(bytes);
            bytes = nullptr;
        }
        *size_out = (uint32_t)count;
    }
    std::fclose(f);
    return bytes;
}

}  // namespace

uint32_t sound_get_version() {
    s_calls++;
    if (s_fake_version) return s_fake_version;
    return web_sound_has_player() ? (uint32_t)SOUND_VERSION : 0u;
}

int sound_init(int device, int frequency, uint32_t) {
    s_calls++;
    if (s_up || device != SOUND_DEFAULT_DEVICE || frequency < 8000 || frequency > 192000) return 0;
    s_up = web_sound_init(frequency);
    return s_up;
}

void sound_start() {
    s_calls++;
    if (s_up) web_sound_start();
}

void sound_stop() {
    s_calls++;
    if (s_up) web_sound_stop();
    s_up = 0;
}

uint32_t sound_music_load(int memory, const void* source, uint32_t offset, uint32_t length, uint32_t flags) {
    s_calls++;
    if (!s_up || !source) return 0;
    int loop = (flags & SOUND_MUSIC_LOOP) != 0;
    if (memory) return length > 0 ? web_sound_load(static_cast<const uint8_t*>(source) + offset, length, loop) : 0;
    uint32_t size = 0;
    uint8_t* bytes = read_file(static_cast<const char*>(source), offset, length, &size);
    uint32_t handle = bytes ? web_sound_load(bytes, size, loop) : 0;
    std::free(bytes);
    return handle;
}

void sound_music_play(uint32_t handle) {
    s_calls++;
    web_sound_play(handle);
}

void sound_music_free(uint32_t handle) {
    s_calls++;
    web_sound_free(handle);
}

void sound_channel_stop(uint32_t handle) {
    s_calls++;
    web_sound_channel_stop(handle);
}

int sound_channel_is_active(uint32_t handle) {
    s_calls++;
    return web_sound_is_active(handle);
}

double sound_channel_position(uint32_t handle) {
    s_calls++;
    return web_sound_position(handle);
}

// The page's audio thread mixes; there is nothing to pull here.
int sound_mix(int16_t* out, int frames) {
    for (int i = 0; out && i < frames * 2; i++) out[i] = 0;
    return 0;
}

void sound_fake_version(uint32_t word) { s_fake_version = word; }
long sound_call_count() { return s_calls; }
