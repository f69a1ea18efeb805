// The log file quorle.log, the fatal-error path and the process-wide error-logging flag.
#pragma once
#include <cstdio>

struct Display;

// Size of the one shared line buffer every log line is formatted into.
enum { LOG_LINE_SIZE = 1028, LOG_TIME_SIZE = 9 };

// Set to 1 at start-up and never changed; while above 0 the parser, the picture
// loader and the document loader write their progress and not-found lines.
extern int g_error_logging;

// Opens path for writing in binary mode, truncating it. Returns 1 on success, 0 when
// the file cannot be created (the system then runs without a log).
int log_open(const char* path);
// Flushes and closes the log; later writes are skipped.
void log_close();
void log_flush();
// The open stream, or none.
FILE* log_stream();

// Fills buf (at least LOG_TIME_SIZE bytes) with the local time of day as HH:MM:SS
// and returns buf.
char* log_time_stamp(char* buf);
// Formats into the shared line buffer and writes the result to the log. A line that
// does not fit the buffer is cut at its end. Skipped when no log is open.
void log_write(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The shared time buffer, filled anew: for "[%s]" lines.
const char* log_now();

// Writes "\n[time] ERROR: message\n", shuts the display down, closes the archive,
// prints the memory report, closes the log and ends the process with status 0. The
// message also goes to standard error, so a reader who started the viewer from a
// terminal or a launcher learns why it ended.
[[noreturn]] void fatal_error(Display* display, const char* message);
// The same, with the real cause (`why`, may be none) added on standard error only:
// the log keeps its fixed text.
[[noreturn]] void fatal_error_why(Display* display, const char* message, const char* why);
