// The log file quorle.log, the fatal-error path and the process-wide error-logging flag:
// the base of the program, below every subsystem.
#pragma once
#include <cstdio>

struct Display;

// Size of the one shared line buffer every log line is formatted into.
enum { LOG_LINE_SIZE = 1028, LOG_TIME_SIZE = 9 };

// Set to 1 at start-up and never changed; while above 0 the parser, the picture
// loader and the document loader write their progress and not-found lines.
extern int g_error_logging;

// How many viewers may keep their own log in one folder at the same time.
enum { LOG_MAX_VIEWERS = 99 };

// Opens path (closing any log open before) for writing in binary mode, without
// following a symbolic link, and truncates it once this process holds its lock for
// the whole run. While another viewer holds path's lock, the log is the first free
// of path with .2, .3, ... before its ".log" (said on standard error). Returns 1 on
// success, 0 when no file can be created (the system then runs without a log; a
// link or a pipe at the name is said on standard error).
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

// The shut-down steps of the fatal path, which start-up registers (the display's
// shutdown, then the archive's close), so that the log knows nothing of the layers
// above it. Each step receives the display fatal_error was given (none is possible).
typedef void (*FatalStep)(Display* display);
enum { FATAL_MAX_STEPS = 8 };
// Adds a step, run after those added before it. Returns 1, or 0 when FATAL_MAX_STEPS
// are registered already or the step is none. A step registered twice runs once.
int fatal_add_step(FatalStep step);
// Forgets every step (tests).
void fatal_clear_steps();

// The exit status of the fatal path: 0 for the viewer (as the system always ended
// there), 1 for quorle-tool, whose commands must not report success when they end
// there. Process-wide, set once by the program's entry.
void fatal_set_exit_status(int status);
// Writes "\n[time] ERROR: message\n", runs the registered steps in order (the display
// shutdown, the archive close), prints the memory report, closes the log and ends the
// process with the status set above (0 unless the program changed it). The message
// also goes to standard error, so a reader who started the viewer from a terminal or
// a launcher learns why it ended.
[[noreturn]] void fatal_error(Display* display, const char* message);
// The same, with the real cause (`why`, may be none) added on standard error only:
// the log keeps its fixed text.
[[noreturn]] void fatal_error_why(Display* display, const char* message, const char* why);
