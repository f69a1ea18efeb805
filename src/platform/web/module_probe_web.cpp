// The page's modules are decoded by the browser's player, which cannot be asked
// before a module plays: the check has no answer here.
#include "platform/module_probe.h"

int module_probe(const void*, size_t) { return -1; }

const char* module_probe_unavailable() { return "the page's module player cannot be asked before it plays"; }
