// Test helpers: temporary directories, files, archives, child processes.
#include "support/fixtures.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/fatal_steps.h"
#include "vdisk/vdisk_write.h"

// Tests that end through the fatal path see it shut down what the viewer's start-up
// registers: the display, then the archive.
static const int s_fatal_steps = (app_register_fatal_steps(), 0);

// The test program's own environment, copied into each spawned program.
extern char** environ;

// mkdtemp replaces the XXXXXX and creates the directory. If it fails, path becomes "/tmp", which
// the destructor leaves alone.
TempDir::TempDir() {
    char pattern[] = "/tmp/quorle-test-XXXXXX";
    char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
}

// Goes back to the earlier working directory first (only after cd), then removes the tree. The
// error_code form keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
    if (!previous_cwd.empty()) (void)!chdir(previous_cwd.c_str());
    std::error_code ec;
    if (path != "/tmp") std::filesystem::remove_all(path, ec);
}

// Only the first earlier directory is kept, so a second cd does not change where the destructor
// returns to.
void TempDir::cd() {
    char buf[4096];
    if (previous_cwd.empty() && getcwd(buf, sizeof buf)) previous_cwd = buf;
    (void)!chdir(path.c_str());
}

void write_file(const std::string& path, const std::string& bytes) {
    std::filesystem::path p(path);
    // Missing parent folders are created, so "a/b/c.txt" can be written in one call.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), (std::streamsize)bytes.size());
}

// Reads the whole file as bytes.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// sources point into the strings of files, which must stay alive until vdisk_write returns. Its
// result is passed through.
int make_archive(const std::string& path, const ArchiveFiles& files) {
    std::vector<VDiskSource> sources;
    for (const auto& [name, bytes] : files)
        sources.push_back({name.c_str(), reinterpret_cast<const unsigned char*>(bytes.data()), (uint32_t)bytes.size()});
    char error[256];
    return vdisk_write(path.c_str(), sources.data(), (int)sources.size(), error, sizeof error);
}

int run_program(const std::string& cwd, const std::vector<std::string>& args, std::string* out,
                const std::vector<std::string>& env) {
    std::string capture = cwd + "/.program-output";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    // Standard output is opened on the capture file, and then standard error is duplicated onto
    // it. Both streams therefore share one file in the order they were written. The dup2 must come
    // after the open.
    posix_spawn_file_actions_addopen(&actions, 1, capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // Standard input comes from /dev/null, so a program that reads input gets end-of-file.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> environment;
    // The extra variables come first, so they win over inherited ones of the same name.
    for (const std::string& extra : env) environment.push_back(extra);
    for (char** e = environ; *e; e++) environment.push_back(*e);
    std::vector<char*> envp;
    // envp and argv point into environment and argv_copy, which stay alive until posix_spawn
    // returns.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argv_copy = args;
    std::vector<char*> argv;
    for (std::string& a : argv_copy) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid;
    // posix_spawn takes argv[0] as a path and does no PATH search.
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // On a failed spawn this returns -1 and leaves out untouched.
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (out) *out = read_file(capture);
    std::remove(capture.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void write_registry(const std::string& path, const std::vector<std::pair<std::string, std::string>>& values) {
    // A REGEDIT4 text with CRLF line ends. Each pair becomes a "name"="value" line under the one
    // key.
    std::string text = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\quorle2]\r\n";
    for (const auto& [name, value] : values) text += "\"" + name + "\"=\"" + value + "\"\r\n";
    write_file(path, text);
}

std::string find_in_path(const char* name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    // Tries each ':'-separated folder in turn: PATH "/a:/b" tries "/a/name", then "/b/name".
    // Because start may equal the size, a trailing empty entry is tried as "/name".
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

std::string this_program() {
    char buffer[4096];
    // readlink adds no terminating null, so the returned length builds the string; a failure gives
    // "".
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return length > 0 ? std::string(buffer, (size_t)length) : "";
}

bool is_link(const std::string& path) {
    struct stat info;
    // lstat examines the link itself, not its target.
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Full paths, sorted so the text does not depend on the filesystem's order. The iterator throws if
// folder does not exist.
std::string listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + "\n";
    return text;
}
