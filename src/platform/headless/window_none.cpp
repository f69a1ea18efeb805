// The window and its picture in a program that never opens one (quorle-tool): every
// call fails or does nothing, so the tool starts without the window system's libraries.
#include "platform/present.h"
#include "platform/window.h"

int window_create(const char*, int, int, int) { return 0; }
const char* window_last_error() { return "this program has no window"; }
void window_destroy() {}
int window_exists() { return 0; }
int window_poll(WinMessage* message) {
    if (message) *message = WinMessage{};
    return 0;
}
void window_post_quit() {}
void window_capture_mouse(int) {}
void window_show_pointer(int) {}
void window_get_position(int* x, int* y) {
    if (x) *x = 0;
    if (y) *y = 0;
}
void window_set_position(int, int) {}
void window_push_key(int, int) {}
void window_push_mouse_move(int, int) {}
void window_push_button(int, int, int, int) {}
void window_push_side_button(int, int, int, int) {}
void window_push_wheel(int) {}
void window_push_close() {}
void window_message_box(const char*, const char*) {}

void present_desktop_format(int* bits_per_pixel, uint32_t* green_mask) {
    if (bits_per_pixel) *bits_per_pixel = 32;
    if (green_mask) *green_mask = 0x0000FF00u;
}
int present_place_window(int, int) { return 0; }
int present_set_fullscreen() { return 0; }
int present_open(int, int) { return 0; }
void present_close() {}
int present_window_rect(int*, int*, int*, int*) { return 0; }
int present_screen_size(int*, int*) { return 0; }
int present_frame(const void*, int, int, int, int, int, const uint8_t (*)[4]) { return 0; }
void present_wait_tick() {}
