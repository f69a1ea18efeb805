// What a backend's sound does under the front of platform/sound.h: open one output,
// hold up to SOUND_MAX_MODULES modules in slots the front chooses, play one of them
// and mix. The front has checked every argument before it calls here; the backend
// decodes and plays.
#pragma once
#include <cstddef>
#include <cstdint>

// SOUND_VERSION when this backend can play, else another word.
uint32_t sound_device_version();
// Opens the output at `frequency` Hz, 16-bit stereo, paused. Returns 1 or 0.
int sound_device_open(int frequency);
// Starts the opened output.
void sound_device_start();
// Stops the output, closes it and releases every module.
void sound_device_close();

// Takes a module from `size` bytes (the backend keeps its own copy) into `slot`
// (0 to SOUND_MAX_MODULES - 1, free); `loop` 1 repeats it for ever. Returns 1, or 0
// when the bytes are not a module.
int sound_device_load(int slot, const void* bytes, size_t size, int loop);
// Plays the module in `slot` from its beginning, replacing the one that played.
void sound_device_play(int slot);
// Releases the module in `slot`, stopping it first when it plays.
void sound_device_free(int slot);
// Stops the module in `slot` when it is the one playing.
void sound_device_halt(int slot);
// 1 while the module in `slot` plays and has not reached its end.
int sound_device_active(int slot);
// The play position of the module in `slot`, in seconds.
double sound_device_position(int slot);
// Fills `frames` stereo frames (frames > 0) with the playing module at the output's
// rate, silence when nothing plays or the output is not started; returns the frames
// of module decoded. Only a backend that mixes on a thread of ours does anything else
// than give silence.
int sound_device_mix(int16_t* out, int frames);
