// Helpers shared by the tests: temporary directories, files, archives and running
// the real programs.
#pragma once
#include <string>
#include <utility>
#include <vector>

// A fresh directory under the system's temporary folder, removed with its contents
// when the object goes. `cd()` makes it the working directory until destruction.
struct TempDir {
    std::string path;
    std::string previous_cwd;
    TempDir();
    ~TempDir();
    void cd();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

void write_file(const std::string& path, const std::string& bytes);
std::string read_file(const std::string& path);
// 1 when `path` itself is a symbolic link (not followed).
bool is_link(const std::string& path);
// Names of the files in a folder and below, one a line, sorted.
std::string listing(const std::string& folder);

// Builds an archive at `path` from (name, bytes) pairs, in order. Returns 1 or 0.
using ArchiveFiles = std::vector<std::pair<std::string, std::string>>;
int make_archive(const std::string& path, const ArchiveFiles& files);

// Runs a program with arguments in `cwd`; returns the exit status, and what it wrote
// to standard output and standard error in `out` (may be none).
int run_program(const std::string& cwd, const std::vector<std::string>& args,
                std::string* out = nullptr, const std::vector<std::string>& env = {});

// Writes a registry file holding the viewer's key with these name/value pairs.
void write_registry(const std::string& path, const std::vector<std::pair<std::string, std::string>>& values);

// The full path of an executable found on PATH, or "" when there is none.
std::string find_in_path(const char* name);
// The full path of the running test program (to run it again, e.g. under xvfb-run).
std::string this_program();
