// The termination signals a desktop sends (SIGTERM at log-out, SIGINT for Ctrl+C in a
// terminal, SIGHUP when the terminal goes): the first asks the viewer to close as its
// close box does; a second one, while that shutdown runs, ends the process at once.
#pragma once

// Installs the handlers for SIGTERM, SIGINT and SIGHUP. Called first thing at start-up.
void signals_install();
// 1 once a termination signal has arrived (it stays 1).
int signals_received();
// 1 the first time it is asked after a signal arrived, 0 otherwise: the window layer
// turns that into one close message.
int signals_take_close();
