// The reader's files when the disk misbehaves: history.log, the settings file and an
// earlier export, each in a read-only folder, replaced by a folder, and on a full
// disk. The run goes on to its normal end and says what it could not write; nothing
// that was there before is lost or cut.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/child_run.h"
#include "support/test_magazine.h"

namespace {

namespace fs = std::filesystem;

enum Fault { READ_ONLY_FOLDER, REPLACED_BY_FOLDER, DISK_FULL };
enum Target { HISTORY, SETTINGS, EXPORT, ALL };

const char* const EARLIER_HISTORY = "earlier.pml\r\n";
const char* const EARLIER_EXPORT = "an earlier export\n";

struct Case {
    const char* what;
    Fault fault;
    Target target;
    const char* says;  // on standard error
};

// The folder that holds the target's file.
std::string folder_of(const TempDir& dir, Target target) {
    if (target == SETTINGS) return dir.file("config");
    if (target == EXPORT) return dir.file("Articles");
    return dir.path;
}

std::string file_of(const TempDir& dir, Target target) {
    if (target == SETTINGS) return dir.file("config/registry.reg");
    if (target == EXPORT) return dir.file("Articles/index.txt");
    return dir.file("history.log");
}

// Runs as a user the folder permissions apply to (root passes over them).
void become_ordinary_user() {
    if (geteuid() != 0) return;
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(121);
}

// Every file write of the child fails at its first byte, as on a full disk.
void fill_the_disk() {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = {0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
}

class DiskFault : public ::testing::TestWithParam<Case> {};

TEST_P(DiskFault, EarlierFilesSurviveAndTheRunEndsNormally) {
    const Case& c = GetParam();
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE NAME=Index>Words to export."});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    // Sound that cannot start makes start-up correct and save the settings.
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"panel", "0"}, {"format", "1"}, {"music", "2"}, {"mode", "0"}, {"cursor", "0"},
        {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "1"}};
    write_registry(dir.file("config/registry.reg"), settings);
    write_file(dir.file("history.log"), EARLIER_HISTORY);
    write_file(dir.file("Articles/index.txt"), EARLIER_EXPORT);
    write_file(dir.file("script.txt"), "wait 2\nkey F2\nwait 2\n");
    const std::string registry_before = read_file(dir.file("config/registry.reg"));

    Target targets[] = {HISTORY, SETTINGS, EXPORT};
    for (Target t : targets) {
        if (c.fault == REPLACED_BY_FOLDER && (c.target == t || c.target == ALL)) {
            fs::remove(file_of(dir, t));
            fs::create_directories(file_of(dir, t));
        }
    }
    // The folders open to the ordinary user; the target's folder read-only for it.
    for (const char* folder : {"", "config", "Articles"}) fs::permissions(dir.file(folder), fs::perms(0777));
    for (const auto& entry : fs::recursive_directory_iterator(dir.path)) fs::permissions(entry.path(), fs::perms(0777));
    if (c.fault == READ_ONLY_FOLDER) fs::permissions(folder_of(dir, c.target), fs::perms(0555));

    Fault fault = c.fault;
    ChildRun run = run_viewer_child(dir.path, {"quorle", "--script", "script.txt"},
                                    {"QUORLE_REGISTRY=" + dir.file("config/registry.reg"),
                                     "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=no-such-driver"},
                                    [fault] {
                                        become_ordinary_user();
                                        if (fault == DISK_FULL) fill_the_disk();
                                    });
    fs::permissions(folder_of(dir, c.target), fs::perms(0777));

    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find("Sanitizer"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    for (Target t : targets) {
        if (!(c.target == t || c.target == ALL)) continue;
        if (c.fault == REPLACED_BY_FOLDER) {
            EXPECT_TRUE(fs::is_directory(file_of(dir, t))) << file_of(dir, t);
            continue;
        }
        std::string earlier = t == HISTORY ? EARLIER_HISTORY : t == EXPORT ? EARLIER_EXPORT : registry_before;
        EXPECT_EQ(read_file(file_of(dir, t)), earlier) << file_of(dir, t);
    }
    // No temporary file is left behind.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path)) {
        std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find(".tmp") == std::string::npos && name.find(".part") == std::string::npos &&
                    name.find("registry.reg.") == std::string::npos)
            << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DiskFault,
    ::testing::Values(
        Case{"history in a read-only folder", READ_ONLY_FOLDER, HISTORY, "cannot write history.log"},
        Case{"settings in a read-only folder", READ_ONLY_FOLDER, SETTINGS, "cannot be written; settings will not be kept"},
        Case{"export into a read-only folder", READ_ONLY_FOLDER, EXPORT, "export: cannot create 'index.txt': Permission denied"},
        Case{"history replaced by a folder", REPLACED_BY_FOLDER, HISTORY, "cannot write history.log"},
        Case{"settings replaced by a folder", REPLACED_BY_FOLDER, SETTINGS, "cannot be read; using the built-in settings"},
        Case{"export replaced by a folder", REPLACED_BY_FOLDER, EXPORT, "export: cannot replace 'index.txt'"},
        Case{"a full disk", DISK_FULL, ALL, "cannot write history.log"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; p++) name += std::isalnum((unsigned char)*p) ? *p : '_';
        return name;
    });

}  // namespace
