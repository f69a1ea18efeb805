// The viewer's music: starting sound at the chosen rate and switching it off for
// good when it cannot start, playing modules named by links, replacing and stopping.
#include "music_fixture.h"

#include <regex>

#include "viewer/navigation.h"

// The log's stamp as a regular expression: a bracketed hh:mm:ss and a space. It is put before each
// expected line so that regex_match can cover the whole log text.
static const char* const STAMP = R"(\[\d\d:\d\d:\d\d\] )";

TEST_F(MusicTest, StartLogsTheRateOfTheSetting) {
    // Settings 1, 2 and 3 give 11025, 22050 and 44100 Hz. The registry keeps the "2" it already
    // held, because a start that succeeds saves nothing.
    struct Case {
        int music;
        const char* rest;
    } cases[] = {{1, "at 11025Hz\n"}, {2, "at 22050Hz\n"}, {3, "at 44100Hz\n"}};
    for (const Case& c : cases) {
        // Reopening the log leaves only this case's line in it, which regex_match needs.
        // music_stop at the end of the loop lets the next case start sound again.
        log_close();
        log_open("quorle.log");
        start(c.music);
        EXPECT_EQ(g_settings.music, c.music);
        EXPECT_EQ(stored_music(), "2") << "nothing is saved when sound starts";
        std::string text = log();
        EXPECT_TRUE(std::regex_match(text, std::regex(std::string(STAMP) + "initializing BASS sound system " + c.rest)))
            << text;
        music_stop();
    }
}

TEST_F(MusicTest, SilenceTouchesNoSoundCall) {
    // With music 0, following a module link returns 0 plays, makes no sound call and writes no log
    // line.
    long calls = sound_call_count();
    start(0);
    EXPECT_EQ(open_link("song.xm", 1), 0);
    EXPECT_EQ(sound_call_count(), calls);
    EXPECT_EQ(log(), "");
}

TEST_F(MusicTest, WrongLibraryVersionSwitchesSoundOffAndSavesIt) {
    // The faked version is refused before any initialisation. Music drops to 0 in memory and in
    // the registry, and exactly one sound call, the version query, is made. TearDown resets the
    // fake with 0.
    sound_fake_version(0x80000);
    long calls = sound_call_count();
    start(1);
    EXPECT_EQ(g_settings.music, 0);
    EXPECT_EQ(stored_music(), "0");
    EXPECT_EQ(log(), "") << "no initialisation is tried";
    EXPECT_EQ(sound_call_count(), calls + 1) << "only the version is asked";
}

TEST_F(MusicTest, TheLibrarysOwnVersionIsAccepted) {
    EXPECT_EQ(sound_get_version(), (uint32_t)SOUND_VERSION);
}

// A machine without a usable audio device runs silently, and later runs too.
TEST_F(MusicTest, FailedStartLogsErrorAndSavesSilence) {
    // An unknown SDL driver makes initialisation fail. The log line ends in "error!", music
    // becomes 0 and is saved, so later links play nothing. TearDown puts the dummy driver back.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    start(2);
    EXPECT_EQ(g_settings.music, 0);
    EXPECT_EQ(stored_music(), "0");
    std::string text = log();
    EXPECT_TRUE(std::regex_match(text, std::regex(std::string(STAMP) + "initializing BASS sound system error!\n")))
        << text;
    EXPECT_EQ(open_link("song.xm", 1), 0);
}

// A value of 1 or more outside 1 to 3 turns sound on without a device: the log line
// stays open and every module is refused.
TEST_F(MusicTest, SettingWithoutRateLeavesTheLineOpenAndPlaysNothing) {
    // 7 stays in memory but is not saved, so the registry keeps "2". The log line gets no rate and
    // no newline, so the refusal's stamped line follows on the same line.
    start(7);
    EXPECT_EQ(g_settings.music, 7);
    EXPECT_EQ(stored_music(), "2");
    EXPECT_EQ(open_link("song.xm", 1), 0);
    std::string text = log();
    EXPECT_TRUE(std::regex_match(text, std::regex(std::string(STAMP) + "initializing BASS sound system " + STAMP +
                                                  "cant't play module 'song.xm'\n")))
        << text;
}

TEST_F(MusicTest, ModuleLinkPlaysAndAdvancesWhenDecoded) {
    start(2);
    ASSERT_EQ(open_link("song.xm", 1), 1);
    uint32_t song = music_current();
    ASSERT_NE(song, 0u);
    EXPECT_TRUE(sound_channel_is_active(song));
    // Half a second of mixing must decode frames and move the channel's position past where it
    // stood before the pull.
    double before = sound_channel_position(song);
    EXPECT_GT(pull(0.5), 0);
    EXPECT_GT(sound_channel_position(song), before);
    EXPECT_NE(log().find("at 22050Hz\n"), std::string::npos);
    EXPECT_EQ(log().find("cant't"), std::string::npos);
}

