// The log's file: held by a lock for the run, so a second viewer in the same folder
// writes a log of its own instead of emptying the first one's; never written through
// a symbolic link.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/log.h"
#include "support/fixtures.h"

namespace {

// Another viewer's hold on a log: the file opened and locked as the viewer does.
struct HeldLog {
    int fd;
    explicit HeldLog(const std::string& path) : fd(open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldLog() { close(fd); }
};

TEST(LogLock, AHeldLogIsLeftWholeAndTheNextNameIsTaken) {
    TempDir dir;
    write_file(dir.file("quorle.log"), "the first viewer's lines\n");
    write_file(dir.file("quorle.2.log"), "a second viewer's lines\n");
    HeldLog first(dir.file("quorle.log"));
    HeldLog second(dir.file("quorle.2.log"));
    ASSERT_EQ(log_open(dir.file("quorle.log").c_str()), 1);
    log_write("third\n");
    log_close();
    EXPECT_EQ(read_file(dir.file("quorle.log")), "the first viewer's lines\n");
    EXPECT_EQ(read_file(dir.file("quorle.2.log")), "a second viewer's lines\n");
    EXPECT_EQ(read_file(dir.file("quorle.3.log")), "third\n");
}

TEST(LogLock, AFreeLogIsEmptiedAndTakenAgain) {
    TempDir dir;
    write_file(dir.file("quorle.log"), "an earlier run\n");
    ASSERT_EQ(log_open(dir.file("quorle.log").c_str()), 1);
    log_write("this run\n");
    // Opened again (a test, a second start in one process): the file is this process's.
    ASSERT_EQ(log_open(dir.file("quorle.log").c_str()), 1);
    log_write("again\n");
    log_close();
    EXPECT_EQ(read_file(dir.file("quorle.log")), "again\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("quorle.2.log")));
}

TEST(LogLock, ALinkAtTheNameMeansNoLog) {
    TempDir dir, outside;
    write_file(outside.file("victim.txt"), "the reader's file\n");
    std::filesystem::create_symlink(outside.file("victim.txt"), dir.file("quorle.log"));
    std::filesystem::create_symlink(outside.file("new.txt"), dir.file("dangling.log"));
    EXPECT_EQ(log_open(dir.file("quorle.log").c_str()), 0);
    log_write("skipped\n");
    EXPECT_EQ(log_open(dir.file("dangling.log").c_str()), 0);
    log_write("skipped\n");
    log_close();
    EXPECT_EQ(read_file(outside.file("victim.txt")), "the reader's file\n");
    EXPECT_FALSE(std::filesystem::exists(outside.file("new.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("quorle.2.log")));
}

}  // namespace
