// The one top-level window and its messages, standing in for the Win32 window, the
// message queue and the message box. Each backend (platform/desktop/, web/,
// headless/) turns its own events into these messages; nothing above this layer sees
// the window system. The queue itself, the scripted input and the key names are
// written once, in window_queue.cpp and window_keys.cpp.
#pragma once

// Message kinds the window procedure receives.
enum WinMessageType {
    WM_NONE = 0,
    WM_QUIT,         // posted by window_post_quit: ends the loop
    WM_CLOSE,        // the window's close box (or a termination request)
    WM_ACTIVATE,     // `minimized` says whether the window is minimised
    WM_PAINT,        // the window needs its picture again
    WM_SIZE,         // the window was moved or resized
    WM_KEYDOWN,      // `key` holds a virtual-key code (VK_ below)
    WM_KEYUP,
    WM_MOUSEMOVE,    // `x`, `y` in 640 x 480 client coordinates
    WM_LBUTTONDOWN,
    WM_LBUTTONUP,
    WM_RBUTTONDOWN,
    WM_RBUTTONUP,
    WM_MOUSEWHEEL,   // `wheel` in multiples of 120, positive away from the user
    WM_XBUTTONDOWN,  // a side button: `button` 1 (back) or 2 (forward)
    WM_XBUTTONUP,
};

// Virtual-key codes, as the key table names them. Keys the table does not use
// arrive too, with their own codes or VK_OTHER, so that every key press and
// release counts as keyboard input.
enum {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D,
    VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_CAPITAL = 0x14,
    VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
    VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28,
    VK_INSERT = 0x2D, VK_DELETE = 0x2E,
    VK_F1 = 0x70, VK_F2 = 0x71, VK_F3 = 0x72, VK_F4 = 0x73, VK_F5 = 0x74, VK_F6 = 0x75, VK_F7 = 0x76,
    VK_F8 = 0x77, VK_F9 = 0x78, VK_F10 = 0x79, VK_F11 = 0x7A, VK_F12 = 0x7B,
    VK_OTHER = 0xFF,  // a key with no code of its own here
    // Letters are their upper-case ASCII codes ('A' to 'Z'), digits '0' to '9'.
};

struct WinMessage {
    int type;
    int key;
    int x, y;
    int wheel;
    int minimized;
    int button;  // side buttons: 1 back, 2 forward
};

// Starts the video layer. Returns 1 when a display is available, 0 otherwise.
int window_init();
// Creates the window centred on the primary screen, black, 640 x 480, visible and
// focused. `fullscreen` covers the desktop with the picture letterboxed. Returns 1 or 0.
int window_create(const char* title_cp1250, int width, int height, int fullscreen);
// Why the last window or video call failed, in the window system's words.
const char* window_last_error();
// Destroys the window and stops the video layer.
void window_destroy();
// 1 while a window exists.
int window_exists();
// Takes the next waiting message; 0 when none is waiting. A termination signal comes
// first, as one close message (platform/signals.h).
int window_poll(WinMessage* message);
// Puts a quit message at the end of the queue.
void window_post_quit();
// Mouse capture and the pointer's visibility.
void window_capture_mouse(int on);
void window_show_pointer(int visible);
// Window position on the desktop, for dragging the window.
void window_get_position(int* x, int* y);
void window_set_position(int x, int y);
// Scripted input: puts messages into the same queue as real input, after what is
// waiting there, while the window system is up (before that they are dropped).
// Positions are in 640 x 480 client coordinates; `right` picks the right mouse
// button.
void window_push_key(int vk, int down);
void window_push_mouse_move(int x, int y);
void window_push_button(int right, int down, int x, int y);
// A side button (1 back, 2 forward) going down or up at (x, y).
void window_push_side_button(int button, int down, int x, int y);
void window_push_wheel(int notches);
void window_push_close();
// The virtual-key code of a key named as scripts name keys ("Escape", "F1", "A",
// "Shift", "5", ...), or 0 for a name that is not a key.
int window_key_code(const char* name);
// The names window_key_code accepts, comma-separated, for help texts.
const char* window_key_names();
// A modal message box with a stop icon; on standard error when there is no display.
void window_message_box(const char* text, const char* caption);

// Sleeps about `microseconds` with the window system still running: the loop's idle
// pause. A browser page gets its turn meanwhile (its thread must not be held).
void window_wait(int microseconds);
// Waits at most `microseconds` for the next window event (or a termination signal),
// the window system still running: the loop's pause while nothing on screen moves.
// Returns the microseconds it waited.
int window_wait_event(int microseconds);
// Makes window_wait_event end early, too, when `descriptor` has input to read (the
// events of a watched folder); -1 for none.
void window_wake_on_input(int descriptor);
// What to save when the run is ended without its shutdown, as a browser page is when
// the reader leaves it: the program registers it at start-up, a backend whose process
// can end that way calls it then. Registering none (nullptr) removes it.
void window_set_leaving(void (*save)());
