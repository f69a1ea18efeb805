// The CRC-32 register folded 256 bytes at a time with 512-bit carry-less multiplies,
// on processors that have them (AVX-512 with VPCLMULQDQ): about three times the speed
// of the 128-bit folding libdeflate uses, for the archive check of large files.
#pragma once
#include <cstddef>
#include <cstdint>

// 1 when this processor can run crc_wide_fold.
int crc_wide_available();
// Folds whole 64-byte blocks of `data` (at least 256 bytes are needed; fewer fold
// nothing) into the raw register `reg` (not inverted: 0 for the archive's start)
// and returns the new raw register; *used gets the bytes taken, a multiple of 64.
// The caller goes on with the rest of the bytes from there.
uint32_t crc_wide_fold(uint32_t reg, const unsigned char* data, size_t size, size_t* used);
