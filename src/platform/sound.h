// The sound library of the viewer: tracker modules, one playing at a time. This front
// (sound.cpp) checks the arguments, keeps the handles and counts the calls, the same
// on every platform; the backend under it (platform/sound_device.h) decodes and plays:
// libopenmpt through SDL audio on a desktop, where decoding runs on SDL's audio
// thread; chiptune3 in the web page; nothing in quorle-tool.
#pragma once
#include <cstdint>

// The version word of this library; music start-up accepts only this word.
enum : uint32_t { SOUND_VERSION = 0x00010000u };

enum {
    SOUND_DEFAULT_DEVICE = -1,
    SOUND_MUSIC_LOOP = 4,          // sound_music_load flag: the module repeats for ever
    SOUND_MAX_MODULES = 16,        // modules loaded at once; a further load fails
    SOUND_MAX_FILE_SIZE = 64 << 20 // a module file larger than this is refused
};

// The version word: SOUND_VERSION when the backend can play (on a desktop: the
// libopenmpt in use has the interface this program was built against), else another
// word.
uint32_t sound_get_version();
// Opens the output device (only SOUND_DEFAULT_DEVICE) at `frequency` Hz (8000 to
// 192000), 16-bit stereo, paused. `flags` has no meaning here. Returns 1, or 0 when
// the device cannot be opened, the values are out of range or the library is up already.
int sound_init(int device, int frequency, uint32_t flags);
// Starts the output; nothing happens before sound_init.
void sound_start();
// Stops the output, closes the device and releases every module. Safe at any time.
void sound_stop();

// Loads a module, the library's own copy. memory 1: the module is the `length` bytes at
// `source` + `offset` (length 0 is refused). memory 0: `source` is a file name and the
// module its `length` bytes from `offset` (0: to the file's end). Returns a nonzero
// handle, never one given before, or 0 when the library is not up, the table is full
// or the decoder refuses the bytes.
uint32_t sound_music_load(int memory, const void* source, uint32_t offset, uint32_t length, uint32_t flags);
// Plays the module from its beginning, replacing the one that played. Unknown handles
// are ignored.
void sound_music_play(uint32_t handle);
// Releases the module; stops it first when it plays. Unknown handles are ignored.
void sound_music_free(uint32_t handle);
// Stops the module when it is the one playing; anything else (0 too) is ignored.
void sound_channel_stop(uint32_t handle);
// 1 while the module plays and has not reached its end, else 0.
int sound_channel_is_active(uint32_t handle);
// The module's play position in seconds; -1 for an unknown handle.
double sound_channel_position(uint32_t handle);

// The mixer the output pulls: fills `frames` stereo frames with the playing module
// at the device's rate, silence when nothing plays or the output is stopped. Tests
// call it to pull decoding without waiting for the audio thread. Returns the frames
// of module decoded.
int sound_mix(int16_t* out, int frames);

// Test hooks: the version word to report from now on (0 restores the real one), and
// the number of sound_ calls made in this process (sound_mix and these hooks excluded).
void sound_fake_version(uint32_t word);
long sound_call_count();
