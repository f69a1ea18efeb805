// Every article of the article fuzz corpus read in the real viewer by a script, as a
// reader would: opened from the contents, its links followed and gone back from, paged,
// switched between one and two columns, exported, reloaded, and the window closed.
// Each run must end by its close (or by the fatal path an article may take by design,
// a font it names that does not load) within a time limit, with no sanitizer report.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "../../fuzz/fuzz_support.h"
#include "support/test_magazine.h"

namespace {

namespace fs = std::filesystem;

const fs::path CORPUS = fs::path(__FILE__).parent_path().parent_path().parent_path() / "fuzz" / "corpus" / "article";
constexpr int SHARDS = 8;

// The test skin and font, the pictures and articles the corpus names (as the fuzz
// target's archive has them), and a contents page whose link is the article.
ArchiveFiles magazine_for(const std::string& article) {
    ArchiveFiles files = test_magazine_files();
    for (const FuzzFile& picture : fuzz_article_pictures()) files.push_back({picture.name, picture.data});
    ArchiveFiles extra = {
        {"spin01.bmp", fuzz_bmp(8, 8, [](int x, int) { return x % 4 == 3 ? 0u : 0xC08040u; })},
        {"spin02.bmp", fuzz_bmp(8, 8, [](int x, int) { return x % 4 == 3 ? 0u : 0x4080C0u; })},
        {"error.pml", "<TITLE NAME=Missing>Not here. <LINK NAME=index.pml>Back</LINK>"},
        {"index.pml", "<TITLE NAME=Contents><LINK NAME=article.pml>Article</LINK>"},
        {"other.pml",
         "<TITLE NAME=Other><SECTION NAME=#one>One <LINK NAME=#two>down</LINK><B><DOTS>a<B>b<B>c<B>"
         "<SECTION NAME=#two>Two <LINK NAME=article.pml#top>article</LINK>"},
        {"paged.pml", "<TITLE NAME=Paged>Words<B>more<B><SECTION NAME=#end><LINK NAME=index.pml>Contents</LINK>"},
        {"article.pml", article},
    };
    files.insert(files.end(), extra.begin(), extra.end());
    return files;
}

// What a reader does: follow the first links and come back, page, switch columns,
// export, reload, and close the window.
const char* const READING =
    "wait 2\n"
    "key Return\nwait 4\nkey Escape\nwait 4\n"
    "key Down\nkey Down\nkey Return\nwait 4\nkey Escape\nwait 4\n"
    "key PageDown\nwait 3\nkey PageDown\nwait 3\nkey F1\nwait 2\nkey End\nwait 3\n"
    "key F2\nkey F5\nwait 2\nkey Up\nkey Home\nwait 3\n"
    "click 320 240\nwait 4\nxclick 320 240\nwait 4\n"
    "close\n";

std::vector<fs::path> corpus_files() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(CORPUS))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

class CorpusRun : public ::testing::TestWithParam<int> {};

TEST_P(CorpusRun, EveryArticleEndsByItsClose) {
    std::vector<fs::path> files = corpus_files();
    ASSERT_GT(files.size(), 50u) << CORPUS;
    for (size_t i = (size_t)GetParam(); i < files.size(); i += SHARDS) {
        SCOPED_TRACE(files[i].string());
        std::ifstream in(files[i], std::ios::binary);
        std::string article((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_for(article)));
        write_test_registry(dir.file("registry.reg"), 1);
        write_file(dir.file("script.txt"), READING);
        std::string out;
        // A hang is killed after a minute: the status then says so.
        int status = run_program(dir.path,
                                 {"/usr/bin/timeout", "-s", "KILL", "60", QUORLE_BIN, "--quiet", "--open",
                                  "article.pml", "--script", "script.txt"},
                                 &out,
                                 {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                                  "SDL_AUDIODRIVER=dummy"});
        EXPECT_TRUE(status == 1 || status == 0) << "status " << status << "\n" << out.substr(0, 4000);
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out.substr(0, 4000);
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out.substr(0, 4000);
        if (status == 0) {
            // The only way out before the close is the fatal path for a font.
            EXPECT_NE(read_file(dir.file("quorle.log")).find("ERROR"), std::string::npos) << out.substr(0, 4000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CorpusRun, ::testing::Range(0, SHARDS));

}  // namespace
