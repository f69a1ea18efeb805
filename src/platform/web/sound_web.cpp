// The sound of the page under the front of platform/sound.h: tracker modules played by
// chiptune3 (libopenmpt in an AudioWorklet) on an AudioContext at the asked rate.
// Modules are kept as bytes in the page under its own handles, one for each of the
// front's slots; the worklet decodes the playing one on the browser's audio thread.
#include <emscripten.h>

#include <cstring>

#include "platform/sound.h"
#include "platform/sound_device.h"

namespace {

uint32_t s_page_handles[SOUND_MAX_MODULES];   // the page's handle of each slot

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

}  // namespace

uint32_t sound_device_version() { return web_sound_has_player() ? (uint32_t)SOUND_VERSION : 0u; }

int sound_device_open(int frequency) { return web_sound_init(frequency); }

void sound_device_start() { web_sound_start(); }

void sound_device_close() {
    web_sound_stop();
    std::memset(s_page_handles, 0, sizeof s_page_handles);
}

int sound_device_load(int slot, const void* bytes, size_t size, int loop) {
    s_page_handles[slot] = web_sound_load(static_cast<const uint8_t*>(bytes), (uint32_t)size, loop);
    return s_page_handles[slot] != 0;
}

void sound_device_play(int slot) { web_sound_play(s_page_handles[slot]); }

void sound_device_free(int slot) {
    web_sound_free(s_page_handles[slot]);
    s_page_handles[slot] = 0;
}

void sound_device_halt(int slot) { web_sound_channel_stop(s_page_handles[slot]); }
int sound_device_active(int slot) { return web_sound_is_active(s_page_handles[slot]); }
double sound_device_position(int slot) { return web_sound_position(s_page_handles[slot]); }

// The page's audio thread mixes; there is nothing to pull here.
int sound_device_mix(int16_t* out, int frames) {
    std::memset(out, 0, (size_t)frames * 2 * sizeof(int16_t));
    return 0;
}
