// The sample magazine's built files, and a scripted run of the viewer over them, for
// the tests that run the viewer on all of it.
#pragma once
#include <string>
#include <vector>

#include "support/fixtures.h"

// Every file of the built sample magazine, in name order.
ArchiveFiles sample_magazine_files();

// Runs the viewer in `dir` on its quorle.res, script.txt and registry.reg, with no
// display or sound and `opener` (a shell script's text) standing in for the desktop's
// xdg-open; `options` come before the script. Returns the exit status.
int run_sample_session(const TempDir& dir, const std::string& opener, const std::vector<std::string>& options,
                       std::string* out);
