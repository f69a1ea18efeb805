// Drums from noise and falling sines, bass, pad, bell, lead and chip voices from
// sums of harmonics; envelopes shape them in the player.
#include "musicgen/instruments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

static const double PI = 3.14159265358979323846;
static const double RATE = 8363.0 * 4;  // played with relative note +24
static const int PERIOD = 128;

static int16_t clip(double v) {
    return (int16_t)std::lround(std::clamp(v, -1.0, 1.0) * 32000);
}

// Deterministic noise in -1..1.
static double noise(uint32_t* state) {
    *state = *state * 1664525u + 1013904223u;
    return ((*state >> 8) & 0xFFFF) / 32767.5 - 1.0;
}

// A looped tone of `cycles` periods: harmonic n has amplitude amp(n); detuned
// copies add whole cycles over the loop so that it still closes.
template <typename Amp>
static XmSample looped_tone(int cycles, const int* detune, int copies, int harmonics, Amp amp, double gain) {
    XmSample s;
    int length = PERIOD * cycles;
    s.data.resize(length);
    for (int i = 0; i < length; i++) {
        double v = 0;
        for (int c = 0; c < copies; c++) {
            double phase = 2 * PI * (cycles + detune[c]) * i / length;
            for (int n = 1; n <= harmonics; n++) v += amp(n) * std::sin(n * phase + c * 1.3 * n);
        }
        s.data[i] = clip(v * gain / copies);
    }
    s.loop_start = 0;
    s.loop_length = length;
    s.relative_note = 24;
    return s;
}

static XmSample one_shot(double seconds, double (*voice)(double t, uint32_t* seed)) {
    XmSample s;
    uint32_t seed = 12345;
    int length = (int)(seconds * RATE);
    s.data.resize(length);
    for (int i = 0; i < length; i++) s.data[i] = clip(voice(i / RATE, &seed));
    s.relative_note = 24;
    return s;
}

static double kick(double t, uint32_t*) {
    double phase = 2 * PI * (45 * t + 110 * (1 - std::exp(-t * 28)) / 28);
    return std::sin(phase) * std::exp(-t * 7) * 1.1;
}

static double snare(double t, uint32_t* seed) {
    return (noise(seed) * 0.7 * std::exp(-t * 18) + std::sin(2 * PI * 185 * t) * 0.5 * std::exp(-t * 30));
}

// Noise with its low end taken away: each value minus half of the one before.
static double hat(double t, uint32_t* seed) {
    double before = noise(seed), now = noise(seed);
    return (now - before * 0.5) * 0.45 * std::exp(-t * 60);
}

static double bell(double t, uint32_t*) {
    double f = RATE / PERIOD;
    double index = 2.2 * std::exp(-t * 4);
    return std::sin(2 * PI * f * t + index * std::sin(2 * PI * f * 3.5 * t)) * std::exp(-t * 3.2) * 0.8;
}

static XmInstrument named(const char* name, XmSample sample) {
    XmInstrument ins;
    ins.name = name;
    ins.sample = std::move(sample);
    return ins;
}

std::vector<XmInstrument> make_instruments() {
    static const int none[1] = {0};
    static const int chorus[3] = {0, 1, -1};
    std::vector<XmInstrument> out;
    out.push_back(named("kick", one_shot(0.45, kick)));
    out.push_back(named("snare", one_shot(0.3, snare)));
    out.push_back(named("hat", one_shot(0.08, hat)));

    XmInstrument bass = named("bass", looped_tone(1, none, 1, 16, [](int n) { return 1.0 / n * std::exp(-n * 0.12); }, 0.9));
    bass.envelope = {{0, 64}, {8, 44}, {40, 36}};
    bass.sustain_point = 2;
    bass.fadeout = 1800;
    out.push_back(bass);

    XmInstrument pad = named("pad", looped_tone(256, chorus, 3, 20, [](int n) { return 1.0 / n * std::exp(-n * 0.08); }, 0.75));
    pad.envelope = {{0, 0}, {30, 48}, {60, 40}};
    pad.sustain_point = 2;
    pad.fadeout = 300;
    pad.sample.volume = 44;
    out.push_back(pad);

    XmInstrument b = named("bell", one_shot(1.4, bell));
    b.sample.volume = 48;
    out.push_back(b);

    XmInstrument lead = named("lead", looped_tone(1, none, 1, 15, [](int n) { return n % 2 ? 1.0 / n : 0.25 / n; }, 0.7));
    lead.envelope = {{0, 0}, {2, 60}, {12, 46}};
    lead.sustain_point = 2;
    lead.fadeout = 900;
    lead.vibrato_depth = 6;
    lead.vibrato_rate = 12;
    lead.vibrato_sweep = 40;
    lead.sample.volume = 46;
    out.push_back(lead);

    // A 25% pulse, its harmonics from the pulse's Fourier series.
    XmInstrument chip = named("chip", looped_tone(1, none, 1, 24, [](int n) { return std::sin(n * PI * 0.25) / n; }, 0.7));
    chip.envelope = {{0, 64}, {6, 40}, {20, 30}};
    chip.sustain_point = 2;
    chip.fadeout = 2400;
    chip.sample.volume = 40;
    out.push_back(chip);
    return out;
}
