// The module check of desktop and headless programs: libopenmpt opens the bytes as
// the player would and lets them go, with no audio device. The library (with its
// codecs) is loaded the first time a module is probed, so that quorle-tool starts
// without it and runs every other command where it is not installed.
#include <dlfcn.h>
#include <libopenmpt/libopenmpt.h>

#include <cstdio>

#include "platform/module_probe.h"

namespace {

const char* const k_library = "libopenmpt.so.0";
const char* const k_package = "package libopenmpt0";

// The library's calls the probe needs; loaded once per process and kept.
struct OpenmptCalls {
    int tried = 0;
    int loaded = 0;
    char unavailable[256] = "";
    decltype(&openmpt_module_create_from_memory2) create = nullptr;
    decltype(&openmpt_module_destroy) destroy = nullptr;
    decltype(&openmpt_log_func_silent) log_silent = nullptr;
    decltype(&openmpt_error_func_ignore) error_ignore = nullptr;
};

OpenmptCalls g_openmpt;

template <typename Call>
int find_call(void* library, const char* name, Call* call) {
    *call = reinterpret_cast<Call>(dlsym(library, name));
    if (*call) return 1;
    std::snprintf(g_openmpt.unavailable, sizeof g_openmpt.unavailable, "%s (%s) cannot be loaded: it lacks %s",
                  k_library, k_package, name);
    return 0;
}

int load_openmpt() {
    if (g_openmpt.tried) return g_openmpt.loaded;
    g_openmpt.tried = 1;
    void* library = dlopen(k_library, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        std::snprintf(g_openmpt.unavailable, sizeof g_openmpt.unavailable, "%s (%s) cannot be loaded: %s",
                      k_library, k_package, why ? why : "not found");
        return 0;
    }
    g_openmpt.loaded = find_call(library, "openmpt_module_create_from_memory2", &g_openmpt.create) &&
                       find_call(library, "openmpt_module_destroy", &g_openmpt.destroy) &&
                       find_call(library, "openmpt_log_func_silent", &g_openmpt.log_silent) &&
                       find_call(library, "openmpt_error_func_ignore", &g_openmpt.error_ignore);
    if (!g_openmpt.loaded) dlclose(library);
    return g_openmpt.loaded;
}

}  // namespace

int module_probe(const void* bytes, size_t size) {
    if (!bytes || size == 0) return 0;
    if (!load_openmpt()) return -1;
    openmpt_module* module = g_openmpt.create(bytes, size, g_openmpt.log_silent, nullptr, g_openmpt.error_ignore,
                                              nullptr, nullptr, nullptr, nullptr);
    if (!module) return 0;
    g_openmpt.destroy(module);
    return 1;
}

const char* module_probe_unavailable() { return g_openmpt.tried && !g_openmpt.loaded ? g_openmpt.unavailable : ""; }
