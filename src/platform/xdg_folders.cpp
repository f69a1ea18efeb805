// The XDG folders from the environment, the home folder and user-dirs.dirs.
#include "platform/xdg_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/regular_file.h"

namespace {

// The home folder from the environment, else from the password database; "" when
// neither has one.
std::string home_folder() {
    const char* home = std::getenv("HOME");
    if (home && home[0]) return home;
    struct passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] ? entry->pw_dir : "";
}

// An environment variable that holds an absolute path, else "" (the rules ignore a
// relative one).
std::string absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : "";
}

// The whole of a small text file, or "" when it cannot be read.
std::string read_small_file(const std::string& path) {
    std::string text;
    FILE* file = regular_file_open(path.c_str());
    if (!file) return text;
    char block[4096];
    size_t got;
    while (text.size() < 65536 && (got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    std::fclose(file);
    return text;
}

}  // namespace

int xdg_state_home(std::string* out) {
    *out = absolute_variable("XDG_STATE_HOME");
    if (!out->empty()) return 1;
    std::string home = home_folder();
    if (home.empty()) return 0;
    *out = home + "/.local/state";
    return 1;
}

std::string xdg_user_dirs_documents(const std::string& text, const std::string& home) {
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string found;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, key.size(), key) != 0) continue;
        std::string value = line.substr(first + key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // The file's form: "$HOME/Name" or an absolute path; the last line wins.
        if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) value = home + value.substr(5);
        found = !value.empty() && value[0] == '/' ? value : "";
    }
    return found;
}

int xdg_documents_dir(std::string* out) {
    *out = absolute_variable("XDG_DOCUMENTS_DIR");
    if (!out->empty()) return 1;
    std::string home = home_folder();
    if (home.empty()) return 0;
    std::string config = absolute_variable("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    *out = xdg_user_dirs_documents(read_small_file(config + "/user-dirs.dirs"), home);
    if (out->empty()) *out = home + "/Documents";
    return 1;
}
