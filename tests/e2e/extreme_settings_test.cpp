// Settings edited by hand to any 32-bit value: a run with every setting and search
// option at the same extreme value reads, moves the pointer (the hide countdown
// starts from `sleep`), scrolls, switches layouts and ends without undefined
// behaviour. The screen mode and skin stay usable (0) here; their own ranges are
// checked where start-up refuses them.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "support/test_magazine.h"

namespace {

class ExtremeSettings : public ::testing::TestWithParam<long long> {};

TEST_P(ExtremeSettings, EveryValueRunsToItsEnd) {
    const std::string v = std::to_string(GetParam());
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE NAME=x><LINK NAME=a.pml>MMMM</LINK><B>words and more words"});
    files.push_back({"a.pml", "<LINK NAME=song.xm>song</LINK> text"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_registry(dir.file("registry.reg"), {{"panel", "0"}, {"mode", "0"}, {"format", v}, {"music", v},
                                              {"cursor", v}, {"sleep", v}, {"pagefx", v}, {"covers", v},
                                              {"history", v}, {"bta", v}, {"btb", v}, {"btc", v}});
    std::string out;
    int status = run_viewer_script(dir,
                                   "wait 3\nmove 30 50\nwait 30\nmove 31 51\nwait 250\nkey PageDown\nwait 40\n"
                                   "key F7\nwait 3\nkey F1\nwait 3\nclick 22 44\nwait 40\nrclick 300 300\nwait 40\nkey Q\nwait 300\n",
                                   &out);
    EXPECT_EQ(status, 1) << out;
    EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(Values, ExtremeSettings,
                         ::testing::Values((long long)INT_MIN, (long long)INT_MIN + 5, -1LL, 2LL, 4LL, 7LL,
                                           (long long)INT_MAX));

}  // namespace
