// Scripted runs: a file of input and screenshot commands that drives the real viewer
// through the same event queue as a person would, one command at a time.
#pragma once
#include <string>

// Reads and checks the whole script. Returns 1, or 0 after writing
// "quorle: FILE:LINE: reason" to standard error (nothing has been shown yet).
int script_load(const char* path);
// The answer a loaded script gives the file chooser of a desktop launch (its first
// `choose` command): 1 with the file in *path, 0 for "-" (the reader cancels), -1
// when it has none.
int script_choice(std::string* path);
// 1 while a loaded script has commands or waits left.
int script_active();
// Called by the loop when no message is waiting. Runs one frame tick while a `wait`
// lasts; rests a moment while an `await` finds no file; otherwise carries out
// commands until one puts input into the queue or starts a wait. When the script is
// done, closes the window as `close` does.
void script_idle(void (*idle_pass)());
// 1 when the next step is an `await` whose file is not there yet (that step only
// rests and looks again).
int script_awaiting();
// The commands and key names, one command per line, for the viewer's --help.
const char* script_help();
// Frees the script.
void script_free();
