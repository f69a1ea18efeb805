// The window procedure: keys, mouse, wheel, activation, paint and close.
#pragma once

struct WinMessage;

// Handles one message of the main window.
void window_proc(const WinMessage* message);
