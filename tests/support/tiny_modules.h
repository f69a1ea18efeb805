// Tiny tracker modules in the other formats the player reads, for the tests of
// module links by name: each has one square-wave sample that sounds on the first row
// of one 64-row pattern.
#pragma once
#include <string>

// The bytes of a four-channel ProTracker module ("M.K.").
std::string tiny_mod();
// The bytes of a Scream Tracker 3 module.
std::string tiny_s3m();
// The bytes of an Impulse Tracker module (samples only, no instruments).
std::string tiny_it();
