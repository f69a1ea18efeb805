// Opening (and so checking) a 64 MiB archive, against reading the same file plainly.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vdisk/vdisk.h"
#include "vdisk/vdisk_write.h"

namespace {

// Writes the 64 MiB archive on the first call and returns the same path afterwards. The blocks and
// names are static so the pointers in sources stay valid while vdisk_write reads them.
const char* archive_path() {
    static std::string path;
    if (!path.empty()) return path.c_str();
    path = "/tmp/quorle-bench-" + std::to_string(getpid()) + ".res";
    // 64 entries of 1 MiB each.
    static std::vector<std::vector<unsigned char>> blocks(64, std::vector<unsigned char>(1 << 20));
    static std::vector<std::string> names;
    std::vector<VDiskSource> sources;
    for (int i = 0; i < 64; i++) {
        // Byte k of entry i is k * 31 + i, so byte 0 alone already differs between any two
        // entries.
        for (size_t k = 0; k < blocks[i].size(); k++) blocks[i][k] = (unsigned char)(k * 31 + i);
        names.push_back("entry" + std::to_string(i) + ".bin");
    }
    for (int i = 0; i < 64; i++) sources.push_back({names[i].c_str(), blocks[i].data(), (uint32_t)blocks[i].size()});
    char error[256];
    vdisk_write(path.c_str(), sources.data(), 64, error, sizeof error);
    // The archive is removed only when the process exits, so both benchmarks read the same file.
    std::atexit([] { std::remove(path.c_str()); });
    return path.c_str();
}

void BM_VdiskOpen(benchmark::State& state) {
    const char* path = archive_path();
    for (auto _ : state) {
        int ok = vdisk_open(path);
        benchmark::DoNotOptimize(ok);
        vdisk_close();
    }
    // Throughput counts only the entries' 64 MiB, not the header or directory.
    state.SetBytesProcessed(state.iterations() * (64ll << 20));
}
BENCHMARK(BM_VdiskOpen)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
    const char* path = archive_path();
    // The file is read in 32 KiB chunks until fread returns 0.
    static unsigned char block[32768];
    for (auto _ : state) {
        FILE* file = std::fopen(path, "rb");
        size_t total = 0, got;
        while ((got = std::fread(block, 1, sizeof block, file)) > 0) total += got;
        std::fclose(file);
        // Keeping the total observable stops the read loop from being optimised away.
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * (64ll << 20));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace
