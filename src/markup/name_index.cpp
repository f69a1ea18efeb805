// The count of records compared by the lookups of names.
#include "markup/name_index.h"

uint64_t g_key_comparisons = 0;
