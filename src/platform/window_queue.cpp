// The window's message queue, written once for every backend: a termination signal
// first, then what the backend's events and the script put in, in the order they
// came. Scripted input goes straight in, already in client coordinates.
#include "platform/window_queue.h"

#include <deque>

#include "platform/signals.h"

static std::deque<WinMessage> s_queue;

void window_queue_push(const WinMessage& message) {
    if (window_events_up()) s_queue.push_back(message);
}

void window_queue_clear() { s_queue.clear(); }

int window_queue_waiting() { return s_queue.empty() ? 0 : 1; }

static int s_wake_descriptor = -1;

void window_wake_on_input(int descriptor) { s_wake_descriptor = descriptor; }
int window_wake_descriptor() { return s_wake_descriptor; }

int window_poll(WinMessage* message) {
    // A termination signal closes the window as its close box does.
    if (signals_take_close()) {
        *message = WinMessage{};
        message->type = WM_CLOSE;
        return 1;
    }
    window_pump_events();
    if (s_queue.empty()) return 0;
    *message = s_queue.front();
    s_queue.pop_front();
    return 1;
}

static void push_typed(int type) {
    WinMessage message{};
    message.type = type;
    window_queue_push(message);
}

void window_post_quit() { push_typed(WM_QUIT); }

void window_push_key(int vk, int down) {
    if (vk <= 0) return;
    WinMessage message{};
    message.type = down ? WM_KEYDOWN : WM_KEYUP;
    message.key = vk;
    window_queue_push(message);
}

void window_push_mouse_move(int x, int y) {
    WinMessage message{};
    message.type = WM_MOUSEMOVE;
    message.x = x;
    message.y = y;
    window_queue_push(message);
}

void window_push_button(int right, int down, int x, int y) {
    WinMessage message{};
    message.type = right ? (down ? WM_RBUTTONDOWN : WM_RBUTTONUP) : (down ? WM_LBUTTONDOWN : WM_LBUTTONUP);
    message.x = x;
    message.y = y;
    window_queue_push(message);
}

void window_push_side_button(int button, int down, int x, int y) {
    WinMessage message{};
    message.type = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    message.button = button == 1 ? 1 : 2;
    message.x = x;
    message.y = y;
    window_queue_push(message);
}

void window_push_wheel(int notches) {
    if (notches == 0) return;
    WinMessage message{};
    message.type = WM_MOUSEWHEEL;
    message.wheel = notches * 120;
    window_queue_push(message);
}

void window_push_close() { push_typed(WM_CLOSE); }
