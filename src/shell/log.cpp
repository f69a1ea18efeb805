// quorle.log: one stream, one shared line buffer, one shared time buffer.
#include "shell/log.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "display/display.h"
#include "shell/memory.h"
#include "vdisk/vdisk.h"

int g_error_logging = 0;

static FILE* s_log = nullptr;
static char s_line[LOG_LINE_SIZE];
static char s_time[LOG_TIME_SIZE];

int log_open(const char* path) {
    s_log = std::fopen(path, "wb");
    return s_log != nullptr;
}

void log_close() {
    if (s_log) std::fclose(s_log);
    s_log = nullptr;
}

void log_flush() {
    if (s_log) std::fflush(s_log);
}

FILE* log_stream() { return s_log; }

char* log_time_stamp(char* buf) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (std::strftime(buf, LOG_TIME_SIZE, "%H:%M:%S", &local) == 0) buf[0] = 0;
    return buf;
}

const char* log_now() { return log_time_stamp(s_time); }

void log_write(const char* format, ...) {
    if (!s_log) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(s_line, sizeof s_line, format, args);
    va_end(args);
    std::fwrite(s_line, 1, std::strlen(s_line), s_log);
}

void fatal_error(Display* display, const char* message) { fatal_error_why(display, message, nullptr); }

void fatal_error_why(Display* display, const char* message, const char* why) {
    log_write("\n[%s] ERROR: %s\n", log_now(), message);
    std::fprintf(stderr, "quorle: %s\n", message);
    if (why && why[0]) std::fprintf(stderr, "quorle: %s\n", why);
    display_shutdown(display);
    vdisk_close();
    mem_report();
    log_close();
    // Everything the system keeps is shut down and every stream flushed; the blocks
    // held by the frames that will never return are the process's to drop, so it
    // ends at once instead of running the exit handlers (and a leak check) over them.
    std::fflush(nullptr);
#ifdef QUORLE_FUZZ_BUILD
    // Under the fuzzer every target keeps clear of this path, so reaching it is a
    // finding: exit() lets libFuzzer report it and keep the input, which _Exit would not.
    std::exit(0);
#else
    std::_Exit(0);
#endif
}
