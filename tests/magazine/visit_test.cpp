// Every article of the sample magazine opens in the real viewer, in both skins, and
// can be paged to its end in both layouts without a fatal error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/test_magazine.h"

namespace {

// Reads each regular file directly inside the content directory into name and bytes pairs.
// Subdirectories are skipped, so only top-level files reach the archive.
ArchiveFiles magazine_files() {
    ArchiveFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(QUORLE_MAGAZINE_CONTENT))
        if (entry.is_regular_file()) files.push_back({entry.path().filename().string(), read_file(entry.path().string())});
    return files;
}

// Keeps names ending in ".pml". The size check needs more than four characters, so a file named
// just ".pml" is left out.
std::vector<std::string> articles(const ArchiveFiles& files) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files)
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pml") == 0) names.push_back(name);
    return names;
}

// Each article in turn takes the place of index.pml, so the viewer opens it first.
TEST(MagazineVisit, EveryArticleOpensAndPagesToItsEndInBothSkins) {
    const ArchiveFiles files = magazine_files();
    const std::vector<std::string> names = articles(files);
    // Stops the test if the directory was read wrong and only a few articles were found, which
    // would otherwise pass almost unchecked.
    ASSERT_GE(names.size(), 10u);
    // The whole article sweep runs once with panel 0 and once with panel 1 in the registry.
    for (int panel = 0; panel <= 1; panel++) {
        for (const std::string& article : names) {
            SCOPED_TRACE(article + " in panel " + std::to_string(panel));
            TempDir dir;
            // Each run starts from a fresh copy of the magazine, and only the bytes of the
            // index.pml entry are swapped. If there is no index.pml entry, nothing is replaced.
            ArchiveFiles visit = files;
            for (auto& [name, bytes] : visit) {
                if (name == "index.pml") bytes = read_file(std::string(QUORLE_MAGAZINE_CONTENT) + "/" + article);
            }
            ASSERT_TRUE(make_archive(dir.file("quorle.res"), visit));
            write_registry(dir.file("registry.reg"),
                           {{"panel", std::to_string(panel)}, {"format", "1"}, {"music", "0"}, {"mode", "0"},
                            {"cursor", "1"}, {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "1"}});
            std::string out;
            // Presses End, then F1 and End again, then moves the pointer and presses Home, with a
            // wait after each step so the viewer can page before the next key.
            int status = run_viewer_script(dir,
                                           "wait 2\nkey End\nwait 40\nkey F1\nwait 3\nkey End\nwait 40\n"
                                           "move 320 240\nwait 2\nkey Home\nwait 40\n",
                                           &out);
            EXPECT_EQ(status, 1) << out;
            std::string log = read_file(dir.file("quorle.log"));
            // This log line shows that the swapped-in article was parsed under the name index.pml,
            // and that the parse finished.
            EXPECT_NE(log.find("pml parse 'index.pml'... ok\n"), std::string::npos) << log;
            EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
        }
    }
}

}  // namespace
