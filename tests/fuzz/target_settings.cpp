// The settings fuzz target built without libFuzzer, so the replay test can call it.
#define QUORLE_FUZZ_REPLAY
#include "../../fuzz/settings_fuzz.cpp"
