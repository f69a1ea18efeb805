// Whether some bytes are a tracker module the player can open, asked without any sound
// output: the authors' checks use it to find a module link that would play nothing.
#pragma once
#include <cstddef>

// 1 when the module player opens the `size` bytes at `bytes`, 0 when it refuses them,
// -1 when this build has no player to ask (the web page decodes in the browser).
int module_probe(const void* bytes, size_t size);
