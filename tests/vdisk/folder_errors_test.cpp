// What opening a magazine says when it cannot: the file at fault and the reason for
// a folder (a loop of folder links, a name too long), "not a regular file" for a
// pipe or a device, never a wait; and a loose file of a folder too large to be an
// entry refused by its size before anything is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "support/fixtures.h"
#include "vdisk/vdisk.h"
#include "vdisk/vdisk_folder.h"

namespace {

namespace fs = std::filesystem;

// Opens the write end of a named pipe after `seconds` unless it is gone first: an
// open that waits for a writer then returns, and a regression fails the test instead
// of hanging it.
class PipeRelease {
public:
    PipeRelease(const std::string& path, int seconds)
        : waiter_([this, path, seconds] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (gone_.wait_for(lock, std::chrono::seconds(seconds), [this] { return done_; })) return;
              int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) close(fd);
          }) {}
    ~PipeRelease() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        gone_.notify_all();
        waiter_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable gone_;
    bool done_ = false;
    std::thread waiter_;
};

std::string reason_of(const VDiskCheck& check) {
    char reason[VDISK_REASON_SIZE];
    vdisk_check_text(&check, reason, sizeof reason);
    return reason;
}

class FolderErrors : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        dir.cd();
        write_file(dir.file("mag/index.pml"), "index");
        write_file(dir.file("mag/pics/p.bmp"), "picture");
    }
    void TearDown() override { vdisk_close(); }
};

TEST_F(FolderErrors, EachRefusalNamesTheFileAndWhy) {
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* path;
        VDiskStatus status;
        std::string says;
    } cases[] = {
        {"a folder linking back to its parent", [] { fs::create_symlink("..", "mag/pics/up"); }, "mag",
         VDISK_FOLDER_UNREADABLE, "'mag/pics/up' links back into a folder being read"},
        {"a folder linking to itself", [] { fs::create_symlink(".", "mag/pics/here"); }, "mag",
         VDISK_FOLDER_UNREADABLE, "'mag/pics/here' links back into a folder being read"},
        {"a path over 255 bytes", [] { write_file("mag/pics/" + std::string(251, 'n'), "x"); }, "mag",
         VDISK_LONG_NAME, "a file name longer than 255 bytes: 'pics/" + std::string(251, 'n') + "' (256 bytes)"},
        {"a long name with a line end in it", [] { write_file("mag/pics/" + std::string(250, 'l') + "\n", "x"); },
         "mag", VDISK_LONG_NAME, "'pics/" + std::string(250, 'l') + "\\x0A' (256 bytes)"},
        {"a named pipe", [] { mkfifo("pipe.res", 0600); }, "pipe.res", VDISK_NOT_REGULAR, "not a regular file"},
        {"a device", [] {}, "/dev/null", VDISK_NOT_REGULAR, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir fresh;
        fresh.cd();
        write_file(fresh.file("mag/index.pml"), "index");
        write_file(fresh.file("mag/pics/p.bmp"), "picture");
        c.make();
        PipeRelease release("pipe.res", 30);
        VDiskCheck check;
        EXPECT_EQ(vdisk_open(c.path, &check), 0);
        EXPECT_EQ(check.status, c.status);
        EXPECT_NE(reason_of(check).find(c.says), std::string::npos) << reason_of(check);
        EXPECT_EQ(vdisk_entry_count(), 0);
    }
    // Untouched, the folder opens.
    VDiskCheck check;
    EXPECT_EQ(vdisk_open("mag", &check), 1) << reason_of(check);
}

// The names left out of a folder say why each is: a loop of links is not "nothing".
TEST_F(FolderErrors, SkippedNamesSayWhy) {
    fs::create_symlink("nowhere.bmp", "mag/broken.bmp");
    fs::create_symlink("round.bmp", "mag/round.bmp");
    fs::create_symlink("b.bmp", "mag/a.bmp");
    fs::create_symlink("a.bmp", "mag/b.bmp");
    ASSERT_EQ(mkfifo("mag/pipe.pml", 0600), 0);
    std::vector<std::string> names, skipped;
    std::string error;
    ASSERT_EQ(vdisk_list_folder("mag", &names, &skipped, &error), 1) << error;
    std::sort(skipped.begin(), skipped.end());
    EXPECT_EQ(skipped, (std::vector<std::string>{"a.bmp: a loop of links", "b.bmp: a loop of links",
                                                 "broken.bmp: a link to nothing", "pipe.pml: not a regular file",
                                                 "round.bmp: a loop of links"}));
    EXPECT_EQ(names, (std::vector<std::string>{"index.pml", "pics/p.bmp"}));
}

// A sparse file one byte over what an entry can hold: refused by its size, at once,
// with its name and size, without reading (or holding) a byte of it.
TEST_F(FolderErrors, AFileLargerThanAnEntryIsRefusedByItsSize) {
    int fd = open("mag/big.pml", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t)VDISK_MAX_ENTRY_DATA + 1), 0);
    close(fd);
    ASSERT_EQ(vdisk_open("mag"), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vfile_open("big.pml"), nullptr);
    std::string said = testing::internal::GetCapturedStderr();
    std::string expected = "'big.pml' is " + std::to_string((uint64_t)VDISK_MAX_ENTRY_DATA + 1) +
                           " bytes, more than an archive entry can hold (" + std::to_string(VDISK_MAX_ENTRY_DATA) + ")";
    EXPECT_NE(std::string(vfile_failure()).find(expected), std::string::npos) << vfile_failure();
    EXPECT_NE(said.find(expected), std::string::npos) << said;
    // The other entries still open, and the note is cleared by the next open.
    VFile* index = vfile_open("index.pml");
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->size, 5u);
    EXPECT_STREQ(vfile_failure(), "");
    vfile_close(index);
}

}  // namespace
