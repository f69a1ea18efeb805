// Extended modules (XM) as the music generator builds them: instruments of one
// 16-bit sample each, patterns of notes, an order list with a restart position.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct XmSample {
    std::vector<int16_t> data;
    int loop_start = 0, loop_length = 0;  // in samples; a length of 0 means no loop
    int volume = 64;                      // 0..64
    int finetune = 0;                     // -128..127
    int relative_note = 0;                // semitones added to every note
    int panning = 128;
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    std::vector<std::pair<int, int>> envelope;  // (tick, volume 0..64), at most 12 points
    int sustain_point = -1;                     // envelope point held while the note is on
    int fadeout = 0;                            // volume lost per tick after the note is released
    int vibrato_depth = 0, vibrato_rate = 0, vibrato_sweep = 0;
};

struct XmCell {
    uint8_t note = 0;        // 1..96, 97 releases the note, 0 nothing
    uint8_t instrument = 0;  // 1-based, 0 nothing
    uint8_t volume = 0;      // volume column: 0x10 + 0..64 sets the volume
    uint8_t effect = 0, param = 0;
};

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // rows x channels, row by row
};

struct XmModule {
    std::string name;
    int channels = 8;
    int tempo = 6, bpm = 125;
    std::vector<uint8_t> order;
    int restart = 0;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;
};

// The file's bytes.
std::vector<uint8_t> xm_encode(const XmModule& module);
// Writes the module. 1 on success, 0 after printing why.
int xm_write(const std::string& path, const XmModule& module);
