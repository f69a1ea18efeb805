// A restless reader on the sample magazine: seeded sessions of clicks anywhere on the
// panel, right clicks, drags, wheel turns, taps and held keys, in quick succession
// and with the covers, the page turn, music and both skins and layouts switched on
// by turns. They reach states no planned walk does (scrolls started behind a cover,
// layouts switched mid-scroll); under the sanitizers any fault ends the run with a
// report.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sample_files.h"
#include "support/fixtures.h"

namespace {

// A small generator with the same sequence on every platform (the standard
// distributions may differ between libraries).
struct Dice {
    uint64_t state;
    uint32_t next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (uint32_t)(state >> 33);
    }
    int below(int n) { return (int)(next() % (uint32_t)n); }
};

// Keys that do something in the viewer, and some that only end keyboard mode. Q and
// Escape are left out so that a session is not cut short.
const char* const KEYS[] = {"PageUp", "PageDown", "Left", "Right", "Up",   "Down", "Home",      "End",
                            "Return", "F1",       "F2",   "F4",    "F7",   "F8",   "Space",     "Tab",
                            "Backspace", "A",     "1",    "Shift", "Ctrl"};

// A point of the screen. Each roll is its own statement: the operands of one
// expression may be evaluated in any order, and the script must not depend on it.
std::string point(Dice& d) {
    int x = d.below(640);
    int y = d.below(480);
    return std::to_string(x) + " " + std::to_string(y);
}

std::string number(int n) { return std::to_string(n); }

std::string session_script(uint64_t seed, int actions) {
    Dice d{seed};
    std::string s;
    for (int i = 0; i < actions; i++) {
        int roll = d.below(100);
        std::string key = KEYS[d.below((int)(sizeof KEYS / sizeof KEYS[0]))];
        if (roll < 35) {
            s += "click " + point(d) + "\n";
        } else if (roll < 43) {
            s += "rclick " + point(d) + "\n";
        } else if (roll < 48) {
            s += "move " + point(d) + "\n";
        } else if (roll < 72) {
            s += "key " + key + "\n";
        } else if (roll < 78) {
            s += "wheel " + number(d.below(11) - 5) + "\n";
        } else if (roll < 84) {
            std::string from = point(d);
            int hold = d.below(30);
            std::string over = point(d);
            std::string to = point(d);
            s += "press " + from + "\nwait " + number(hold) + "\nmove " + over + "\nrelease " + to + "\n";
        } else if (roll < 90) {
            s += "keydown " + key + "\nwait " + number(1 + d.below(40)) + "\nkeyup " + key + "\n";
        } else {
            s += "wait " + number(d.below(60)) + "\n";
        }
        if (d.below(2)) s += "wait " + number(1 + d.below(8)) + "\n";
    }
    return s + "close\n";
}

TEST(RandomSession, SampleMagazineSurvivesSeededSessions) {
    const ArchiveFiles files = sample_magazine_files();
    struct Case {
        uint64_t seed;
        const char *panel, *format, *covers, *pagefx, *music, *cursor;
    } cases[] = {
        {24, "0", "0", "1", "0", "0", "0"},
        {101, "1", "1", "0", "1", "2", "1"},
        {202, "0", "1", "1", "1", "1", "1"},
        {303, "1", "0", "0", "0", "3", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        TempDir dir;
        ASSERT_TRUE(make_archive(dir.file("quorle.res"), files));
        write_file(dir.file("script.txt"), session_script(c.seed, 300));
        write_registry(dir.file("registry.reg"),
                       {{"panel", c.panel}, {"format", c.format}, {"music", c.music}, {"mode", "0"},
                        {"cursor", c.cursor}, {"sleep", "300"}, {"pagefx", c.pagefx}, {"covers", c.covers},
                        {"history", "1"}});
        std::string out;
        int status = run_sample_session(dir, "#!/bin/sh\nexit 0\n", {"--quiet"}, &out);
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(out.find("Sanitizer"), std::string::npos) << out;
        EXPECT_EQ(out.find("runtime error"), std::string::npos) << out;
        // Every session ends through the normal shutdown: the memory report and the history.
        EXPECT_NE(out.find("Memory not freed = 0 kb"), std::string::npos) << out;
        EXPECT_NE(read_file(dir.file("history.log")).find("index.pml\r\n"), std::string::npos);
    }
}

}  // namespace
