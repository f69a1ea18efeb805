// The SDL window and the translation of SDL events into window messages.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/codepage.h"
#include "platform/signals.h"
#include "platform/window.h"
#include "platform/window_sdl.h"

// s_window stays null until window_create succeeds. s_video_up is set by window_init and cleared
// by window_destroy. Most calls below check one of them before they touch SDL.
static SDL_Window* s_window = nullptr;
// This is the event type that window_init registers. translate turns events of this type into
// WM_QUIT. It starts at (Uint32)-1, the value SDL_RegisterEvents returns when it cannot register.
static Uint32 s_quit_event = (Uint32)-1;
static int s_video_up = 0;
// When a mapper is set, it rewrites the positions of real mouse events in place. Scripted events
// skip it (see set_position).
static void (*s_mapper)(int* x, int* y) = nullptr;

SDL_Window* window_sdl_handle() { return s_window; }
void window_set_coordinate_mapper(void (*mapper)(int* x, int* y)) { s_mapper = mapper; }
int window_exists() { return s_window != nullptr; }

// A second call returns 1 without setting SDL up again. If SDL_InitSubSystem fails, s_video_up
// stays 0, so a later call tries again.
int window_init() {
    if (s_video_up) return 1;
    // The viewer handles termination signals itself (platform/signals.h).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 0;
    s_quit_event = SDL_RegisterEvents(1);
    s_video_up = 1;
    return 1;
}

int window_create(const char* title_cp1250, int width, int height, int fullscreen) {
    // Without a window system there is no window, and the call returns 0.
    if (!window_init()) return 0;
    SDL_DisplayMode mode;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    // The window is centred on display 0 by hand when that display's desktop mode is known. On
    // 1920 x 1080 a 640 x 480 window is placed at (640, 300). If the mode cannot be read, SDL
    // centres the window itself.
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        x = (mode.w - width) / 2;
        y = (mode.h - height) / 2;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The title is converted from code page 1250 to UTF-8 because SDL takes UTF-8 titles.
    std::string title = cp1250_to_utf8(title_cp1250);
    s_window = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    // On failure the window system stays up, and window_last_error reports SDL's message.
    if (!s_window) return 0;
    // No window surface here: the display's presenter draws through a renderer on
    // this window (the two cannot share it) and shows black as soon as it opens.
    SDL_RaiseWindow(s_window);
    return 1;
}

const char* window_last_error() { return SDL_GetError(); }

// This can be called at any time, even when nothing was created. Both flags are reset afterwards,
// so the next window_init starts again from scratch.
void window_destroy() {
    if (s_window) SDL_DestroyWindow(s_window);
    s_window = nullptr;
    if (s_video_up) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    s_video_up = 0;
}

// The registered event is pushed rather than SDL_QUIT, so it reaches the loop as WM_QUIT and not
// WM_CLOSE. Before window_init nothing is pushed.
void window_post_quit() {
    if (!s_video_up) return;
    SDL_Event event{};
    event.type = s_quit_event;
    SDL_PushEvent(&event);
}

// The SDL key of every key that has a virtual-key code of its own (window_keys.cpp
// names them for scripts).
static const struct {
    // The table is read in both directions: translate_key maps SDL keys to virtual-key codes, and
    // sdl_key maps back. Only the left modifiers appear, so scripted modifiers become left keys.
    // translate_key handles the right ones separately.
    int vk;
    SDL_Keycode sym;
} k_keys[] = {
    {VK_ESCAPE, SDLK_ESCAPE}, {VK_PRIOR, SDLK_PAGEUP}, {VK_NEXT, SDLK_PAGEDOWN}, {VK_LEFT, SDLK_LEFT},
    {VK_RIGHT, SDLK_RIGHT},   {VK_UP, SDLK_UP},        {VK_DOWN, SDLK_DOWN},     {VK_HOME, SDLK_HOME},
    {VK_END, SDLK_END},       {VK_RETURN, SDLK_RETURN}, {VK_F1, SDLK_F1},        {VK_F2, SDLK_F2},
    {VK_F3, SDLK_F3},         {VK_F4, SDLK_F4},        {VK_F5, SDLK_F5},         {VK_F6, SDLK_F6},
    {VK_F7, SDLK_F7},         {VK_F8, SDLK_F8},        {VK_F9, SDLK_F9},         {VK_F10, SDLK_F10},
    {VK_F11, SDLK_F11},       {VK_F12, SDLK_F12},      {VK_SPACE, SDLK_SPACE},   {VK_TAB, SDLK_TAB},
    {VK_BACK, SDLK_BACKSPACE}, {VK_INSERT, SDLK_INSERT}, {VK_DELETE, SDLK_DELETE}, {VK_SHIFT, SDLK_LSHIFT},
    {VK_CONTROL, SDLK_LCTRL}, {VK_MENU, SDLK_LALT},    {VK_CAPITAL, SDLK_CAPSLOCK},
};

