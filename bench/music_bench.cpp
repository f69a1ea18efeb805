// Music: loading a module on the viewer's thread (it must not hold up a frame) and
// decoding a second of it at the highest rate (the audio thread's share).
// The module is QUORLE_BENCH_MODULE, by default the sample magazine's theme.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sound.h"

static std::string module_bytes() {
    const char* path = std::getenv("QUORLE_BENCH_MODULE");
    std::ifstream in(path ? path : "magazine/content/theme.xm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Sound up on the dummy driver with its output stopped, so that only the benchmark decodes.
static int sound_up(benchmark::State& state, const std::string& bytes) {
    if (bytes.empty()) {
        state.SkipWithError("no module: set QUORLE_BENCH_MODULE");
        return 0;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!sound_init(SOUND_DEFAULT_DEVICE, 44100, 16)) {
        state.SkipWithError("no audio device");
        return 0;
    }
    return 1;
}

static void BM_LoadModule(benchmark::State& state) {
    std::string bytes = module_bytes();
    if (!sound_up(state, bytes)) return;
    for (auto _ : state) {
        uint32_t handle = sound_music_load(1, bytes.data(), 0, (uint32_t)bytes.size(), SOUND_MUSIC_LOOP);
        benchmark::DoNotOptimize(handle);
        sound_music_free(handle);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes.size());
    sound_stop();
}
BENCHMARK(BM_LoadModule)->Unit(benchmark::kMillisecond);

static void BM_DecodeOneSecond44100(benchmark::State& state) {
    std::string bytes = module_bytes();
    if (!sound_up(state, bytes)) return;
    sound_start();
    uint32_t handle = sound_music_load(1, bytes.data(), 0, (uint32_t)bytes.size(), SOUND_MUSIC_LOOP);
    sound_music_play(handle);
    std::vector<int16_t> buffer(2 * 2048);
    for (auto _ : state) {
        for (int frames = 0; frames < 44100; frames += 2048) sound_mix(buffer.data(), 2048);
    }
    sound_stop();
}
BENCHMARK(BM_DecodeOneSecond44100)->Unit(benchmark::kMillisecond);
