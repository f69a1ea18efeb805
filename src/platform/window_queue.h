// The window's message queue as a backend sees it: the backend only feeds it from its
// own events, the rest (the termination signal, scripted input, the quit message, the
// order of taking) is written once in window_queue.cpp over these three calls.
#pragma once

#include "platform/window.h"

// Implemented by each backend: 1 while its window system is up (window_init has run
// and window_destroy has not), so that messages may be queued.
int window_events_up();
// Implemented by each backend: turns the events its window system has waiting into
// messages with window_queue_push, in the order they came, and returns at once.
void window_pump_events();
// 1 while messages wait in the queue.
int window_queue_waiting();
// The descriptor window_wake_on_input gave (-1 for none), which a backend's
// window_wait_event watches beside its window system's events.
int window_wake_descriptor();

// Puts one message at the end of the queue (positions in 640 x 480 client
// coordinates). Messages that come while the window system is down are dropped.
void window_queue_push(const WinMessage& message);
// Empties the queue: a backend calls it when its window system goes down.
void window_queue_clear();

// The one table of keys with a virtual-key code and a name of their own: the name
// scripts use, and the key's `code` in the web's keyboard events (the left one of a
// pair; `code_right` for the right one).
struct WindowKey {
    int vk;
    const char* name;
    const char* code;
    const char* code_right;
};
extern const WindowKey WINDOW_KEYS[];
extern const int WINDOW_KEY_COUNT;
// The virtual-key code of a key by its `code` (either of a pair), or 0.
int window_key_by_code(const char* code);
// The key a keypad key stands for with NumLock off, by the character printed on it
// ('0' to '9' or '.'): the arrows, Page Up and Down, Home, End, Insert and Delete
// ('8' is Up, '5' stands for nothing). 0 for the rest.
int window_keypad_key(char printed);
