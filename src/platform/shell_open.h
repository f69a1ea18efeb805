// Handing an external address (mailto:, http://, ftp://) to the desktop: xdg-open on
// a desktop, a new tab of the browser in the web page, nothing in quorle-tool.
#pragma once

// Hands the address over without waiting. On a desktop `xdg-open ADDRESS` starts
// without a shell, the address one argument, never interpreted. Returns 1 when it was
// handed over, else 0.
int shell_open_address(const char* address);
