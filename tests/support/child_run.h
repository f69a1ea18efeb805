// Running the viewer's own entry point in a forked child of the test program, so a
// test can set up the child first (an allocation that fails, a signal to deliver)
// in ways that the command line cannot.
#pragma once
#include <functional>
#include <string>
#include <vector>

struct ChildRun {
    int status = -1;       // exit status, or 128 + signal number
    std::string output;    // standard output and standard error together
    long long calls = -1;  // mem_alloc calls of the whole run, when it ended through exit
};

// Forks; the child makes `dir` its working directory, sets `env`, runs `prepare`
// (may be empty), then app_main with `args` (args[0] is the program name) and exits
// with its status. Waits for the child and returns what it did.
ChildRun run_viewer_child(const std::string& dir, const std::vector<std::string>& args,
                          const std::vector<std::string>& env, const std::function<void()>& prepare);
