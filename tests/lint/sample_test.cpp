// The sample magazine and the linter: the packed magazine lints clean, and its
// articles as they were before they were cleaned (old_sample/, UTF-8 like the
// sources) give the faults a new reader met, each at its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "lint/lint_fixture.h"
#include "platform/codepage.h"

namespace {

namespace fs = std::filesystem;

std::string packed_magazine() {
    std::string content = QUORLE_MAGAZINE_CONTENT;
    return content.substr(0, content.rfind('/')) + "/quorle.res";
}

// The generated files of the magazine with the old articles in place of the new.
ArchiveFiles old_magazine() {
    ArchiveFiles files;
    for (const auto& entry : fs::directory_iterator(QUORLE_MAGAZINE_CONTENT)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && entry.path().extension() != ".pml") files.push_back({name, read_file(entry.path())});
    }
    fs::path old = fs::path(__FILE__).parent_path() / "old_sample";
    for (const auto& entry : fs::directory_iterator(old))
        files.push_back({entry.path().filename().string(), utf8_to_cp1250(read_file(entry.path()).c_str())});
    std::sort(files.begin(), files.end());
    return files;
}

TEST(LintSample, PackedMagazineLintsClean) {
    TempDir dir;
    LintRun run = run_lint(dir, {packed_magazine()});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
}

TEST(LintSample, MagazineSourcesLintCleanAsADirectory) {
    TempDir dir;
    LintRun run = run_lint(dir, {QUORLE_MAGAZINE_CONTENT});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
}

TEST(LintSample, OldArticlesShowTheFaultsReadersMet) {
    const char* const touches = "touches the word";
    const char* const one_column = "wider than the 97-pixel column: the article is shown in one column; write NP if that is meant (with panel.sdl)";
    const char* const one_column_amber = "wider than the 85-pixel column: the article is shown in one column; write NP if that is meant (with panel1.sdl)";
    std::vector<Expected> expected = {
        {"authors.pml", 158, 1, "warning", "picture 'logo.bmp' touches the word 'in' after it"},
        {"help.pml", 31, 1, "warning", "picture 'ic_left.bmp' touches the word 'previous' after it"},
        {"help.pml", 31, 42, "warning", touches},
        {"help.pml", 32, 1, "warning", touches},
        {"help.pml", 32, 44, "warning", touches},
        {"help.pml", 33, 1, "warning", touches},
        {"help.pml", 34, 1, "warning", touches},
        {"help.pml", 34, 38, "warning", touches},
        {"help.pml", 35, 91, "warning", "picture 'ic_music04.bmp' touches the word 'play' after it"},
        {"help.pml", 36, 1, "warning", touches},
        {"help.pml", 37, 1, "warning", touches},
        {"index.pml", 26, 1, "error", "'missing.pml' is not in the magazine: the link shows the error page"},
        {"layout.pml", 42, 9, "warning", one_column},
        {"layout.pml", 42, 9, "warning", one_column_amber},
        {"layout.pml", 44, 1, "warning", "this region starts 416 pixels below SECTION #twin in one column: that place was measured at half width, for two columns, and is kept; write NP to lay the article out in one column only (with panel.sdl)"},
        {"layout.pml", 44, 1, "warning", "this region starts 448 pixels below SECTION #twin in one column"},
        // The apostrophe at readers.pml:102:9, drawn as a double quote by the fonts of
        // that time, is no finding any more: the sample's fonts now draw it.
    };
    LintRun run = lint_files(old_magazine());
    ASSERT_TRUE(run.parsed) << run.out;
    EXPECT_EQ(compare_findings(run.findings, expected), "");
    EXPECT_EQ(run.status, 1);
}

}  // namespace
