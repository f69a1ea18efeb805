// The synthesised instruments of the magazine's music. Tonal samples hold a whole
// number of 128-sample periods, so they loop without a click and sound at C-4
// when the note C-4 is played (the sample rate is four times 8363 Hz).
#pragma once
#include "musicgen/xm.h"

enum InstrumentId { INS_KICK = 1, INS_SNARE, INS_HAT, INS_BASS, INS_PAD, INS_BELL, INS_LEAD, INS_CHIP, INS_COUNT = INS_CHIP };

// All instruments, in the order of InstrumentId (the first is number 1).
std::vector<XmInstrument> make_instruments();
