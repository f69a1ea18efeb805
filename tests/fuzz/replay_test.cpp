// Every input a fuzz run found crashing, leaking, hanging or ending the process
// (tests/fuzz/inputs/TARGET/) and every seed of the committed corpora
// (fuzz/corpus/TARGET/) is run again through the same target code, here under the
// test suite's sanitizers. The found inputs make one case per folder that exists, so
// a target without findings has no case rather than one that replays nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "../../fuzz/fuzz_support.h"
#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*run)(const uint8_t*, size_t);
};

const Target TARGETS[] = {
    {"archive", fuzz_archive}, {"article", fuzz_article}, {"export", fuzz_export},
    {"history", fuzz_history}, {"lint_agrees", fuzz_lint_agrees}, {"music", fuzz_music}, {"parse", fuzz_parse},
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

// What a replay child ends with when every input ran through and returned.
constexpr int REPLAYED = 42;

// Runs every input of the folder (or of one shard: every `shards`-th input from the
// `shard`-th on, in name order) through the target in a forked child, so that an
// input ending the process (the fatal path ends it with status 0 and no word to the
// test) fails the test instead of passing it unseen. The child checks for leaks
// itself before it leaves; the input it was on is kept in `at` for the message.
void replay(const Target& target, const fs::path& folder, size_t shard = 0, size_t shards = 1) {
    std::vector<fs::path> files;
    std::vector<fs::path> all = files_in(folder);
    for (size_t i = shard; i < all.size(); i += shards) files.push_back(all[i]);
    ASSERT_FALSE(files.empty()) << folder << " holds no inputs: the case would replay nothing";
    char at_path[] = "/tmp/quorle-replay-XXXXXX";
    int at_fd = mkstemp(at_path);
    ASSERT_GE(at_fd, 0);
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int ended = REPLAYED;
        for (const fs::path& file : files) {
            std::string name = file.string() + "\n";
            if (pwrite(at_fd, name.data(), name.size(), 0) < 0 || ftruncate(at_fd, (off_t)name.size()) != 0) {
                ended = 2;
                break;
            }
            std::ifstream in(file, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (target.run(bytes.data(), bytes.size()) != 0) {
                ended = 1;
                break;
            }
        }
        // _exit skips the atexit handlers, so the targets' working directory goes here.
        fuzz_remove_work_dir();
#ifdef __SANITIZE_ADDRESS__
        __lsan_do_leak_check();
#endif
        std::fflush(nullptr);
        _exit(ended);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream at(at_path);
    std::string last((std::istreambuf_iterator<char>(at)), std::istreambuf_iterator<char>());
    close(at_fd);
    unlink(at_path);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == REPLAYED)
        << files.size() << " inputs of " << folder << ": the replay ended early ("
        << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                              : "signal " + std::to_string(WTERMSIG(status)))
        << ") at " << last;
}

// The folders of tests/fuzz/inputs/, each with the target of its name (none when no
// target has that name, which the case reports).
struct Found {
    std::string folder;
    const Target* target;
};

// One case of the corpus replay: a target's whole corpus, or one shard of a corpus
// whose target is slow (lint_agrees runs the viewer's load and the whole of lint on
// each input), so that no case runs for minutes.
struct CorpusShard {
    const Target* target;
    size_t shard, shards;
};

std::vector<CorpusShard> corpus_shards() {
    std::vector<CorpusShard> cases;
    for (const Target& t : TARGETS) {
        size_t shards = std::string(t.name) == "lint_agrees" ? 8 : 1;
        for (size_t i = 0; i < shards; i++) cases.push_back({&t, i, shards});
    }
    return cases;
}

std::string corpus_shard_name(const CorpusShard& c) {
    std::string name = c.target->name;
    if (c.shards > 1) name += "_" + std::to_string(c.shard + 1) + "of" + std::to_string(c.shards);
    return name;
}

void PrintTo(const CorpusShard& c, std::ostream* out) { *out << corpus_shard_name(c); }
void PrintTo(const Found& found, std::ostream* out) { *out << found.folder; }

std::vector<Found> found_folders() {
    std::vector<Found> found;
    fs::path inputs = HERE / "inputs";
    if (!fs::is_directory(inputs)) return found;
    for (const auto& entry : fs::directory_iterator(inputs)) {
        if (!entry.is_directory()) continue;
        std::string name = entry.path().filename().string();
        const Target* target = nullptr;
        for (const Target& t : TARGETS)
            if (name == t.name) target = &t;
        found.push_back({name, target});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.folder < b.folder; });
    return found;
}

class Replay : public ::testing::TestWithParam<CorpusShard> {};
class FoundInputs : public ::testing::TestWithParam<Found> {};

TEST_P(FoundInputs, Replay) {
    ASSERT_NE(GetParam().target, nullptr) << "tests/fuzz/inputs/" << GetParam().folder << " names no fuzz target";
    replay(*GetParam().target, HERE / "inputs" / GetParam().folder);
}

TEST_P(Replay, Corpus) {
    fs::path corpus = HERE.parent_path().parent_path() / "fuzz" / "corpus" / GetParam().target->name;
    ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
    replay(*GetParam().target, corpus, GetParam().shard, GetParam().shards);
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(corpus_shards()),
                         [](const ::testing::TestParamInfo<CorpusShard>& info) { return corpus_shard_name(info.param); });

// Each folder's name names its case; a character a case name cannot hold becomes '_'.
INSTANTIATE_TEST_SUITE_P(Fuzz, FoundInputs, ::testing::ValuesIn(found_folders()),
                         [](const ::testing::TestParamInfo<Found>& info) {
                             std::string name = info.param.folder;
                             for (char& c : name)
                                 if (!std::isalnum((unsigned char)c)) c = '_';
                             return name;
                         });

}  // namespace
