// The fuzz targets' entry points as the replay test calls them (fuzz/<name>_fuzz.cpp).
#pragma once
#include <cstddef>
#include <cstdint>

// Each takes one input's bytes and returns 0 when the input ran through. The replay test stops at
// the first input for which a target returns anything else and fails its case.
int fuzz_archive(const uint8_t* data, size_t size);
int fuzz_article(const uint8_t* data, size_t size);
int fuzz_export(const uint8_t* data, size_t size);
int fuzz_history(const uint8_t* data, size_t size);
int fuzz_lint_agrees(const uint8_t* data, size_t size);
int fuzz_music(const uint8_t* data, size_t size);
int fuzz_parse(const uint8_t* data, size_t size);
int fuzz_picture(const uint8_t* data, size_t size);
int fuzz_script(const uint8_t* data, size_t size);
int fuzz_search(const uint8_t* data, size_t size);
int fuzz_settings(const uint8_t* data, size_t size);
int fuzz_skin(const uint8_t* data, size_t size);
