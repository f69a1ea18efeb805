// The lint agreement fuzz target built without libFuzzer, so the replay test can call it.
#define QUORLE_FUZZ_REPLAY
#include "../../fuzz/lint_agrees_fuzz.cpp"
