// Every input a fuzz run found crashing, leaking or hanging (tests/fuzz/inputs/TARGET/)
// and every seed of the committed corpora (fuzz/corpus/TARGET/) is run again through
// the same target code, here under the test suite's sanitizers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

const Target TARGETS[] = {
    {"archive", fuzz_archive}, {"article", fuzz_article}, {"export", fuzz_export},
    {"history", fuzz_history}, {"music", fuzz_music},     {"parse", fuzz_parse},
    {"picture", fuzz_picture}, {"script", fuzz_script},   {"search", fuzz_search},
    {"settings", fuzz_settings}, {"skin", fuzz_skin},
};

const fs::path HERE = fs::path(__FILE__).parent_path();

// The files of a folder in name order (none when it does not exist).
std::vector<fs::path> files_in(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void replay(const Target& target, const fs::path& folder) {
    for (const fs::path& file : files_in(folder)) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(target.run(bytes.data(), bytes.size()), 0);
    }
}

class Replay : public ::testing::TestWithParam<Target> {};

TEST_P(Replay, FoundInputs) { replay(GetParam(), HERE / "inputs" / GetParam().name); }

TEST_P(Replay, Corpus) {
    fs::path corpus = HERE.parent_path().parent_path() / "fuzz" / "corpus" / GetParam().name;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    replay(GetParam(), corpus);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(TARGETS),
                         [](const ::testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
