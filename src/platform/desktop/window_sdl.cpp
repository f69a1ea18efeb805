// The SDL window, and its events turned into window messages for the queue
// (platform/window_queue.cpp), which holds the scripted input too.
#include <SDL.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/codepage.h"
#include "platform/desktop/window_sdl.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "platform/window_queue.h"

static SDL_Window* s_window = nullptr;
static int s_video_up = 0;
static void (*s_mapper)(int* x, int* y) = nullptr;

SDL_Window* window_sdl_handle() { return s_window; }
void window_set_coordinate_mapper(void (*mapper)(int* x, int* y)) { s_mapper = mapper; }
int window_exists() { return s_window != nullptr; }
int window_events_up() { return s_video_up; }

int window_init() {
    if (s_video_up) return 1;
    // The viewer handles termination signals itself (platform/signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    s_video_up = 1;
    return 1;
}

int window_create(const char* title_cp1250, int width, int height, int fullscreen) {
    if (!window_init()) return 0;
    SDL_DisplayMode mode;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        x = (mode.w - width) / 2;
        y = (mode.h - height) / 2;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string title = cp1250_to_utf8(title_cp1250);
    s_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!s_window) return 0;
    // No window surface here: the display's presenter draws through a renderer on
    // this window (the two cannot share it) and shows black as soon as it opens.
    SDL_RaiseWindow(s_window);
    return 1;
}

const char* window_last_error() { return SDL_GetError(); }

void window_destroy() {
    if (s_window) SDL_DestroyWindow(s_window);
    s_window = nullptr;
    if (s_video_up) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s_video_up = 0;
    window_queue_clear();
}

// The virtual-key code of an SDL key, by the name SDL gives it: the key table's names
// are SDL's, but for the two keys of a pair ("Left Shift", "Right Ctrl"), and the
// keypad's keys are "Keypad" and what is printed on them.
static int translate_key(const SDL_Keysym& keysym) {
    const char* name = SDL_GetKeyName(keysym.sym);
    if (std::strncmp(name, "Keypad ", 7) == 0) {
        const char* printed = name + 7;
        if (std::strcmp(printed, "Enter") == 0) return VK_RETURN;
        // With NumLock off its keys are the ones they are marked with; with it on,
        // digits the viewer does not use.
        int marked = printed[0] && !printed[1] ? window_keypad_key(printed[0]) : 0;
        return marked && !(keysym.mod & KMOD_NUM) ? marked : VK_OTHER;
    }
    if (std::strncmp(name, "Left ", 5) == 0) name += 5;
    else if (std::strncmp(name, "Right ", 6) == 0) name += 6;
    int vk = window_key_code(name);
    return vk ? vk : VK_OTHER;
}

static void set_position(WinMessage* message, int x, int y) {
    if (s_mapper) s_mapper(&x, &y);
    message->x = x;
    message->y = y;
}

// Fills message from one SDL event; 0 for events the window procedure does not see.
static int translate(const SDL_Event& event, WinMessage* message) {
    *message = WinMessage{};
    switch (event.type) {
        case SDL_QUIT: message->type = WM_CLOSE; return 1;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: message->type = WM_CLOSE; return 1;
                case SDL_WINDOWEVENT_MINIMIZED: message->type = WM_ACTIVATE; message->minimized = 1; return 1;
                case SDL_WINDOWEVENT_RESTORED: message->type = WM_ACTIVATE; return 1;
                case SDL_WINDOWEVENT_EXPOSED: message->type = WM_PAINT; return 1;
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: message->type = WM_SIZE; return 1;
                default: return 0;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            message->type = event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP;
            message->key = translate_key(event.key.keysym);
            return 1;
        case SDL_MOUSEMOTION:
            message->type = WM_MOUSEMOVE;
            set_position(message, event.motion.x, event.motion.y);
            return 1;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT) message->type = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
            else if (event.button.button == SDL_BUTTON_RIGHT) message->type = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
            else if (event.button.button == SDL_BUTTON_X1 || event.button.button == SDL_BUTTON_X2) {
                message->type = down ? WM_XBUTTONDOWN : WM_XBUTTONUP;
                message->button = event.button.button == SDL_BUTTON_X1 ? 1 : 2;
            } else {
                return 0;
            }
            set_position(message, event.button.x, event.button.y);
            return 1;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) return 0;
            message->type = WM_MOUSEWHEEL;
            message->wheel = notches * 120;
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            set_position(message, x, y);
            return 1;
        }
        default: return 0;
    }
}

void window_pump_events() {
    if (!s_video_up) return;
    SDL_Event event;
    WinMessage message;
    while (SDL_PollEvent(&event)) {
        if (translate(event, &message)) window_queue_push(message);
    }
}

void window_capture_mouse(int on) {
    if (s_video_up) SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void window_show_pointer(int visible) {
    if (s_video_up) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void window_get_position(int* x, int* y) {
    *x = *y = 0;
    if (s_window) SDL_GetWindowPosition(s_window, x, y);
}

void window_set_position(int x, int y) {
    if (s_window) SDL_SetWindowPosition(s_window, x, y);
}

void window_message_box(const char* text, const char* caption) {
    // Without a display (or under a test) the message goes to standard error.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    bool headless = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (headless || (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
}

void window_wait(int microseconds) {
    if (microseconds > 0) usleep((useconds_t)microseconds);
}

// Sleeps at most `microseconds`; 1 when the wake descriptor (window_wake_on_input)
// has input, which ends the sleep at once.
static int sleep_or_wake(int microseconds) {
    int fd = window_wake_descriptor();
    if (fd < 0) {
        usleep((useconds_t)microseconds);
        return 0;
    }
    pollfd wake = {fd, POLLIN, 0};
    return poll(&wake, 1, (microseconds + 999) / 1000) > 0;
}

// Looks for events in slices of 10 ms: SDL's own wait wakes every millisecond where
// it cannot sleep in the window system's queue (the offscreen driver, and X11 whenever
// it polls joysticks or sensors). A watched folder's events end a slice at once.
int window_wait_event(int microseconds) {
    auto start = std::chrono::steady_clock::now();
    auto waited = [start] {
        auto gone = std::chrono::steady_clock::now() - start;
        return (int)std::chrono::duration_cast<std::chrono::microseconds>(gone).count();
    };
    if (!s_video_up || microseconds <= 0) return 0;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || signals_received()) break;
        int left = microseconds - waited();
        if (left <= 0) break;
        if (sleep_or_wake(left < 10000 ? left : 10000)) break;
    }
    return waited();
}

// A desktop process always ends through its shutdown or the fatal path.
void window_set_leaving(void (*)()) {}
