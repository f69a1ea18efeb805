// What the music tests share: a working directory with an archive of modules, the
// log open in it, a registry file of their own and the dummy audio driver.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/settings.h"
#include "platform/sound.h"
#include "support/fixtures.h"
#include "support/tiny_xm.h"
#include "vdisk/vdisk.h"
#include "viewer/music.h"

class MusicTest : public ::testing::Test {
public:
    TempDir dir;

    // The archive holds "song.xm" and "other.xm" (the tiny module) and "broken.xm"
    // (not a module); `music` is set as given and saved.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("QUORLE_REGISTRY", dir.file("registry.reg").c_str(), 1);
        dir.cd();
        log_open("quorle.log");
        settings_first_run();
        std::string xm = tiny_xm();
        ASSERT_TRUE(make_archive(dir.file("quorle.res"),
                                 {{"song.xm", xm}, {"other.xm", xm}, {"broken.xm", "Extended Module: no more"}}));
        ASSERT_TRUE(vdisk_open("quorle.res"));
    }
    void TearDown() override {
        music_stop();
        sound_fake_version(0);
        vdisk_close();
        settings_close(g_settings_store);
        g_settings_store = nullptr;
        g_settings = SETTINGS_DEFAULTS;
        log_close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("QUORLE_REGISTRY");
    }

    // Sets `music` and starts sound as start-up does.
    void start(int music) {
        g_settings.music = music;
        music_start();
    }
    std::string log() {
        log_flush();
        return read_file(dir.file("quorle.log"));
    }
    // The `music` value the registry file holds now.
    std::string stored_music() {
        char value[SETTINGS_VALUE_SIZE];
        settings_read_value(g_settings_store, "music", value, sizeof value);
        return value;
    }
    // Pulls `seconds` of output through the mixer; returns the frames of module decoded.
    static int pull(double seconds, int rate = 22050) {
        std::vector<int16_t> buffer(2 * 1024);
        int decoded = 0;
        for (int frames = (int)(seconds * rate); frames > 0; frames -= 1024)
            decoded += sound_mix(buffer.data(), frames < 1024 ? frames : 1024);
        return decoded;
    }
};
