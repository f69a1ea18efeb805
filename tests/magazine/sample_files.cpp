// The sample magazine's built files, read from the build's content folder.
#include "sample_files.h"

#include <algorithm>
#include <filesystem>

ArchiveFiles sample_magazine_files() {
    ArchiveFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(QUORLE_MAGAZINE_CONTENT))
        if (entry.is_regular_file()) files.push_back({entry.path().filename().string(), read_file(entry.path().string())});
    std::sort(files.begin(), files.end());
    return files;
}
