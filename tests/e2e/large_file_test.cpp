// A folder magazine holding a file larger than memory allows, or larger than an
// archive entry can be, opened in the real viewer under a memory limit: the file is
// refused with its name and size, error.pml stands in for it, and the run ends
// normally with history.log written. The files are sparse: they take no disk space.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "support/bmp_file.h"
#include "support/test_magazine.h"
#include "support/watched_run.h"
#include "vdisk/vdisk.h"

namespace {

using namespace test_skin;

void make_sparse(const std::string& path, uint64_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, (off_t)size), 0) << path;
    close(fd);
}

struct Case {
    const char* what;
    uint64_t size;
    const char* says;
};

const uint64_t k_memory_mb = 1024;
const uint64_t k_over_memory = 1536ull << 20;
const uint64_t k_over_entry = (uint64_t)VDISK_MAX_ENTRY_DATA + 1;

class LargeFile : public ::testing::TestWithParam<Case> {};

TEST_P(LargeFile, IsRefusedAndTheRunGoesOn) {
    const Case& c = GetParam();
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE NAME=Index>contents"});
    files.push_back({"error.pml", "<COLOR TEXT=#FF0000>error page"});
    for (const auto& [name, bytes] : files) write_file(dir.file("mag/" + name), bytes);
    make_sparse(dir.file("mag/big.pml"), c.size);
    write_test_registry(dir.file("registry.reg"), 1);
    write_file(dir.file("script.txt"), "wait 2\nshot shown.bmp\n");

    WatchedRun run;
    run.args = {QUORLE_BIN, "--script", "script.txt", "--open", "big.pml", "mag"};
    run.env = {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    run.memory_mb = k_memory_mb;
    std::string out;
    EXPECT_EQ(watched_run(dir.path, run, &out), 1) << out;
    EXPECT_NE(out.find("'big.pml' is " + std::to_string(c.size) + " bytes, " + c.says), std::string::npos) << out;
    EXPECT_FALSE(sanitizer_reported(out)) << out;
    EXPECT_EQ(read_file(dir.file("history.log")), "index.pml\r\nbig.pml\r\n");
    int width = 0, height = 0;
    std::vector<uint32_t> shot = read_bmp(read_file(dir.file("shown.bmp")), &width, &height);
    ASSERT_EQ(width, 640);
    uint32_t pixel = shot[(size_t)(VIEW_Y + 2) * width + VIEW_X];
    EXPECT_TRUE(pixel >> 16 >= 0xFD && (pixel >> 8 & 0xFF) <= 2 && (pixel & 0xFF) <= 2)
        << std::hex << pixel << ": error.pml is shown, in red";
}

INSTANTIATE_TEST_SUITE_P(
    Folder, LargeFile,
    ::testing::Values(Case{"over_memory", k_over_memory, "more than the memory left can hold"},
                      Case{"over_an_entry", k_over_entry, "more than an archive entry can hold"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
