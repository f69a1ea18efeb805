// Running a program whose standard output is a terminal, so that what it prints
// arrives line by line, and ending it with a signal once a given text has appeared:
// a run without a script is stopped at a known point, not after a guessed time.
#pragma once
#include <string>
#include <vector>

// Starts `args` in `cwd` with `env` added, standard output and standard error on a
// pseudo-terminal (no line-end translation), standard input from /dev/null. Once the
// output holds `wait_for`, sends `signal_number`; then reads to the end. Returns the
// exit status (128 + signal number when a signal ended it, -1 when it did not start);
// `out` gets everything printed. A program that ends before printing `wait_for` gets
// no signal, and its own ending is returned; one that prints nothing for two minutes
// is killed (status 128 + 9).
int run_until_printed(const std::string& cwd, const std::vector<std::string>& args, const std::vector<std::string>& env,
                      const std::string& wait_for, int signal_number, std::string* out);