// With NumLock off the keypad's keys are the arrows, Page Up and Down, Home, End,
// Insert and Delete they are marked with (SDL still names them by their digits).
static int keypad_key(SDL_Keycode key) {
    // Keypad 5 is not listed. It returns 0 here and falls through to VK_OTHER in translate_key.
    switch (key) {
        case SDLK_KP_8: return VK_UP;
        case SDLK_KP_2: return VK_DOWN;
        case SDLK_KP_4: return VK_LEFT;
        case SDLK_KP_6: return VK_RIGHT;
        case SDLK_KP_9: return VK_PRIOR;
        case SDLK_KP_3: return VK_NEXT;
        case SDLK_KP_7: return VK_HOME;
        case SDLK_KP_1: return VK_END;
        case SDLK_KP_0: return VK_INSERT;
        case SDLK_KP_PERIOD: return VK_DELETE;
        default: return 0;
    }
}

// Keys are resolved in this order: right-hand modifiers and keypad Enter, then the keypad when
// NumLock is off, then the table, then letters and digits. For example, SDLK_q gives 'A' + 16 =
// 'Q'. With NumLock on, keypad 8 matches neither the table nor SDLK_8, so it becomes VK_OTHER.
static int translate_key(const SDL_Keysym& keysym) {
    SDL_Keycode key = keysym.sym;
    switch (key) {
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_RALT: return VK_MENU;
        default: break;
    }
    // The keypad is tested before the table, so keypad 0 with NumLock off becomes VK_INSERT.
    if (!(keysym.mod & KMOD_NUM) && keypad_key(key)) return keypad_key(key);
    for (const auto& k : k_keys) {
        if (k.sym == key) return k.vk;
    }
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    return VK_OTHER;
}

// This is the reverse of translate_key. Virtual-key codes with no SDL key, such as VK_OTHER, give
// SDLK_UNKNOWN, which window_push_key drops.
static SDL_Keycode sdl_key(int vk) {
    for (const auto& k : k_keys) {
        if (k.vk == vk) return k.sym;
    }
    if (vk >= 'A' && vk <= 'Z') return SDLK_a + (vk - 'A');
    if (vk >= '0' && vk <= '9') return SDLK_0 + (vk - '0');
    return SDLK_UNKNOWN;
}

// Mouse events a script puts into the queue carry this device id: their positions
// are already in 640 x 480 client coordinates.
static const Uint32 k_script_mouse = 0x5C1217u;

// The device defaults to 0, which is never the script's id. Wheel positions therefore always go
// through the mapper.
static void set_position(WinMessage* message, int x, int y, Uint32 device = 0) {
    if (s_mapper && device != k_script_mouse) s_mapper(&x, &y);
    message->x = x;
    message->y = y;
}

