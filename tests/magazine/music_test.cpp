// The generated music modules: each loads in libopenmpt, lasts at least 30
// seconds, loops back to its restart position, and is not silent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <libopenmpt/libopenmpt.h>

#include "support/fixtures.h"

// The four generated modules; each name becomes one instance of both tests below, read from the
// build's content folder.
static const char* const MODULES[] = {"theme.xm", "drift.xm", "pulse.xm", "polka.xm"};

class MagazineModule : public ::testing::TestWithParam<const char*> {};

// Builds a module from the bytes in memory with every callback and control argument left null; a
// null result means libopenmpt refused the data.
static openmpt_module* load_module(const std::string& bytes) {
    return openmpt_module_create_from_memory2(bytes.data(), bytes.size(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                              nullptr, nullptr);
}

TEST_P(MagazineModule, LoadsLastsAndPlaysAloud) {
    std::string bytes = read_file(std::string(QUORLE_MAGAZINE_CONTENT) + "/" + GetParam());
    ASSERT_FALSE(bytes.empty()) << GetParam() << " was not generated";
    openmpt_module* mod = load_module(bytes);
    ASSERT_NE(mod, nullptr) << GetParam() << " is refused by libopenmpt";
    EXPECT_GE(openmpt_module_get_duration_seconds(mod), 30.0) << GetParam();
    EXPECT_GE(openmpt_module_get_num_patterns(mod), 3) << GetParam();

    // Render the first 20 seconds and measure their loudness.
    const int rate = 44100;
    // Interleaved stereo holds two floats per frame, so 4096 frames need 8192 floats.
    std::vector<float> buffer(2 * 4096);
    double sum = 0;
    long frames = 0;
    // Reads blocks of up to 4096 frames until 20 seconds (20 × 44100 = 882000 frames) are
    // rendered, or stops early when a read returns no frames because the song has ended.
    while (frames < 20L * rate) {
        size_t got = openmpt_module_read_interleaved_float_stereo(mod, rate, 4096, buffer.data());
        if (got == 0) break;
        for (size_t i = 0; i < 2 * got; i++) sum += (double)buffer[i] * buffer[i];
        frames += (long)got;
    }
    EXPECT_GE(frames, 20L * rate) << GetParam() << " ended early";
    // Root mean square over every sample of both channels; the max with 1 keeps a module that gave
    // no frames from dividing by zero.
    double rms = std::sqrt(sum / std::max(1L, 2 * frames));
    EXPECT_GT(rms, 0.02) << GetParam() << " is (nearly) silent";
    EXPECT_LT(rms, 0.7) << GetParam() << " is too loud";
    openmpt_module_destroy(mod);
}

TEST_P(MagazineModule, LoopsWhenRepeated) {
    std::string bytes = read_file(std::string(QUORLE_MAGAZINE_CONTENT) + "/" + GetParam());
    openmpt_module* mod = load_module(bytes);
    ASSERT_NE(mod, nullptr);
    double once = openmpt_module_get_duration_seconds(mod);
    // A repeat count of -1 makes libopenmpt loop forever, so rendering past the end should wrap to
    // the restart position instead of running dry.
    openmpt_module_set_repeat_count(mod, -1);
    // Seeks to one second before the end; the assertion checks that the seek really landed near
    // the end.
    openmpt_module_set_position_seconds(mod, once - 1.0);
    ASSERT_GT(openmpt_module_get_position_seconds(mod), once - 2.0);
    std::vector<float> buffer(2 * 44100 * 3);
    // Three seconds from one second before the end crosses the end by two seconds, so a song that
    // stopped instead of looping would return only about 44100 of the 132300 frames asked for.
    size_t got = openmpt_module_read_interleaved_float_stereo(mod, 44100, 44100 * 3, buffer.data());
    EXPECT_EQ(got, 44100u * 3) << GetParam() << " stops at its end instead of looping";
    // Two seconds after the end the song is back in its restart order (1), past the intro.
    EXPECT_EQ(openmpt_module_get_current_order(mod), 1) << GetParam() << " does not loop to its restart position";
    openmpt_module_destroy(mod);
}

// Runs each test of the suite once per module name in MODULES.
INSTANTIATE_TEST_SUITE_P(Generated, MagazineModule, ::testing::ValuesIn(MODULES));
