// The sample magazine's built files, read from the build's content folder, and the
// scripted run of the viewer that the magazine tests share.
#include "sample_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

// Collects each regular file of the content folder as a name and its bytes, skipping folders;
// sorting the pairs orders them by name, so the archive is built in the same order whatever order
// the filesystem lists them in.
ArchiveFiles sample_magazine_files() {
    ArchiveFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(QUORLE_MAGAZINE_CONTENT))
        if (entry.is_regular_file()) files.push_back({entry.path().filename().string(), read_file(entry.path().string())});
    std::sort(files.begin(), files.end());
    return files;
}

int run_sample_session(const TempDir& dir, const std::string& opener, const std::vector<std::string>& options,
                       std::string* out) {
    // The opener becomes an executable bin/xdg-open in the run's folder, and bin is put first on
    // PATH, so the viewer finds this script before any xdg-open of the system.
    write_file(dir.file("bin/xdg-open"), opener);
    std::filesystem::permissions(dir.file("bin/xdg-open"), std::filesystem::perms::owner_all);
    std::vector<std::string> args = {QUORLE_BIN};
    args.insert(args.end(), options.begin(), options.end());
    // The script options come after the caller's options.
    args.insert(args.end(), {"--script", "script.txt"});
    const char* path = std::getenv("PATH");
    return run_program(dir.path, args, out,
                       {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                        "SDL_AUDIODRIVER=dummy", "PATH=" + dir.file("bin") + ":" + (path ? path : "")});
}
