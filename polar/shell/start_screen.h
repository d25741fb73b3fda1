#pragma once

#include <allegro5/allegro.h>

#include <functional>

// The title and the "Play" / "Options" / "Exit" menu, run whenever the game
// state is the start screen. Its own loop runs over the main event queue.

// 1 for "Play", 2 for "Options", 3 for "Exit"; kept between visits. Defined
// here.
extern int menuSelection;

constexpr int kMenuPlay = 1;
constexpr int kMenuOptions = 2;
constexpr int kMenuExit = 3;

// "Play" opens the level select (a level maker's file plays at once) (shell/level_select_screen),
// and Escape there comes back here. Returns 0 once a level is played (game state 1), -1 after
// "Exit" or a window close (the system's running flag cleared). After a won level the level select
// comes first.
int runStartScreen();

// One frame in the title's look: black, the falling snow and the title, then
// what drawContent adds, the sound note on top, and the frame shown. The
// start screen's menu and the level select are drawn in it.
void drawTitleFrame(const std::function<void()>& drawContent);
// The start screen's frame as its state stands (its loop draws it; so can
// a test).
void drawStartScreen();
// The same without the title image (the options screen).
void drawSnowFrame(const std::function<void()>& drawContent);

enum class StartChoice { kNone, kPlay, kOptions, kExit };
// One key, pad or mouse event on the start screen: moves the selection,
// changes the sound, or chooses. The start screen's loop feeds every such
// event here.
StartChoice startScreenTakeEvent(const ALLEGRO_EVENT& event);
