// What the fatal path shuts down, registered by each program's start: the display,
// then the archive, in the order the system has always ended in; and what a run ended
// without its shutdown saves, as a web page the reader leaves.
#pragma once

// Registers the display's shutdown and the archive's close as the fatal path's steps.
// Called once by each program's entry before anything can fail fatally; calling it
// again changes nothing.
void app_register_fatal_steps();

// Registers with the window layer what leaving the run without its shutdown saves:
// the reading history (when it is kept) and the log. Called once by the viewer's start.
void app_register_leaving();
