#pragma once

// The title and the "Play" / "Exit" menu, run whenever the game state is the
// start screen. Its own loop runs over the main event queue.

// 1 for "Play", 2 for "Exit"; kept between visits. Defined here.
extern int menuSelection;

constexpr int kMenuPlay = 1;
constexpr int kMenuExit = 2;

// Returns 0 after "Play" (game state 1), -1 after "Exit" or a window close
// (the system's running flag cleared).
int runStartScreen();
