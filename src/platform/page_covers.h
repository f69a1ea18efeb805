// A page that lets the reader skip the start covers with a click or a key (a choice of
// the page's own): the program tells while they show, the backend asks to skip them.
// Without a backend that asks, the covers run as they always do.
#pragma once

// The program, once a pass: 1 while the start covers show.
void page_covers_showing(int on);
// A backend: 1 while the start covers show.
int page_covers_shown();
// A backend: asks the program to end the start covers at its next turn.
void page_covers_skip();
// The program: 1 once after a request (which it then forgets), else 0.
int page_covers_take_skip();
