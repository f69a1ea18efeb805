// The module check of desktop and headless programs: libopenmpt opens the bytes as
// the player would and lets them go, with no audio device.
#include <libopenmpt/libopenmpt.h>

#include "platform/module_probe.h"

int module_probe(const void* bytes, size_t size) {
    if (!bytes || size == 0) return 0;
    openmpt_module* module = openmpt_module_create_from_memory2(bytes, size, openmpt_log_func_silent, nullptr,
                                                                openmpt_error_func_ignore, nullptr, nullptr,
                                                                nullptr, nullptr);
    if (!module) return 0;
    openmpt_module_destroy(module);
    return 1;
}
