// Scripted runs of the real viewer with sound: the skin's start music, a module link
// followed with the keyboard, a device that cannot be opened, a setting without a rate.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/fixtures.h"
#include "support/test_magazine.h"
#include "support/tiny_modules.h"
#include "support/tiny_xm.h"

namespace {

// The same stamp pattern as the other music tests, kept in this file's own namespace.
const char* const STAMP = R"(\[\d\d:\d\d:\d\d\] )";

// The test magazine with "song.xm" as start music and music button 1, and an index
// whose only link names a module the library refuses.
ArchiveFiles magazine_with_music() {
    ArchiveFiles files = test_magazine_files();
    for (auto& [name, bytes] : files) {
        // Only panel.sdl gets the start music and the music button. Every other file of the test
        // magazine is copied as it is.
        if (name == "panel.sdl") bytes += "<STARTMUSIC FILE=song.xm>\n<BUTTON FILE=none NAME=music01 MUSIC=song.xm>\n";
    }
    files.push_back({"song.xm", tiny_xm()});
    files.push_back({"broken.xm", "Extended Module: and nothing else"});
    files.push_back({"index.pml", "<TITLE NAME=Index>Songs: <LINK NAME=broken.xm DESC=\"no song\">broken</LINK> end\n"});
    return files;
}

// One scripted run: the music setting and SDL audio driver go in; a pattern for the log and the
// registry's final music value are checked afterwards.
struct RunCase {
    const char* what;
    int music;
    const char* driver;
    const char* log_pattern;   // searched in quorle.log
    const char* stored_music;  // the registry's value after the run
};

class MusicRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(MusicRun, EndsNormallyWithTheExpectedLog) {
    const RunCase& c = GetParam();
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_music()));
    write_registry(dir.file("registry.reg"),
                   {{"panel", "0"}, {"format", "1"}, {"music", std::to_string(c.music)}, {"mode", "0"},
                    {"cursor", "0"}, {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "0"},
                    {"bta", "1"}, {"btc", "2"}, {"btb", "0"}});
    // The script waits, presses Return to follow the index's only link (broken.xm), and waits
    // again.
    write_file(dir.file("script.txt"), "wait 3\nkey Return\nwait 3\n");
    std::string out;
    int status = run_program(dir.path, {QUORLE_BIN, "--script", "script.txt"}, &out,
                             {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                              std::string("SDL_AUDIODRIVER=") + c.driver});
    // Every scripted run in this file expects exit status 1.
    EXPECT_EQ(status, 1) << c.what << "\n" << out;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_TRUE(std::regex_search(log, std::regex(c.log_pattern))) << c.what << "\n" << log;
    EXPECT_NE(read_file(dir.file("registry.reg")).find(std::string("\"music\"=\"") + c.stored_music + "\""),
              std::string::npos)
        << c.what;
    // The shutdown line shows that the viewer got to its normal end after whatever happened to
    // sound.
    EXPECT_NE(log.find("] shutting down directdraw\n"), std::string::npos) << c.what;
}

// These strings are defined before the instantiation below, so within this file they are built
// before their c_str pointers are taken.
const std::string START = std::string(STAMP) + "initializing BASS sound system ";
const std::string PLAYING = START + "at 22050Hz\n(.*\n)*" + STAMP + "cant't play module 'broken\\.xm'\n";
const std::string NO_DEVICE = START + "error!\n";
// The line without a rate is followed at once by the refusal of the start music, song.xm, and
// later by the refusal of the link's broken.xm.
const std::string NO_RATE = START + STAMP + "cant't play module 'song\\.xm'\n(.*\n)*" + STAMP +
                            "cant't play module 'broken\\.xm'\n";
// The negative lookahead lets no line contain "BASS" or "cant't play". The ^ and $ anchors make
// regex_search check every line.
const std::string SILENT = std::string("^((?!BASS|cant't play)[^\n]*\n)*$");

