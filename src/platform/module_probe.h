// Whether some bytes are a tracker module the player can open, asked without any sound
// output: the authors' checks use it to find a module link that would play nothing.
#pragma once
#include <cstddef>

// 1 when the module player opens the `size` bytes at `bytes`, 0 when it refuses them,
// -1 when there is no player to ask: the web page decodes in the browser, and a
// program that loads the player's library only for this check may not find it.
int module_probe(const void* bytes, size_t size);
// Why the last probe had no player to ask (after it returned -1), in one phrase such as
// "libopenmpt.so.0 cannot be loaded: ..."; "" when it had one.
const char* module_probe_unavailable();
