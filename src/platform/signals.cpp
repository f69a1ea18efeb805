// Termination signals through sigaction: the handler only notes the signal (or, for
// a second one, ends the process with the signal's default action); the message loop
// picks the note up. A call the signal arrives in is not restarted: whatever the
// program was waiting for (a pipe opened for writing, a full pipe, a lock) fails
// with EINTR, so the program goes on to close instead of waiting on.
#include "platform/signals.h"

#include <signal.h>

#include <initializer_list>

static volatile sig_atomic_t s_received = 0;
static volatile sig_atomic_t s_taken = 0;

static void on_signal(int number) {
    if (!s_received) {
        s_received = number;
        return;
    }
    // A second signal: the shutdown the first one started may be stuck; end now.
    signal(number, SIG_DFL);
    raise(number);
}

void signals_install() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the signal ends the wait it arrives in
    for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

int signals_received() { return s_received != 0; }

int signals_take_close() {
    if (!s_received || s_taken) return 0;
    s_taken = 1;
    return 1;
}
