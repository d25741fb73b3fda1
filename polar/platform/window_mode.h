#pragma once

#include <allegro5/allegro.h>

// The window's mode. F11 or Alt+Enter switches between a window and full
// screen on the monitor the window is on; the window can also be resized.
// Whenever the window is not of the game's own size, the picture is scaled
// onto it (present.h). These keys and the resizing belong to the window:
// the game never sees them.

// Display flags added to the game's own for its window: resizable.
int windowModeDisplayFlags();

// Once the window exists: goes full screen when asked for, and the picture
// follows the window's size. The display must be the current one.
void windowModeStart(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight,
                     bool fullscreen);

// Looks at one event of the game's queue. Handles F11, Alt+Enter and a
// resize of the window; true when the event was one of those and the game
// must not see it. An Alt held when the window loses the keyboard counts as
// released.
bool windowModeTakeEvent(ALLEGRO_DISPLAY* display, const ALLEGRO_EVENT& event, int pictureWidth,
                         int pictureHeight);

// Switches between a window and full screen, then follows the new size.
void windowModeToggle(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight);

// What a key event means to the window. Columns of the decision: the event
// type, the key, whether an Alt key is held.
enum class WindowKey { kNone, kToggle, kSwallow };
WindowKey windowModeKey(int eventType, int keycode, bool altHeld);
