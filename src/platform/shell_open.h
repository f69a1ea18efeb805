// Handing an external address (mailto:, http://, ftp://) to the desktop.
#pragma once

// Starts `xdg-open ADDRESS` without a shell and without waiting for it. The address
// is one argument, never interpreted. Returns 1 when the program started, else 0.
int shell_open_address(const char* address);
