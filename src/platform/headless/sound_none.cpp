// Sound in a program that plays none (quorle-tool): the library reports no usable
// version and never comes up, so music stays off without loading the audio libraries.
#include "platform/sound.h"

uint32_t sound_get_version() { return 0; }
int sound_init(int, int, uint32_t) { return 0; }
void sound_start() {}
void sound_stop() {}
uint32_t sound_music_load(int, const void*, uint32_t, uint32_t, uint32_t) { return 0; }
void sound_music_play(uint32_t) {}
void sound_music_free(uint32_t) {}
void sound_channel_stop(uint32_t) {}
