// The watched magazine (--watch): an author saves a file of the folder (or packs the
// archive anew) and the viewer shows the article as it is now, as F5 would; a save
// that breaks the article keeps the one shown and says why; a burst of saves reloads
// once. The script holds at "await stepN" after each shot; a thread of the test makes
// the change, waits for the viewer's log line of that reload and then makes the
// marker, so every change lands at a known step and every shot follows its reload.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/bmp_file.h"
#include "support/test_magazine.h"
#include "support/watched_run.h"

namespace {

using namespace test_skin;

constexpr uint32_t GREEN = 0x00FF00, RED = 0xFF0000, BLUE = 0x0000FF;

ArchiveFiles magazine(const std::string& index) {
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", index});
    files.push_back({"error.pml", "<COLOR TEXT=#FF0000>error page"});
    return files;
}

void write_folder(const std::string& folder, const ArchiveFiles& files) {
    for (const auto& [name, bytes] : files) write_file(folder + "/" + name, bytes);
}

// Saves as many editors do: the new text under a hidden name beside the file (which
// the watch leaves out, so the rename alone is the save, however slow the machine),
// renamed over the old one.
void save_by_rename(const std::string& path, const std::string& bytes) {
    size_t slash = path.rfind('/');
    std::string temp = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".new";
    write_file(temp, bytes);
    ASSERT_EQ(std::rename(temp.c_str(), path.c_str()), 0) << path;
}

// How many reloads the watch has logged so far (each reload, taken or not, ends with
// one such line, and the log is flushed after it).
int reloads_logged(const TempDir& dir) {
    std::string log = read_file(dir.file("quorle.log"));
    int count = 0;
    for (size_t at = log.find("' saved: '"); at != std::string::npos; at = log.find("' saved: '", at + 1)) count++;
    return count;
}

// One change of the magazine while the viewer runs.
using Change = std::function<void(pid_t viewer)>;

// Runs the viewer with --watch on `magazine_path`. After the shot s0.bmp, and after
// each later shot sN.bmp, the next change is made; once its reload is logged the
// marker "stepN+1" lets the script go on to shot sN+1.bmp. Returns the exit status.
int run_watched(const TempDir& dir, const std::string& magazine_path, const std::vector<Change>& changes,
                std::string* out) {
    std::string script = "wait 2\nshot s0.bmp\n";
    for (size_t i = 1; i <= changes.size(); i++)
        script += "await step" + std::to_string(i) + "\nwait 2\nshot s" + std::to_string(i) + ".bmp\n";
    write_file(dir.file("script.txt"), script);
    write_test_registry(dir.file("registry.reg"));
    WatchedRun run;
    run.args = {QUORLE_BIN, "--script", "script.txt", "--quiet", "--watch", magazine_path};
    run.env = {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    run.stdout_path = dir.file("out.txt");
    pid_t pid = watched_start(dir.path, run);
    if (pid < 0) return -1;
    std::atomic<bool> ended{false};
    std::thread author([&] {
        for (size_t i = 0; i < changes.size(); i++) {
            std::string shot = dir.file("s" + std::to_string(i) + ".bmp");
            while (!ended && read_file(shot).size() < 640 * 480 * 3) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (ended) return;
            changes[i](pid);
            while (!ended && reloads_logged(dir) < (int)i + 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (ended) return;
            write_file(dir.file("step" + std::to_string(i + 1)), "");
        }
    });
    int status = watched_wait(pid, 120);
    ended = true;
    author.join();
    *out = read_file(dir.file("out.txt"));
    if (status < 0) *out += "\nthe viewer did not end; its log:\n" + read_file(dir.file("quorle.log"));
    return status;
}

// Pixels of the view within two steps of `colour` in each component.
int in_view(const TempDir& dir, const std::string& shot, uint32_t colour) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = read_bmp(read_file(dir.file(shot)), &width, &height);
    int found = 0;
    for (int y = VIEW_Y; y < VIEW_Y + VIEW_H && y < height; y++) {
        for (int x = VIEW_X; x < VIEW_X + VIEW_W && x < width; x++) {
            uint32_t p = pixels[(size_t)y * width + x];
            int near = 1;
            for (int shift : {0, 8, 16}) {
                int a = (int)(p >> shift & 0xFF), e = (int)(colour >> shift & 0xFF);
                near &= a - e <= 2 && e - a <= 2;
            }
            found += near;
        }
    }
    return found;
}

TEST(Watch, ASavedArticleIsShownAfterTheSave) {
    // The folder itself, and an archive packed anew and renamed into place.
    for (int packed : {0, 1}) {
        SCOPED_TRACE(packed ? "archive file" : "folder");
        TempDir dir;
        std::string path = packed ? "quorle.res" : "mag";
        if (packed) ASSERT_TRUE(make_archive(dir.file(path), magazine("<COLOR TEXT=#00FF00>green words")));
        else write_folder(dir.file(path), magazine("<COLOR TEXT=#00FF00>green words"));
        Change save = [&](pid_t) {
            if (!packed) return save_by_rename(dir.file("mag/index.pml"), "<COLOR TEXT=#FF0000>red words now");
            ASSERT_TRUE(make_archive(dir.file("quorle.res.new"), magazine("<COLOR TEXT=#FF0000>red words now")));
            ASSERT_EQ(std::rename(dir.file("quorle.res.new").c_str(), dir.file("quorle.res").c_str()), 0);
        };
        std::string out;
        ASSERT_EQ(run_watched(dir, path, {save}, &out), 1) << out;
        EXPECT_FALSE(sanitizer_reported(out)) << out;
        EXPECT_GT(in_view(dir, "s0.bmp", GREEN), 0);
        EXPECT_EQ(in_view(dir, "s0.bmp", RED), 0);
        EXPECT_GT(in_view(dir, "s1.bmp", RED), 0) << "the saved text";
        EXPECT_EQ(in_view(dir, "s1.bmp", GREEN), 0);
        std::string log = read_file(dir.file("quorle.log"));
        EXPECT_NE(log.find("watch: watching '" + path + "'"), std::string::npos) << log;
        EXPECT_NE(log.find(packed ? "watch: 'quorle.res' saved: 'index.pml' read again"
                                  : "watch: 'index.pml' saved: 'index.pml' read again"),
                  std::string::npos)
            << log;
    }
}

// A save that leaves the article unusable keeps the one shown, with the reason in the
// log and on standard error; the next good save is shown, so the reader's place in
// the magazine survived the failure.
TEST(Watch, ABrokenSaveKeepsTheArticleAndSaysWhy) {
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> breaks;
        const char* reason;
    };
    const Case cases[] = {
        {"a picture that is not there",
         [](const TempDir& dir) { save_by_rename(dir.file("mag/index.pml"), "<COLOR TEXT=#FF0000>red <IMG NAME=gone.jpg>"); },
         "reload: 'index.pml' cannot be shown: 'gone.jpg': no such file in the archive or the working directory; "
         "the article shown stays"},
        {"the article removed (an editor part-way through its save)",
         [](const TempDir& dir) { ASSERT_EQ(std::remove(dir.file("mag/index.pml").c_str()), 0); },
         "reload: 'index.pml' cannot be shown: it is not in the magazine any more; the article shown stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        write_folder(dir.file("mag"), magazine("<COLOR TEXT=#00FF00>green words"));
        Change breaks = [&](pid_t) { c.breaks(dir); };
        Change mends = [&](pid_t) { save_by_rename(dir.file("mag/index.pml"), "<COLOR TEXT=#0000FF>blue words"); };
        std::string out;
        ASSERT_EQ(run_watched(dir, "mag", {breaks, mends}, &out), 1) << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << out;
        std::string log = read_file(dir.file("quorle.log"));
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
        EXPECT_NE(log.find("saved: 'index.pml' stays as it was"), std::string::npos) << log;
        EXPECT_GT(in_view(dir, "s1.bmp", GREEN), 0) << "the article shown stays";
        EXPECT_EQ(in_view(dir, "s1.bmp", RED), 0) << "neither the broken article nor error.pml";
        EXPECT_GT(in_view(dir, "s2.bmp", BLUE), 0) << "the mended article";
    }
}

// Saves that come while the viewer cannot look (it is stopped meanwhile, so they
// all wait together however slow the machine) are one burst: one reload.
TEST(Watch, ABurstOfSavesReloadsOnce) {
    TempDir dir;
    write_folder(dir.file("mag"), magazine("<COLOR TEXT=#00FF00>green words"));
    Change burst = [&](pid_t viewer) {
        ASSERT_EQ(kill(viewer, SIGSTOP), 0);
        for (int i = 0; i < 4; i++) save_by_rename(dir.file("mag/index.pml"), "<COLOR TEXT=#FF0000>red " + std::to_string(i));
        write_file(dir.file("mag/more.pml"), "another article");
        save_by_rename(dir.file("mag/index.pml"), "<COLOR TEXT=#0000FF>blue at last");
        ASSERT_EQ(kill(viewer, SIGCONT), 0);
    };
    std::string out;
    ASSERT_EQ(run_watched(dir, "mag", {burst}, &out), 1) << out;
    EXPECT_EQ(reloads_logged(dir), 1) << read_file(dir.file("quorle.log"));
    EXPECT_GT(in_view(dir, "s1.bmp", BLUE), 0) << "the last save";
}

TEST(Watch, HelpListsTheOption) {
    TempDir dir;
    std::string out;
    ASSERT_EQ(run_program(dir.path, {QUORLE_BIN, "--help"}, &out), 0);
    EXPECT_NE(out.find("--watch"), std::string::npos) << out;
}

}  // namespace
