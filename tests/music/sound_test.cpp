// The sound library on the dummy audio driver: what it refuses to load, its
// module table, playing, ending and stopping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/tiny_xm.h"

namespace {

// Each test begins with the library initialised at 22050 Hz, 16 bits, on the dummy driver, with
// output started. TearDown stops it.
class SoundTest : public ::testing::Test {
public:
    std::string xm = tiny_xm();
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(sound_init(SOUND_DEFAULT_DEVICE, 22050, 16));
        sound_start();
    }
    void TearDown() override { sound_stop(); }
    uint32_t load(uint32_t flags = SOUND_MUSIC_LOOP) {
        // A first argument of 1 loads from memory: the whole tiny module, looping by default.
        return sound_music_load(1, xm.data(), 0, (uint32_t)xm.size(), flags);
    }
    static int pull(double seconds) {
        std::vector<int16_t> buffer(2 * 1024);
        int decoded = 0;
        // For example, 0.5 s is 11025 frames, pulled as ten chunks of 1024 stereo frames and one
        // of 785. The buffer holds two samples per frame.
        for (int frames = (int)(seconds * 22050); frames > 0; frames -= 1024)
            decoded += sound_mix(buffer.data(), frames < 1024 ? frames : 1024);
        return decoded;
    }
};

TEST_F(SoundTest, InitRefusesBadValuesAndASecondStart) {
    // While the library is up, a second init fails. After a stop, device 3, rate 0 and rate
    // 1000000 are refused, and 44100 is accepted.
    EXPECT_FALSE(sound_init(SOUND_DEFAULT_DEVICE, 22050, 16)) << "already up";
    sound_stop();
    EXPECT_FALSE(sound_init(3, 22050, 16));
    EXPECT_FALSE(sound_init(SOUND_DEFAULT_DEVICE, 0, 16));
    EXPECT_FALSE(sound_init(SOUND_DEFAULT_DEVICE, 1000000, 16));
    EXPECT_TRUE(sound_init(SOUND_DEFAULT_DEVICE, 44100, 16));
}

