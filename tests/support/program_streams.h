// Running the real programs with their standard output and standard error kept
// apart, and in the background, for tests of what goes to which stream and of two
// programs at once.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct SplitRun {
    int status = -1;   // exit status, or 128 + signal number
    std::string out;   // standard output (empty when it went to a file of the caller's)
    std::string err;   // standard error
};

// Runs args[0] with args in cwd, the variables of env added to the inherited ones.
// Standard output goes to stdout_path when one is given (e.g. /dev/full).
SplitRun run_split(const std::string& cwd, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}, const std::string& stdout_path = "");

// Starts args[0] with args in cwd in the background, standard output and standard
// error together into the file `output`. Returns the process id, or -1.
pid_t start_program(const std::string& cwd, const std::vector<std::string>& args,
                    const std::vector<std::string>& env, const std::string& output);
// Waits for a process started above; its exit status, or 128 + signal number.
int wait_program(pid_t pid);
