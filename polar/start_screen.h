#pragma once

// 1 "Play", 2 "Exit"; kept between visits of the start screen.
extern int menuSelection;

// The start screen's own loop: 0 after "Play" (state 1), -1 after "Exit" or a
// window close (running cleared).
int runStartScreen();
