// Sound in a program that plays none (quorle-tool): the backend reports no usable
// version and its output never opens, so music stays off without the audio libraries.
#include <cstring>

#include "platform/sound_device.h"

uint32_t sound_device_version() { return 0; }
int sound_device_open(int) { return 0; }
void sound_device_start() {}
void sound_device_close() {}
int sound_device_load(int, const void*, size_t, int) { return 0; }
void sound_device_play(int) {}
void sound_device_free(int) {}
void sound_device_halt(int) {}
int sound_device_active(int) { return 0; }
double sound_device_position(int) { return -1.0; }

int sound_device_mix(int16_t* out, int frames) {
    std::memset(out, 0, (size_t)frames * 2 * sizeof(int16_t));
    return 0;
}
