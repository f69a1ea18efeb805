// Touches on the canvas as the mouse's and the keys' messages. A tap moves the
// pointer first and presses only after the browser's next frames, so that the viewer
// has computed the link under it and opens that link at once. A vertical swipe is one
// wheel notch, a horizontal one a page turn (PageDown, PageUp); a long press or a
// two-finger tap goes back as the right button does. Handled touches bring no
// emulated mouse events, so mouse and keyboard keep their own behaviour.
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/web/web_page.h"
#include "platform/window.h"
#include "platform/window_queue.h"

namespace {

// In CSS pixels and milliseconds.
const double TAP_SLOP = 12;        // farther than this is a swipe, not a tap
const double SWIPE_MIN = 30;       // the shortest swipe that scrolls or turns
const double LONG_PRESS_MS = 550;  // held this long without moving: back

struct Touch {
    int active;         // a finger is down
    int fingers;        // the most fingers down together in this touch
    int done;           // the touch already did its action (a long press)
    double start_x, start_y, x, y;
    long timer;         // the long press's timeout, 0 when none
};

Touch s_touch;
int s_tap_x = 0, s_tap_y = 0, s_tap_frames = 0;

void push_message(int type, int x, int y) {
    WinMessage message{};
    message.type = type;
    message.x = x;
    message.y = y;
    window_queue_push(message);
}

void push_key(int vk) {
    WinMessage message{};
    message.type = WM_KEYDOWN;
    message.key = vk;
    window_queue_push(message);
    message.type = WM_KEYUP;
    window_queue_push(message);
}

void go_back(double client_x, double client_y) {
    int x, y;
    web_map_point(client_x, client_y, &x, &y);
    push_message(WM_RBUTTONDOWN, x, y);
    push_message(WM_RBUTTONUP, x, y);
}

void cancel_long_press() {
    if (s_touch.timer) emscripten_clear_timeout(s_touch.timer);
    s_touch.timer = 0;
}

void on_long_press(void*) {
    s_touch.timer = 0;
    if (!s_touch.active || s_touch.done || s_touch.fingers != 1) return;
    s_touch.done = 1;
    go_back(s_touch.x, s_touch.y);
}

// The press and release of a tap, two browser frames after its move: by then the
// viewer has drawn a frame with the pointer over the link.
EM_BOOL press_after_frames(double, void*) {
    if (++s_tap_frames < 2) return EM_TRUE;
    push_message(WM_LBUTTONDOWN, s_tap_x, s_tap_y);
    push_message(WM_LBUTTONUP, s_tap_x, s_tap_y);
    return EM_FALSE;
}

void tap(double client_x, double client_y) {
    web_map_point(client_x, client_y, &s_tap_x, &s_tap_y);
    push_message(WM_MOUSEMOVE, s_tap_x, s_tap_y);
    s_tap_frames = 0;
    emscripten_request_animation_frame_loop(press_after_frames, nullptr);
}

// What a finished touch did: a tap, a swipe, a two-finger tap, or nothing.
void finish() {
    cancel_long_press();
    s_touch.active = 0;
    if (s_touch.done) return;
    double dx = s_touch.x - s_touch.start_x, dy = s_touch.y - s_touch.start_y;
    double distance = std::fmax(std::fabs(dx), std::fabs(dy));
    if (s_touch.fingers >= 2) {
        if (distance <= TAP_SLOP) go_back(s_touch.start_x, s_touch.start_y);
        return;
    }
    if (distance <= TAP_SLOP) {
        tap(s_touch.start_x, s_touch.start_y);
    } else if (distance >= SWIPE_MIN && std::fabs(dy) >= std::fabs(dx)) {
        // A finger moved up pulls the text up: forward, as a notch of the wheel down.
        WinMessage message{};
        message.type = WM_MOUSEWHEEL;
        message.wheel = dy < 0 ? -120 : 120;
        web_map_point(s_touch.start_x, s_touch.start_y, &message.x, &message.y);
        window_queue_push(message);
    } else if (distance >= SWIPE_MIN) {
        push_key(dx < 0 ? VK_NEXT : VK_PRIOR);
    }
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* event, void*) {
    int down = 0;
    const EmscriptenTouchPoint* first = nullptr;
    for (int i = 0; i < event->numTouches; i++) {
        const EmscriptenTouchPoint& point = event->touches[i];
        // Points lifted by this event are still listed, marked as changed.
        int lifted = point.isChanged && (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
        if (lifted) continue;
        down++;
        if (!first) first = &point;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !s_touch.active && web_covers_skipped()) {
        s_touch = Touch{};
        s_touch.active = 1;
        s_touch.done = 1;   // the touch ended the covers and does nothing more
    } else if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        if (!s_touch.active) {
            s_touch = Touch{};
            s_touch.active = 1;
            s_touch.start_x = s_touch.x = first ? first->clientX : 0;
            s_touch.start_y = s_touch.y = first ? first->clientY : 0;
            s_touch.timer = emscripten_set_timeout(on_long_press, LONG_PRESS_MS, nullptr);
        }
        if (down > s_touch.fingers) s_touch.fingers = down;
        if (s_touch.fingers > 1) cancel_long_press();
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && s_touch.active && first) {
        s_touch.x = first->clientX;
        s_touch.y = first->clientY;
        if (std::fmax(std::fabs(s_touch.x - s_touch.start_x), std::fabs(s_touch.y - s_touch.start_y)) > TAP_SLOP)
            cancel_long_press();
    } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
        cancel_long_press();
        s_touch.active = 0;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHEND && s_touch.active && down == 0) {
        finish();
    }
    EM_ASM({ document.getElementById("canvas").focus(); });
    return EM_TRUE;
}

}  // namespace

void web_touch_listen(int on) {
    const char* canvas = WEB_CANVAS;
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, on ? on_touch : nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, on ? on_touch : nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, on ? on_touch : nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, on ? on_touch : nullptr);
    if (!on) cancel_long_press();
}
