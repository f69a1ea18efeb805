// The keypad as the window layer translates it: with NumLock off its keys are the
// arrows, Page Up and Down, Home, End, Insert and Delete they are marked with (SDL
// names them by their digits and clears KMOD_NUM); with NumLock on they are digits,
// which the viewer does not use. Its Enter is Enter either way.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window.h"
#include "viewer_fixture.h"

namespace {

// The virtual-key code of a key going down with the given modifiers, as the window
// procedure would receive it.
int translated(SDL_Keycode sym, Uint16 mod) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    SDL_PushEvent(&event);
    WinMessage message{};
    int key = -1;
    while (window_poll(&message)) {
        if (message.type == WM_KEYDOWN) key = message.key;
    }
    return key;
}

TEST(Keypad, NumLockOffGivesTheKeysItsKeysAreMarkedWith) {
    MessageQueue queue;
    struct Case {
        SDL_Keycode sym;
        int off, on;  // without and with NumLock
    } cases[] = {
        {SDLK_KP_8, VK_UP, VK_OTHER},      {SDLK_KP_2, VK_DOWN, VK_OTHER},     {SDLK_KP_4, VK_LEFT, VK_OTHER},
        {SDLK_KP_6, VK_RIGHT, VK_OTHER},   {SDLK_KP_9, VK_PRIOR, VK_OTHER},    {SDLK_KP_3, VK_NEXT, VK_OTHER},
        {SDLK_KP_7, VK_HOME, VK_OTHER},    {SDLK_KP_1, VK_END, VK_OTHER},      {SDLK_KP_0, VK_INSERT, VK_OTHER},
        {SDLK_KP_PERIOD, VK_DELETE, VK_OTHER}, {SDLK_KP_5, VK_OTHER, VK_OTHER}, {SDLK_KP_ENTER, VK_RETURN, VK_RETURN},
        {SDLK_UP, VK_UP, VK_UP},           {SDLK_8, '8', '8'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translated(c.sym, KMOD_NONE), c.off) << SDL_GetKeyName(c.sym) << " with NumLock off";
        EXPECT_EQ(translated(c.sym, KMOD_NUM), c.on) << SDL_GetKeyName(c.sym) << " with NumLock on";
        EXPECT_EQ(translated(c.sym, KMOD_LSHIFT), c.off) << SDL_GetKeyName(c.sym) << " with Shift";
    }
}

}  // namespace