// Fills message from one SDL event; 0 for events the window procedure does not see.
static int translate(const SDL_Event& event, WinMessage* message) {
    *message = WinMessage{};
    // The registered type is not a constant, so it is tested before the switch rather than as a
    // case.
    if (event.type == s_quit_event) return message->type = WM_QUIT, 1;
    switch (event.type) {
        case SDL_QUIT: message->type = WM_CLOSE; return 1;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: message->type = WM_CLOSE; return 1;
                // Restoring the window sends WM_ACTIVATE with minimized left at 0. That is how the
                // two cases are told apart.
                case SDL_WINDOWEVENT_MINIMIZED: message->type = WM_ACTIVATE; message->minimized = 1; return 1;
                case SDL_WINDOWEVENT_RESTORED: message->type = WM_ACTIVATE; return 1;
                case SDL_WINDOWEVENT_EXPOSED: message->type = WM_PAINT; return 1;
                // A move and a size change both become WM_SIZE.
                case SDL_WINDOWEVENT_MOVED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: message->type = WM_SIZE; return 1;
                default: return 0;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            message->type = event.type == SDL_KEYDOWN ? WM_KEYDOWN : WM_KEYUP;
            // Key messages carry no position.
            message->key = translate_key(event.key.keysym);
            return 1;
        case SDL_MOUSEMOTION:
            message->type = WM_MOUSEMOVE;
            set_position(message, event.motion.x, event.motion.y, event.motion.which);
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
                // The middle button and any other button give 0, so window_poll skips them.
                return 0;
            }
            set_position(message, event.button.x, event.button.y, event.button.which);
            return 1;
        }
        case SDL_MOUSEWHEEL: {
            int notches = event.wheel.y;
            // When the direction is flipped the count is negated, so the sign means the same
            // physical direction either way. Each notch counts 120, so y = -2 gives -240. A wheel
            // event with y = 0, such as a purely horizontal scroll, is dropped.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) return 0;
            message->type = WM_MOUSEWHEEL;
            message->wheel = notches * 120;
            int x = 0, y = 0;
            // SDL's wheel event has no position here, so the pointer's current position is used.
            SDL_GetMouseState(&x, &y);
            set_position(message, x, y);
            return 1;
        }
        default: return 0;
    }
}

int window_poll(WinMessage* message) {
    // A termination signal closes the window as its close box does.
    if (signals_take_close()) {
        *message = WinMessage{};
        message->type = WM_CLOSE;
        return 1;
    }
    // Without a window system the call returns 0 at once, and only a termination signal can
    // produce a message.
    if (!s_video_up) return 0;
    SDL_Event event;
    // Events that translate rejects are consumed and discarded. The loop keeps going until one
    // yields a message or SDL has none left.
    while (SDL_PollEvent(&event)) {
        if (translate(event, message)) return 1;
    }
    return 0;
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
    // An "offscreen" or "dummy" video driver counts as headless. A missing DISPLAY and
    // WAYLAND_DISPLAY, or a message box that fails to show, also sends the text to standard error.
    // The box is shown without a parent window.
    bool headless = driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    if (headless || (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) ||
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr) != 0) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
}

// Scripted input: events put into the same queue as real input.

static Uint32 window_id() { return s_window ? SDL_GetWindowID(s_window) : 0; }

void window_push_key(int vk, int down) {
    SDL_Keycode sym = sdl_key(vk);
    // Keys with no SDL equivalent, and keys pushed before window_init, are dropped. The event is
    // zero-initialised, so its modifiers are 0 and NumLock counts as off when translate_key reads
    // it.
    if (sym == SDLK_UNKNOWN || !s_video_up) return;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = window_id();
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    SDL_PushEvent(&event);
}

void window_push_mouse_move(int x, int y) {
    if (!s_video_up) return;
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window_id();
    // The script's device id makes set_position leave these coordinates unmapped.
    event.motion.which = k_script_mouse;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

static void push_button(Uint8 button, int down, int x, int y) {
    if (!s_video_up) return;
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.windowID = window_id();
    event.button.which = k_script_mouse;
    event.button.button = button;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // The count of clicks is always 1; a double click would take two separate pushes.
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void window_push_button(int right, int down, int x, int y) {
    push_button(right ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT, down, x, y);
}

void window_push_side_button(int button, int down, int x, int y) {
    push_button(button == 1 ? SDL_BUTTON_X1 : SDL_BUTTON_X2, down, x, y);
}

void window_push_wheel(int notches) {
    if (!s_video_up || notches == 0) return;
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window_id();
    event.wheel.which = k_script_mouse;
    event.wheel.y = notches;
    // The direction is set to normal so that translate does not negate the count. A count of 0 is
    // dropped here, as translate would drop it too.
    event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&event);
}

void window_push_close() {
    if (!s_video_up) return;
    SDL_Event event{};
    // A close is pushed as a window event, so it becomes WM_CLOSE just as a click on the close box
    // does.
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window_id();
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&event);
}