TEST_F(SoundTest, LoadRefusesWhatIsNotAModule) {
    TempDir dir;
    write_file(dir.file("empty.xm"), "");
    write_file(dir.file("text.xm"), "just some words, no module at all");
    write_file(dir.file("good.xm"), xm);
    std::string path_empty = dir.file("empty.xm"), path_text = dir.file("text.xm");
    std::string path_good = dir.file("good.xm"), path_missing = dir.file("missing.xm");
    // From memory, a length is required and must start at the header. From a file, length 0 means
    // the whole file, and a length or offset that reaches past its end is refused.
    struct Case {
        const char* what;
        int memory;
        const void* source;
        uint32_t offset, length;
        int loads;
    } cases[] = {
        {"whole module in memory", 1, xm.data(), 0, (uint32_t)xm.size(), 1},
        {"memory without a length", 1, xm.data(), 0, 0, 0},
        {"memory cut inside the header", 1, xm.data(), 0, 50, 0},
        {"memory past the header", 1, xm.data(), 60, (uint32_t)xm.size() - 60, 0},
        {"no source", 1, nullptr, 0, 10, 0},
        {"file", 0, path_good.c_str(), 0, 0, 1},
        {"file with its length", 0, path_good.c_str(), 0, (uint32_t)xm.size(), 1},
        {"file longer than it is", 0, path_good.c_str(), 0, (uint32_t)xm.size() + 1, 0},
        {"file from beyond its end", 0, path_good.c_str(), (uint32_t)xm.size(), 0, 0},
        {"empty file", 0, path_empty.c_str(), 0, 0, 0},
        {"text file", 0, path_text.c_str(), 0, 0, 0},
        {"missing file", 0, path_missing.c_str(), 0, 0, 0},
        {"a directory", 0, dir.path.c_str(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        uint32_t handle = sound_music_load(c.memory, c.source, c.offset, c.length, 0);
        EXPECT_EQ(handle != 0, c.loads == 1) << c.what;
        // Freeing is also called for failed loads, so the loop hands handle 0 to sound_music_free.
        sound_music_free(handle);
    }
}

TEST_F(SoundTest, TableHoldsALimitedNumberOfModules) {
    std::vector<uint32_t> handles;
    // SOUND_MAX_MODULES loads fill the table and one more fails. Freeing one makes room, but the
    // new handle equals none handed out before.
    for (int i = 0; i < SOUND_MAX_MODULES; i++) handles.push_back(load());
    for (uint32_t h : handles) ASSERT_NE(h, 0u);
    EXPECT_EQ(load(), 0u) << "the table is full";
    sound_music_free(handles[3]);
    uint32_t again = load();
    EXPECT_NE(again, 0u);
    for (uint32_t h : handles) EXPECT_NE(again, h) << "handles are not reused";
}

TEST_F(SoundTest, NothingLoadsBeforeInit) {
    sound_stop();
    // A stopped library loads nothing, and sound_start without a device leaves mixing silent.
    EXPECT_EQ(load(), 0u);
    sound_start();  // no device: nothing happens
    EXPECT_EQ(pull(0.1), 0);
}

TEST_F(SoundTest, PlayingAdvancesOnlyWhenStarted) {
    sound_stop();
    ASSERT_TRUE(sound_init(SOUND_DEFAULT_DEVICE, 22050, 16));
    uint32_t h = load();
    sound_music_play(h);
    // A module played before output starts stays inactive at position 0. Once started, half a
    // second yields all 11025 frames and moves it past 0.3 s.
    EXPECT_FALSE(sound_channel_is_active(h)) << "output not started";
    EXPECT_EQ(pull(0.2), 0);
    EXPECT_EQ(sound_channel_position(h), 0.0);
    sound_start();
    EXPECT_TRUE(sound_channel_is_active(h));
    EXPECT_EQ(pull(0.5), (int)(0.5 * 22050));
    EXPECT_GT(sound_channel_position(h), 0.3);
}

TEST_F(SoundTest, MixIsAudibleAndSilentWhenStopped) {
    uint32_t h = load();
    sound_music_play(h);
    std::vector<int16_t> buffer(2 * 2048, 0);
    ASSERT_EQ(sound_mix(buffer.data(), 2048), 2048);
    int loud = 0;
    // More than 100 samples beyond ±1000 in 2048 stereo frames count as audible. After the channel
    // stops, mixing returns 0 and zero-fills the buffer.
    for (int16_t s : buffer) loud += s > 1000 || s < -1000;
    EXPECT_GT(loud, 100) << "the square wave is heard";
    sound_channel_stop(h);
    EXPECT_EQ(sound_mix(buffer.data(), 2048), 0);
    for (int16_t s : buffer) ASSERT_EQ(s, 0);
    // A null buffer or a negative frame count yields no frames.
    EXPECT_EQ(sound_mix(nullptr, 10), 0);
    EXPECT_EQ(sound_mix(buffer.data(), -5), 0);
}

TEST_F(SoundTest, ModuleWithoutLoopEnds) {
    uint32_t h = load(0);
    sound_music_play(h);
    // Without the loop flag, the module ends after between 1.5 and 3 s of the 4 s pulled. Playing
    // it again restarts it.
    int decoded = pull(4.0);
    EXPECT_GT(decoded, (int)(1.5 * 22050));
    EXPECT_LT(decoded, (int)(3.0 * 22050));
    EXPECT_FALSE(sound_channel_is_active(h));
    sound_music_play(h);
    EXPECT_TRUE(sound_channel_is_active(h)) << "playing again starts it over";
}

TEST_F(SoundTest, StopAndFreeIgnoreOtherHandles) {
    uint32_t a = load(), b = load();
    sound_music_play(a);
    // Stopping a handle that is not playing, stopping handle 0, and freeing 0 or an unknown handle
    // all leave module a playing.
    sound_channel_stop(b);
    sound_channel_stop(0);
    sound_music_free(0);
    sound_music_free(12345);
    EXPECT_TRUE(sound_channel_is_active(a));
    sound_music_play(b);
    EXPECT_FALSE(sound_channel_is_active(a)) << "one module plays at a time";
    EXPECT_TRUE(sound_channel_is_active(b));
    sound_music_free(b);
    EXPECT_FALSE(sound_channel_is_active(b));
    EXPECT_EQ(pull(0.1), 0);
    EXPECT_EQ(sound_channel_position(b), -1.0);
}

}  // namespace
