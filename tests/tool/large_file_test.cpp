// quorle-tool on a folder magazine holding a file larger than memory allows, or than
// an archive entry can be, under a memory limit: every command says which file and
// why, and ends with status 1; none aborts. The files are sparse (no disk space).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/fixtures.h"
#include "support/watched_run.h"
#include "vdisk/vdisk.h"

namespace {

const size_t k_memory_mb = 1024;
const uint64_t k_over_memory = 1536ull << 20;
const uint64_t k_over_entry = 3ull << 30;

void make_sparse(const std::string& path, uint64_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(ftruncate(fd, (off_t)size), 0) << path;
    close(fd);
}

int tool_limited(const TempDir& dir, const std::vector<std::string>& args, std::string* out) {
    WatchedRun run;
    run.args = {QUORLE_TOOL_BIN};
    run.args.insert(run.args.end(), args.begin(), args.end());
    run.memory_mb = k_memory_mb;
    return watched_run(dir.path, run, out);
}

struct Case {
    std::vector<std::string> args;
    uint64_t size;
    std::string says;
};

TEST(ToolLargeFile, EveryCommandSaysWhichFileAndEndsWithStatusOne) {
    const std::string over_memory = "'big.pml' is " + std::to_string(k_over_memory) +
                                    " bytes, more than the memory left can hold";
    const std::string over_entry = "'big.pml' is " + std::to_string(k_over_entry) +
                                   " bytes, more than an archive entry can hold";
    const Case cases[] = {
        {{"parse", "big.pml", "--archive", "mag"}, k_over_memory, over_memory},
        {{"layout", "big.pml", "--view", "600", "400", "--archive", "mag"}, k_over_memory, over_memory},
        {{"export", "big.pml", "-o", "-", "--archive", "mag"}, k_over_memory, over_memory},
        {{"extract", "mag", "-C", "out"}, k_over_memory, "cannot read entry 'big.pml'"},
        {{"lint", "mag"}, k_over_memory, "mag/big.pml:1:1: error: the article cannot be read (" + over_memory},
        {{"parse", "big.pml", "--archive", "mag"}, k_over_entry, over_entry},
        {{"lint", "mag"}, k_over_entry, "mag/big.pml:1:1: error: the article cannot be read (" + over_entry},
        {{"pack", "mag", "-o", "out.res"}, k_over_entry, over_entry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " of " + std::to_string(c.size) + " bytes");
        TempDir dir;
        write_file(dir.file("mag/index.pml"), "<TITLE NAME=Index>contents");
        make_sparse(dir.file("mag/big.pml"), c.size);
        std::string out;
        EXPECT_EQ(tool_limited(dir, c.args, &out), 1) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_FALSE(sanitizer_reported(out)) << out;
    }
}

// pack reads each file whole into a container of its own: one larger than memory
// allows ends the command with "out of memory" and status 1, not with an exception.
TEST(ToolLargeFile, PackOutOfMemoryEndsWithStatusOne) {
    if (programs_have_address_sanitizer())
        GTEST_SKIP() << "under AddressSanitizer a failed `new` is reported and aborts without reaching the "
                        "program's handler; this case runs in a plain build";
    TempDir dir;
    write_file(dir.file("mag/index.pml"), "<TITLE NAME=Index>contents");
    make_sparse(dir.file("mag/big.pml"), k_over_memory);
    std::string out;
    EXPECT_EQ(tool_limited(dir, {"pack", "mag", "-o", "out.res"}, &out), 1) << out;
    EXPECT_NE(out.find("quorle-tool: out of memory"), std::string::npos) << out;
    EXPECT_FALSE(std::ifstream(dir.file("out.res")).good());
}

}  // namespace
