// quorle.log: one stream, one shared line buffer, one shared time buffer.
#include "base/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/file_write.h"

int g_error_logging = 0;

static FILE* s_log = nullptr;
static char s_line[LOG_LINE_SIZE];
static char s_time[LOG_TIME_SIZE];

// The name the log takes while n - 1 other viewers write theirs in the same folder:
// quorle.log, then quorle.2.log, quorle.3.log, ...
static std::string numbered_name(const char* path, int n) {
    if (n == 1) return path;
    std::string name = path;
    size_t length = name.size();
    std::string number = "." + std::to_string(n);
    if (length >= 4 && name.compare(length - 4, 4, ".log") == 0) return name.insert(length - 4, number);
    return name + number;
}

// Opens one candidate name: 1 when it is now this process's log, 0 when another
// viewer holds it, -1 when it cannot be written (errno set).
static int open_candidate(const std::string& name) {
    int fd = file_open_in_place(name.c_str());
    if (fd < 0) return -1;
    // The lock is held for the whole run; it is what tells a second viewer that
    // this log is in use. The file is emptied only once the lock is held.
    if (file_lock(fd, 0) == 0) {
        close(fd);
        return 0;
    }
    FILE* stream = file_truncate(fd) ? fdopen(fd, "wb") : nullptr;
    if (!stream) {
        int error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    s_log = stream;
    return 1;
}

int log_open(const char* path) {
    log_close();
    for (int n = 1; n <= LOG_MAX_VIEWERS; n++) {
        std::string name = numbered_name(path, n);
        int opened = open_candidate(name);
        if (opened == 1 && n > 1)
            std::fprintf(stderr, "quorle: another viewer writes %s here; this one writes %s\n", path, name.c_str());
        if (opened == 1) return 1;
        if (opened == 0) continue;
        // A link or a pipe at the name is refused; other failures leave the run
        // without a log as they always have.
        if (errno == ELOOP || errno == EINVAL)
            std::fprintf(stderr, "quorle: not writing the log '%s': %s; running without a log\n", name.c_str(),
                         file_write_reason(errno));
        return 0;
    }
    std::fprintf(stderr, "quorle: %d viewers write their logs here already; running without a log\n",
                 (int)LOG_MAX_VIEWERS);
    return 0;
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
    // Formatted here rather than by strftime, which the browser's C library does in
    // script, slowly, for every line.
    std::snprintf(buf, LOG_TIME_SIZE, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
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
