#pragma once

// The options screen, from the start screen and from the pause menu: the
// rows of shell/options_menu drawn over the falling snow, worked with the
// keys, the pad and the mouse. Each change takes effect at once (the sound,
// the window, the keys); the settings file is written when the screen
// closes.

enum class OptionsExit { kBack, kClosed };
// Runs the screen's own loop over the main event queue until Back, Escape
// or the window's close (the system's running flag then cleared).
OptionsExit runOptionsScreen();
// One frame of the screen for the menu as it is (also for the tests).
struct OptionsMenu;
void drawOptionsScreen(const OptionsMenu& menu);
