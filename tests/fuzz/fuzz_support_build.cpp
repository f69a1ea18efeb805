// The fuzz targets' shared helpers, built into the replay test.
#include "../../fuzz/fuzz_support.cpp"
