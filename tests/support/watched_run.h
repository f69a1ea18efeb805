// The real programs started in the background and watched from outside: under a
// memory limit, until they end within a bound (a program found stuck is killed and
// the test fails instead of hanging the suite), and the system call one sits in.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct WatchedRun {
    std::vector<std::string> args;     // args[0] is the program's path
    std::vector<std::string> env;      // added to the test's environment, winning over it
    std::string stdout_path;           // "" for /dev/null
    std::string stderr_path;           // "" for the same file as standard output
    size_t memory_mb = 0;              // 0 for no limit
};

// Starts the program in `cwd`; standard input is /dev/null. With a memory limit, a
// plain build runs it under RLIMIT_AS. Under AddressSanitizer, whose shadow memory
// alone exceeds any such limit, the sanitizer's allocator is told to refuse any one
// allocation above the limit instead (malloc then returns none; a C++ container's
// request still ends the run, as the sanitizer reports every failed `new`).
// Returns the process id, or -1.
pid_t watched_start(const std::string& cwd, const WatchedRun& run);
// Waits for the program to end: its exit status, 128 + the signal that ended it, or
// -1 when it was still running after `bound_seconds` (it is then killed and reaped).
int watched_wait(pid_t pid, int bound_seconds);
// Waits until the program sits blocked in system call `number` (SYS_openat,
// SYS_write, ...) with first argument `first` (-1 for any). 1 when it does; 0 when
// it ended first or the bound passed.
int watched_until_blocked(pid_t pid, long number, long first, int bound_seconds);
// Starts, waits and collects what the program wrote to its standard output and error.
int watched_run(const std::string& cwd, WatchedRun run, std::string* out, int bound_seconds = 120);
// 1 when the programs under test are built with AddressSanitizer.
int programs_have_address_sanitizer();
// 1 when a sanitizer reported an error in a program's output. (Under a memory limit
// AddressSanitizer also warns of each allocation it refuses; that is no error.)
int sanitizer_reported(const std::string& output);
