// A magazine folder or an unpacked download may hold symbolic links named like the
// files the viewer writes (quorle.log, history.log, the names of their temporary
// files, Articles or a file in it, the settings file, a script's shot). An ordinary
// run never writes through them: the file they point to is untouched, a name the
// viewer writes is refused with a message on standard error (and in the log where
// there is one), and the run ends normally.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_magazine.h"

namespace {

namespace fs = std::filesystem;

const char* const VICTIM_BYTES = "a file of the reader's, outside\n";
const char* const LINK_SAYS = "it is a symbolic link, which is never written through";

struct Case {
    const char* what;
    const char* link;      // planted in the working folder
    const char* target;    // in the outside folder: "victim.txt" exists, "folder" is a folder, others are missing
    const char* says;      // on standard error ("" when nothing is to be said)
    const char* logged;    // in quorle.log ("" when nothing is to be logged)
    const char* written;   // a file of the working folder the run still writes ("" for none)
};

// Settings of a run that also saves them: sound that cannot start is switched off
// and the settings written at once.
const std::vector<std::pair<std::string, std::string>> SETTINGS = {
    {"panel", "0"}, {"format", "1"}, {"music", "2"},  {"mode", "0"},  {"cursor", "0"},
    {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "1"}};

class PlantedLink : public ::testing::TestWithParam<Case> {};

TEST_P(PlantedLink, IsNeverWrittenThrough) {
    const Case& c = GetParam();
    TempDir dir, outside;
    ArchiveFiles files = test_magazine_files();
    files.push_back({"index.pml", "<TITLE NAME=Index>Words to export."});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_file(dir.file("history.log"), "earlier.pml\r\n");
    write_file(dir.file("script.txt"), "wait 2\nkey F2\nwait 2\nshot shot.bmp\n");
    fs::create_directories(dir.file("Articles"));
    fs::create_directories(outside.file("folder"));
    // The settings file a link points to must still be readable settings.
    bool settings_link = std::string(c.link) == "registry.reg";
    write_registry(settings_link ? outside.file("victim.txt") : dir.file("registry.reg"), SETTINGS);
    if (!settings_link) write_file(outside.file("victim.txt"), VICTIM_BYTES);
    fs::remove(dir.file(c.link));
    fs::create_symlink(outside.file(c.target), dir.file(c.link));
    std::string victim = read_file(outside.file("victim.txt"));
    std::string before = listing(outside.path);

    std::string out;
    int status = run_program(dir.path, {QUORLE_BIN, "--script", "script.txt"}, &out,
                             {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                              "SDL_AUDIODRIVER=no-such-driver"});

    EXPECT_EQ(status, 1) << c.what << "\n" << out;
    EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
    EXPECT_EQ(read_file(outside.file("victim.txt")), victim) << c.what;
    EXPECT_EQ(listing(outside.path), before) << c.what;
    EXPECT_TRUE(is_link(dir.file(c.link))) << c.what;
    if (c.says[0]) {
        EXPECT_NE(out.find(c.says), std::string::npos) << c.what << "\n" << out;
    }
    if (c.logged[0]) {
        std::string log = read_file(dir.file("quorle.log"));
        EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
    }
    if (c.written[0]) {
        EXPECT_NE(read_file(dir.file(c.written)), "") << c.what;
    }
    for (const auto& entry : fs::recursive_directory_iterator(dir.path)) {
        if (entry.path() == dir.file(c.link)) continue;
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << c.what << ": left " << entry.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedLink,
    ::testing::Values(
        Case{"the log", "quorle.log", "victim.txt", "not writing the log 'quorle.log': it is a symbolic link", "",
             "history.log"},
        Case{"the log, a link to nothing", "quorle.log", "new.txt", "not writing the log 'quorle.log'", "",
             "history.log"},
        Case{"history", "history.log", "victim.txt", "cannot write history.log: it is a symbolic link",
             "cannot write history.log: it is a symbolic link", "Articles/index.txt"},
        Case{"history's old temporary name", "history.log.tmp", "victim.txt", "", "", "history.log"},
        Case{"history's old temporary name, a link to nothing", "history.log.tmp", "new.txt", "", "", "history.log"},
        Case{"history's lock", "history.log.lock", "victim.txt",
             "cannot write history.log: its lock file 'history.log.lock' cannot be opened: it is a symbolic link",
             "its lock file 'history.log.lock' cannot be opened", "Articles/index.txt"},
        Case{"an export", "Articles/index.txt", "victim.txt", "export: cannot create 'index.txt': it is a symbolic link",
             "export: cannot create 'index.txt': it is a symbolic link", "history.log"},
        Case{"an export's old temporary name", "Articles/index.txt.part", "victim.txt", "", "", "Articles/index.txt"},
        Case{"the export folder", "Articles", "folder", "export: cannot use the folder 'Articles': it is a symbolic link",
             "export: cannot use the folder 'Articles'", "history.log"},
        Case{"the settings file", "registry.reg", "victim.txt",
             "is a symbolic link, which is never written through; settings will not be kept",
             "is a symbolic link, which is never written through; settings will not be kept", "history.log"},
        Case{"a shot", "shot.bmp", "victim.txt", "cannot write the screenshot 'shot.bmp': it is a symbolic link",
             "cannot write the screenshot 'shot.bmp': it is a symbolic link", "history.log"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        std::string name;
        for (const char* p = info.param.what; *p; p++) name += std::isalnum((unsigned char)*p) ? *p : '_';
        return name;
    });

}  // namespace
