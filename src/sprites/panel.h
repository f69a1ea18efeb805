// The panel: redrawn every frame, hit tests, button fades and animation steps.
#pragma once

struct Display;
struct Sprite;

// Hit-test mask of the panel's clickable kinds (buttons, empty areas, progress bars).
enum { SPRITE_MASK_PANEL = 5 };

// Draws every panel sprite into the current target; restores the display when a
// counted blit drew nothing.
void panel_refresh(Display* display);
// The first sprite whose kind shares a bit with `mask` and whose current frame at its
// position contains (x, y), edges included; none otherwise. No display is fatal.
Sprite* sprite_hit(Display* display, int x, int y, int mask);
// The sprite under (x, y) for the panel mask; a button found is shown pressed.
Sprite* button_press(Display* display, int x, int y);
// Releases the pressed sprite; 1 when (x, y) is over the same sprite (a click).
int button_release(Display* display, Sprite* sprite, int x, int y);
// One animation tick; 1, or 0 for none or a sprite that is not an animation.
int animation_tick(Sprite* sprite);
