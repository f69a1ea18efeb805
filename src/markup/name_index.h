// Looking records up by name: the count of records a lookup compares with the name
// it is given, which tests read to see that lookups do not walk growing lists.
#pragma once
#include <cstdint>
#include <cstring>

// Records compared with a key by the lookups of names (sections, history, sprites,
// owned sprites) since the process started.
extern uint64_t g_key_comparisons;

// 1 when the two texts are equal byte for byte; one comparison counted.
inline int name_equal(const char* a, const char* b) {
    g_key_comparisons++;
    return std::strcmp(a, b) == 0;
}
// 1 when the two records are the same one; one comparison counted.
inline int record_equal(const void* a, const void* b) {
    g_key_comparisons++;
    return a == b;
}