// The magazine's modules loop for as long as one reads.
TEST_F(MusicTest, ModulesLoop) {
    start(1);
    ASSERT_EQ(music_play("song.xm"), 1);
    // 5 s at 11025 Hz is 55125 frames, asked for 1024 at a time. Every frame must come back
    // decoded, so the module has to loop rather than end.
    EXPECT_EQ(pull(5.0, 11025), (int)(5.0 * 11025)) << "the two-second module ended";
    EXPECT_TRUE(sound_channel_is_active(music_current()));
}

TEST_F(MusicTest, NewModuleReplacesTheOldOne) {
    start(2);
    ASSERT_EQ(music_play("song.xm"), 1);
    uint32_t first = music_current();
    pull(0.5);
    ASSERT_EQ(music_play("other.xm"), 1);
    uint32_t second = music_current();
    EXPECT_NE(second, first);
    EXPECT_FALSE(sound_channel_is_active(first));
    // A position of -1.0 marks a handle that has been freed, not merely stopped.
    EXPECT_EQ(sound_channel_position(first), -1.0) << "the stopped module is released";
    EXPECT_TRUE(sound_channel_is_active(second));
    // The audio device's own thread may already have pulled a buffer or two: the new
    // module stands near its beginning, not where the old one had got to.
    EXPECT_LT(sound_channel_position(second), 0.25) << "a module starts from its beginning";
}

TEST_F(MusicTest, SameModuleAgainStartsFromItsBeginning) {
    start(2);
    ASSERT_EQ(music_play("song.xm"), 1);
    pull(1.0);
    ASSERT_EQ(music_play("song.xm"), 1);
    EXPECT_LT(sound_channel_position(music_current()), 0.25);  // the device may have pulled a buffer
}

TEST_F(MusicTest, RefusedModuleLogsAndLeavesSilence) {
    start(2);
    ASSERT_EQ(music_play("song.xm"), 1);
    uint32_t song = music_current();
    // A refused module also stops the current one: the current handle becomes 0 and mixing yields
    // nothing until a good module is played.
    EXPECT_EQ(open_link("broken.xm", 1), 0);
    EXPECT_EQ(music_current(), 0u);
    EXPECT_FALSE(sound_channel_is_active(song));
    EXPECT_EQ(pull(0.2), 0) << "silence until another module starts";
    EXPECT_TRUE(std::regex_search(log(), std::regex(std::string(STAMP) + "cant't play module 'broken.xm'\n")));
    EXPECT_EQ(music_play("other.xm"), 1);
    EXPECT_GT(pull(0.2), 0);
}

TEST_F(MusicTest, MissingModuleChangesNothing) {
    start(2);
    ASSERT_EQ(music_play("song.xm"), 1);
    uint32_t song = music_current();
    std::string before = log();
    // A name found neither in the archive nor on disk still makes open_link return 1, yet the
    // current module, its channel and the log stay as they were.
    EXPECT_EQ(open_link("nowhere.xm", 1), 1);
    EXPECT_EQ(music_current(), song);
    EXPECT_TRUE(sound_channel_is_active(song)) << "the module keeps playing";
    EXPECT_EQ(log(), before) << "nothing is logged";
}

TEST_F(MusicTest, LooseFilesPlayAndBrokenOnesAreRefused) {
    write_file(dir.file("loose.xm"), tiny_xm());
    write_file(dir.file("empty.mo3"), "");
    // Only the first 40 bytes of the module are kept. Files outside the archive load from the
    // working directory, and the empty and cut files are each refused with a log line naming them.
    write_file(dir.file("short.xm"), tiny_xm().substr(0, 40));
    start(2);
    EXPECT_EQ(music_play("loose.xm"), 1);
    EXPECT_TRUE(sound_channel_is_active(music_current()));
    for (const char* name : {"empty.mo3", "short.xm"}) {
        EXPECT_EQ(music_play(name), 0) << name;
        EXPECT_NE(log().find(std::string("cant't play module '") + name + "'"), std::string::npos) << name;
    }
}

// Names of modules are found anywhere in a link's target, ".xml" included.
TEST_F(MusicTest, NavigationCountsModuleNames) {
    start(2);
    struct Case {
        const char* target;
        int plays;
    } cases[] = {{"song.xm", 1}, {"other.xml", 1}, {"x.mo3.pml", 0}};
    write_file(dir.file("other.xml"), tiny_xm());
    write_file(dir.file("x.mo3.pml"), "not a module");
    for (const Case& c : cases) {
        EXPECT_EQ(open_link(c.target, 1), c.plays) << c.target;
        EXPECT_EQ(music_current() != 0, c.plays == 1) << c.target;
    }
    EXPECT_NE(log().find("cant't play module 'x.mo3.pml'"), std::string::npos);
}

TEST_F(MusicTest, StopEndsTheOutput) {
    start(2);
    ASSERT_EQ(music_play("song.xm"), 1);
    uint32_t song = music_current();
    music_stop();
    EXPECT_EQ(music_current(), 0u);
    EXPECT_FALSE(sound_channel_is_active(song));
    EXPECT_EQ(pull(0.2), 0);
    // Once music_stop has shut the library down, even a direct load from memory returns no handle.
    EXPECT_EQ(sound_music_load(1, tiny_xm().data(), 0, (uint32_t)tiny_xm().size(), 0), 0u)
        << "nothing loads once the library is down";
}
