// Fuzz target for the reading history: the input is a history.log, read as the viewer
// reads it at start-up, asked about, added to and written back; a name added must be
// found again after the file is written and read once more.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "base/settings.h"
#include "viewer/navigation.h"

int fuzz_history(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    if (!fuzz_write_file("history.log", data, size)) std::abort();
    g_settings.history = 1;
    history_load();
    std::string text(reinterpret_cast<const char*>(data), size);
    history_contains(text.substr(0, text.find('\n')).c_str());
    history_contains("");
    history_contains(nullptr);
    std::string added = "n" + std::to_string(fuzz_hash(data, size)) + ".pml";
    history_add(added.c_str());
    history_add(text.substr(0, 300).c_str());
    if (!history_contains(added.c_str())) std::abort();
    if (history_write()) {
        history_load();
        if (!history_contains(added.c_str())) std::abort();
        history_write();
    }
    history_free();
    g_settings = SETTINGS_DEFAULTS;
    return 0;
}

FUZZ_MAIN(fuzz_history)
