// Fuzz target for the script reader of `quorle --script`: the input is a script file,
// read and checked, then stepped through as the loop would (without a window, so the
// input it pushes goes nowhere and screenshots are not written).
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "shell/app.h"
#include "shell/script.h"

namespace {

long s_idle_passes = 0;
void idle_pass() { s_idle_passes++; }

}  // namespace

int fuzz_script(const uint8_t* data, size_t size) {
    FuzzInWorkDir in_work_dir;
    if (!fuzz_write_file("script.txt", data, size)) std::abort();
    g_app.display = nullptr;
    if (script_load("script.txt")) {
        // Long waits are the script's to ask for; a few hundred steps show how it runs.
        // An `await` for a file nobody writes rests a millisecond per look: three looks
        // show it, and the rest would only sleep.
        int looks = 0;
        for (int step = 0; step < 300 && script_active(); step++) {
            if (script_awaiting() && ++looks > 3) break;
            script_idle(idle_pass);
        }
        script_free();
    }
    if (script_active()) std::abort();
    return 0;
}

FUZZ_MAIN(fuzz_script)
