// Music: the sound start at start-up, tracker modules started by links, and the
// sound's end at shutdown. One module plays at a time; a new one replaces the old.
#pragma once
#include <cstdint>

// Start-up's sound step. With `music` 1 or more: a sound library of the wrong version
// sets `music` to 0 and saves the settings; then the library is started at the rate
// of the setting (1 11025, 2 22050, 3 44100 Hz), written to the log, and a failed
// start sets `music` to 0 and saves again; with `music` still 1 or more the output
// starts. Other values of 1 or more start the output without a device.
void music_start();
// Plays the module `name` (archive entry or loose file) from its beginning, after
// stopping and releasing the one that played. Returns 1 when it plays (with a log
// line) and when no such file exists (nothing changes then); 0, with a log line, when
// the library refuses it (the viewer is silent then).
int music_play(const char* name);
// Stops the output and releases the modules and the device. Called at shutdown when
// `music` is 1 or more.
void music_stop();
// The handle of the module loaded last, 0 before the first and after a refusal.
uint32_t music_current();