INSTANTIATE_TEST_SUITE_P(
    Settings, MusicRun,
    ::testing::Values(RunCase{"sound at 22050 Hz", 2, "dummy", PLAYING.c_str(), "2"},
                      RunCase{"no audio device", 2, "no-such-driver", NO_DEVICE.c_str(), "0"},
                      RunCase{"a setting without a rate", 7, "dummy", NO_RATE.c_str(), "7"},
                      RunCase{"silence", 0, "dummy", SILENT.c_str(), "0"}));

// The start music's log line says that it plays.
TEST(MusicRunLog, StartMusicIsLoggedAsPlaying) {
    // Setting 3 means 44100 Hz. With no key pressed, only the start music can produce the "playing
    // module" line.
    TempDir dir;
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), magazine_with_music()));
    write_registry(dir.file("registry.reg"),
                   {{"panel", "0"}, {"format", "1"}, {"music", "3"}, {"mode", "0"}, {"cursor", "0"},
                    {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "0"}});
    write_file(dir.file("script.txt"), "wait 5\n");
    EXPECT_EQ(run_program(dir.path, {QUORLE_BIN, "--script", "script.txt"}, nullptr,
                          {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                           "SDL_AUDIODRIVER=dummy"}),
              1);
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find("initializing BASS sound system at 44100Hz\n"), std::string::npos) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex(std::string(STAMP) + "playing module 'song\\.xm'\n"))) << log;
    EXPECT_EQ(log.find("cant't"), std::string::npos) << log;
}

struct NamedModule {
    const char* name;
    std::string bytes;
};

// gtest prints only the name of a parameter, not the module's bytes.
void PrintTo(const NamedModule& m, std::ostream* out) { *out << m.name; }

class ModuleByName : public ::testing::TestWithParam<NamedModule> {};

// A link to a module named by its format's ending plays it (Return follows the only
// link of the contents), and the log says so.
TEST_P(ModuleByName, PlaysAndIsLogged) {
    const NamedModule& m = GetParam();
    TempDir dir;
    ArchiveFiles files = test_magazine_files();
    files.push_back({m.name, m.bytes});
    // The index's only link names the module, so Return in the script follows it.
    files.push_back({"index.pml", std::string("<TITLE NAME=Index>Song: <LINK NAME=") + m.name + ">play</LINK> end\n"});
    ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
    write_registry(dir.file("registry.reg"),
                   {{"panel", "0"}, {"format", "1"}, {"music", "2"}, {"mode", "0"}, {"cursor", "0"},
                    {"sleep", "2000"}, {"pagefx", "0"}, {"covers", "0"}, {"history", "0"}});
    write_file(dir.file("script.txt"), "wait 3\nkey Return\nwait 3\n");
    std::string out;
    EXPECT_EQ(run_program(dir.path, {QUORLE_BIN, "--script", "script.txt"}, &out,
                          {"QUORLE_REGISTRY=" + dir.file("registry.reg"), "SDL_VIDEODRIVER=offscreen",
                           "SDL_AUDIODRIVER=dummy"}),
              1)
        << out;
    std::string log = read_file(dir.file("quorle.log"));
    EXPECT_NE(log.find(std::string("] playing module '") + m.name + "'\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("cant't"), std::string::npos) << log;
}

INSTANTIATE_TEST_SUITE_P(Formats, ModuleByName,
                         ::testing::Values(NamedModule{"song.mod", tiny_mod()}, NamedModule{"SONG.S3M", tiny_s3m()},
                                           NamedModule{"song.it", tiny_it()}, NamedModule{"song.mptm", tiny_it()},
                                           NamedModule{"song.xm", tiny_xm()}),
                         [](const ::testing::TestParamInfo<NamedModule>& info) {
                             // Each instance is named after the text following the first dot (mod,
                             // S3M, it, mptm, xm). These names must be unique within the suite.
                             std::string name = info.param.name;
                             return name.substr(name.find('.') + 1);
                         });

}  // namespace
