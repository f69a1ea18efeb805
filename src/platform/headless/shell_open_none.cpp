// Handing an address to the desktop in a program that has none (quorle-tool): refused.
#include "platform/shell_open.h"

int shell_open_address(const char*) { return 0; }
