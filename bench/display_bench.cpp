// The display's per-picture and per-frame work on a 640 x 480 frame: converting a
// picture to each format, the keyed and plain full-frame copies, the stretch, and a
// plain memcpy of the same bytes to compare them with.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/memory.h"
#include "display/pixels.h"
#include "display/surface.h"

namespace {

constexpr int kWidth = 640, kHeight = 480, kCount = kWidth * kHeight;

std::vector<uint32_t> picture() {
    std::vector<uint32_t> pixels(kCount);
    for (int i = 0; i < kCount; i++) pixels[i] = (uint32_t)(i * 2654435761u) & 0xFFFFFF;
    // A quarter of black, so the key and the black rules have work.
    for (int i = 0; i < kCount; i += 4) pixels[i] = 0;
    return pixels;
}

void BM_ConvertTo565(benchmark::State& state) {
    std::vector<uint32_t> in = picture();
    for (auto _ : state) {
        uint16_t* out = pixels_to_565(in.data(), kCount, 0);
        benchmark::DoNotOptimize(out);
        mem_free(out);
    }
    state.SetBytesProcessed(state.iterations() * kCount * 4);
}
BENCHMARK(BM_ConvertTo565);

void BM_ConvertTo555(benchmark::State& state) {
    std::vector<uint32_t> in = picture();
    for (auto _ : state) {
        uint16_t* out = pixels_to_555(in.data(), kCount, 0);
        benchmark::DoNotOptimize(out);
        mem_free(out);
    }
    state.SetBytesProcessed(state.iterations() * kCount * 4);
}
BENCHMARK(BM_ConvertTo555);

void BM_ConvertToGrey8(benchmark::State& state) {
    std::vector<uint32_t> in = picture();
    for (auto _ : state) {
        uint8_t* out = pixels_to_grey8(in.data(), kCount, 0);
        benchmark::DoNotOptimize(out);
        mem_free(out);
    }
    state.SetBytesProcessed(state.iterations() * kCount * 4);
}
BENCHMARK(BM_ConvertToGrey8);

void BM_ConvertToGrey8Padded(benchmark::State& state) {
    std::vector<uint32_t> in = picture();
    for (auto _ : state) {
        uint8_t* out = pixels_to_grey8_padded(in.data(), kWidth - 1, kHeight, 0);
        benchmark::DoNotOptimize(out);
        mem_free(out);
    }
    state.SetBytesProcessed(state.iterations() * kCount * 4);
}
BENCHMARK(BM_ConvertToGrey8Padded);

// The 32-bit path: the picture stays as it is; only the key rule runs over it.
void BM_KeyNearBlack32(benchmark::State& state) {
    std::vector<uint32_t> in = picture();
    for (auto _ : state) {
        pixels_key_near_black(in.data(), kCount, PIXELS_KEY_THRESHOLD);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCount * 4);
}
BENCHMARK(BM_KeyNearBlack32);

// A full-frame source of the given depth with a quarter of key pixels.
Surface* frame(int bytes) {
    Surface* s = surface_create(kWidth, kHeight, bytes, 1);
    std::vector<uint32_t> in = picture();
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
            std::memcpy(s->pixels + (size_t)y * s->pitch + (size_t)x * bytes, &in[(size_t)y * kWidth + x], (size_t)bytes);
    return s;
}

void BM_FullFrameCopy(benchmark::State& state) {
    int bytes = (int)state.range(0), keyed = (int)state.range(1);
    Surface* source = frame(bytes);
    Surface* target = surface_create(kWidth, kHeight, bytes, 0);
    Rect whole{0, 0, kWidth, kHeight};
    for (auto _ : state) {
        surface_copy(target, 0, 0, source, &whole, keyed);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCount * bytes);
    surface_free(source);
    surface_free(target);
}
BENCHMARK(BM_FullFrameCopy)->ArgNames({"bytes", "keyed"})->ArgsProduct({{1, 2, 4}, {0, 1}});

void BM_FullFrameStretch(benchmark::State& state) {
    int bytes = (int)state.range(0), keyed = (int)state.range(1);
    Surface* source = frame(bytes);
    Surface* target = surface_create(kWidth, kHeight, bytes, 0);
    // The page turn's worst case: the whole frame squeezed a little.
    Rect into{0, 0, kWidth - 7, kHeight};
    for (auto _ : state) {
        surface_stretch(target, &into, source, keyed);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kCount * bytes);
    surface_free(source);
    surface_free(target);
}
BENCHMARK(BM_FullFrameStretch)->ArgNames({"bytes", "keyed"})->ArgsProduct({{1, 2, 4}, {0, 1}});

void BM_Memcpy(benchmark::State& state) {
    size_t size = (size_t)kCount * (size_t)state.range(0);
    std::vector<unsigned char> from(size, 1), to(size);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), size);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)size);
}
BENCHMARK(BM_Memcpy)->ArgName("bytes")->Arg(1)->Arg(2)->Arg(4);

}  // namespace
