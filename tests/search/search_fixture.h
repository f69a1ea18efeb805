// Helpers for the search tests: an archive of articles open in a fresh directory,
// and a registry file of the test's own.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/settings.h"
#include "search/search.h"
#include "support/fixtures.h"
#include "vdisk/vdisk.h"

struct SearchWorkspace {
    TempDir dir;
    std::string registry;
    explicit SearchWorkspace(const ArchiveFiles& files) : registry(dir.file("registry.reg")) {
        EXPECT_EQ(make_archive(dir.file("quorle.res"), files), 1);
        dir.cd();
        EXPECT_EQ(vdisk_open("quorle.res"), 1);
        setenv("QUORLE_REGISTRY", registry.c_str(), 1);
    }
    ~SearchWorkspace() {
        vdisk_close();
        settings_close(g_settings_store);
        g_settings_store = nullptr;
        unsetenv("QUORLE_REGISTRY");
    }
};

// The labels of a search, in order.
inline std::vector<std::string> search_labels(const char* text, SearchOptions options) {
    static SearchResults results;
    search_run(text, &options, &results);
    return std::vector<std::string>(results.labels, results.labels + results.count);
}

constexpr SearchOptions WORDS_ANYWHERE = {0, 1, 0};
constexpr SearchOptions WHOLE_WORDS = {0, 1, 1};
constexpr SearchOptions AUTHORS = {1, 0, 2};
