// The window and its picture in a program that never opens one (quorle-tool): the
// window system never comes up, every window call fails or does nothing, no message
// ever arrives, so the tool starts without the window system's libraries.
#include <unistd.h>

#include <cstdio>

#include "platform/present.h"
#include "platform/window.h"
#include "platform/window_queue.h"

int window_init() { return 0; }
int window_create(const char*, int, int, int) { return 0; }
const char* window_last_error() { return "this program has no window"; }
void window_destroy() {}
int window_exists() { return 0; }
int window_events_up() { return 0; }
void window_pump_events() {}
void window_capture_mouse(int) {}
void window_show_pointer(int) {}
void window_get_position(int* x, int* y) {
    if (x) *x = 0;
    if (y) *y = 0;
}
void window_set_position(int, int) {}

// Without a screen, a message box is a line on standard error.
void window_message_box(const char* text, const char* caption) { std::fprintf(stderr, "%s: %s\n", caption, text); }

void window_wait(int microseconds) {
    if (microseconds > 0) usleep((useconds_t)microseconds);
}

// No window sends events: the whole time is slept.
int window_wait_event(int microseconds) {
    if (microseconds <= 0) return 0;
    usleep((useconds_t)microseconds);
    return microseconds;
}

// The process always ends through its own return.
void window_set_leaving(void (*)()) {}

int present_place_window(int, int) { return 0; }
int present_set_fullscreen() { return 0; }
int present_open(int, int) { return 0; }
void present_close() {}
int present_window_rect(int*, int*, int*, int*) { return 0; }
int present_screen_size(int*, int*) { return 0; }
int present_frame(const PresentFrame*) { return 0; }
int present_read_back(uint32_t*, int, int*, int*) { return 0; }
void present_wait_tick() {}
