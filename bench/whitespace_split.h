// The yardstick the parser and the opening of an article are measured against: one
// pass over the bytes counting words, a word starting at every byte that is not a
// space, tab or line end and follows one that is.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

inline void run_whitespace_split(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        size_t words = 0;
        int in_word = 0;
        for (unsigned char c : text) {
            int blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (!blank && !in_word) words++;
            in_word = !blank;
        }
        benchmark::DoNotOptimize(words);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
