// Fuzz target for the settings file: the input's first part is the registry file, read
// by the settings store as start-up reads it (first run, load, save, the search
// boxes); the other parts are value names and texts written and read back, which must
// come back as written.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "base/settings.h"
#include "platform/registry.h"
#include "search/search.h"

int fuzz_settings(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    static std::string path = fuzz_path("registry.reg");
    setenv("QUORLE_REGISTRY", path.c_str(), 1);
    std::vector<std::string> parts = fuzz_split(data, size, 6);
    if (!fuzz_write_file(path.c_str(), parts[0].data(), parts[0].size())) std::abort();
    uint32_t seed = fuzz_hash(data, size);

    settings_first_run();
    settings_load();
    SearchOptions options;
    search_options_load(&options);
    if (seed & 1) {
        g_settings.sleep = (int32_t)seed;
        settings_save();
        search_options_save(&options);
    }
    const char* key = seed & 2 ? "HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2" : "hkey_local_machine\\software\\other";
    for (size_t i = 1; i + 1 < parts.size(); i += 2) {
        std::string name = parts[i].c_str(), text = parts[i + 1].c_str();
        char back[256];
        int damaged = registry_file_damaged();
        if (registry_write_value(key, name.c_str(), text.c_str())) {
            if (damaged || registry_file_damaged()) std::abort();
            if (!registry_read_value(key, name.c_str(), back, sizeof back)) std::abort();
            if (text.size() < sizeof back && text != back) std::abort();
        }
        registry_key_exists(key);
        registry_create_key(name.c_str());
    }
    settings_close(g_settings_store);
    g_settings_store = nullptr;
    g_settings = SETTINGS_DEFAULTS;
    return 0;
}

FUZZ_MAIN(fuzz_settings)
