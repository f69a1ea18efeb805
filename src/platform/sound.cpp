// The front of the sound library, the same for every backend: argument checks, the
// table of handles (each a slot of the backend's), reading module files, the call
// count and the faked version word of the tests.
#include "platform/sound.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/regular_file.h"
#include "platform/sound_device.h"

namespace {

int s_up = 0;                                  // 1 between a good sound_init and sound_stop
uint32_t s_handles[SOUND_MAX_MODULES];         // the handle of each slot, 0 when free
uint32_t s_next_handle = 1;
uint32_t s_fake_version = 0;
long s_calls = 0;

// The slot holding `handle`, or -1 (for 0 too).
int slot_of(uint32_t handle) {
    if (handle == 0) return -1;
    for (int i = 0; i < SOUND_MAX_MODULES; i++) {
        if (s_handles[i] == handle) return i;
    }
    return -1;
}

// A slot without a module, or -1 when the table is full.
int free_slot() {
    for (int i = 0; i < SOUND_MAX_MODULES; i++) {
        if (s_handles[i] == 0) return i;
    }
    return -1;
}

uint32_t take_handle() {
    uint32_t handle = s_next_handle++;
    if (s_next_handle == 0) s_next_handle = 1;
    return handle;
}

// A module file read whole from `offset` (length 0: to its end) into a new block from
// malloc; none when the file is missing, empty, too large or shorter than asked.
void* read_module_file(const char* name, uint32_t offset, uint32_t length, size_t* size_out) {
    FILE* f = regular_file_open(name);
    if (!f) return nullptr;
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    void* bytes = nullptr;
    if (size > 0 && size <= SOUND_MAX_FILE_SIZE && offset < (unsigned long)size) {
        size_t count = length ? length : (size_t)size - offset;
        bytes = count <= (size_t)size - offset ? std::malloc(count) : nullptr;
        if (bytes && (std::fseek(f, (long)offset, SEEK_SET) != 0 || std::fread(bytes, 1, count, f) != count)) {
            std::free(bytes);
            bytes = nullptr;
        }
        *size_out = count;
    }
    std::fclose(f);
    return bytes;
}

// Loads the module's bytes into `slot`; 1 or 0.
int load_into(int slot, int memory, const void* source, uint32_t offset, uint32_t length, int loop) {
    if (memory)
        return length > 0 && sound_device_load(slot, static_cast<const unsigned char*>(source) + offset, length, loop);
    size_t size = 0;
    void* bytes = read_module_file(static_cast<const char*>(source), offset, length, &size);
    int loaded = bytes && sound_device_load(slot, bytes, size, loop);
    std::free(bytes);
    return loaded;
}

}  // namespace

uint32_t sound_get_version() {
    s_calls++;
    if (s_fake_version) return s_fake_version;
    return sound_device_version();
}

int sound_init(int device, int frequency, uint32_t) {
    s_calls++;
    if (s_up || device != SOUND_DEFAULT_DEVICE || frequency < 8000 || frequency > 192000) return 0;
    s_up = sound_device_open(frequency) ? 1 : 0;
    return s_up;
}

void sound_start() {
    s_calls++;
    if (s_up) sound_device_start();
}

void sound_stop() {
    s_calls++;
    if (s_up) sound_device_close();
    std::memset(s_handles, 0, sizeof s_handles);
    s_up = 0;
}

uint32_t sound_music_load(int memory, const void* source, uint32_t offset, uint32_t length, uint32_t flags) {
    s_calls++;
    if (!s_up || !source) return 0;
    int slot = free_slot();
    if (slot < 0 || !load_into(slot, memory, source, offset, length, (flags & SOUND_MUSIC_LOOP) != 0)) return 0;
    s_handles[slot] = take_handle();
    return s_handles[slot];
}

void sound_music_play(uint32_t handle) {
    s_calls++;
    int slot = slot_of(handle);
    if (slot >= 0) sound_device_play(slot);
}

void sound_music_free(uint32_t handle) {
    s_calls++;
    int slot = slot_of(handle);
    if (slot < 0) return;
    sound_device_free(slot);
    s_handles[slot] = 0;
}

void sound_channel_stop(uint32_t handle) {
    s_calls++;
    int slot = slot_of(handle);
    if (slot >= 0) sound_device_halt(slot);
}

int sound_channel_is_active(uint32_t handle) {
    s_calls++;
    int slot = slot_of(handle);
    return slot >= 0 && sound_device_active(slot);
}

double sound_channel_position(uint32_t handle) {
    s_calls++;
    int slot = slot_of(handle);
    return slot >= 0 ? sound_device_position(slot) : -1.0;
}

int sound_mix(int16_t* out, int frames) {
    if (!out || frames <= 0) return 0;
    return sound_device_mix(out, frames);
}

void sound_fake_version(uint32_t word) { s_fake_version = word; }
long sound_call_count() { return s_calls; }
