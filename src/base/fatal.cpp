// The fatal-error path: the error line, the shut-down steps start-up registered, the
// memory report, and the end of the process.
#include <cstdio>
#include <cstdlib>

#include "base/log.h"
#include "base/memory.h"

static FatalStep s_steps[FATAL_MAX_STEPS];
static int s_step_count = 0;
// The status the fatal path ends the process with.
static int s_fatal_status = 0;

int fatal_add_step(FatalStep step) {
    if (!step) return 0;
    for (int i = 0; i < s_step_count; i++) {
        if (s_steps[i] == step) return 1;
    }
    if (s_step_count >= FATAL_MAX_STEPS) return 0;
    s_steps[s_step_count++] = step;
    return 1;
}

void fatal_clear_steps() { s_step_count = 0; }

void fatal_set_exit_status(int status) { s_fatal_status = status; }

void fatal_error(Display* display, const char* message) { fatal_error_why(display, message, nullptr); }

void fatal_error_why(Display* display, const char* message, const char* why) {
    log_write("\n[%s] ERROR: %s\n", log_now(), message);
    std::fprintf(stderr, "quorle: %s\n", message);
    if (why && why[0]) std::fprintf(stderr, "quorle: %s\n", why);
    for (int i = 0; i < s_step_count; i++) s_steps[i](display);
    mem_report();
    log_close();
    // Everything the system keeps is shut down and every stream flushed; the blocks
    // held by the frames that will never return are the process's to drop, so it
    // ends at once instead of running the exit handlers (and a leak check) over them.
    std::fflush(nullptr);
#ifdef QUORLE_FUZZ_BUILD
    // Under the fuzzer every target keeps clear of this path, so reaching it is a
    // finding: exit() lets libFuzzer report it and keep the input, which _Exit would not.
    std::exit(s_fatal_status);
#else
    std::_Exit(s_fatal_status);
#endif
}
