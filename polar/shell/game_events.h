#pragma once

#include <allegro5/allegro.h>

#include <vector>

#include "shell/controls.h"

// The events of play, from the main loop's queue: keys and pads through the
// controls, the pause menu's keys and mouse, the tick, the window's close and
// its loss of the keyboard (a pause, when the player's settings say so). Tests
// feed events here as the queue does.

// What the keys and pads hold, for play and the start screen alike (the
// start screen sees their releases too, so nothing stays held behind it).
extern Controls gameControls;

// The commands a key or pad event means (none for other events).
std::vector<ControlCommand> controlCommandsOf(const ALLEGRO_EVENT& event);
// The player's keys and pad from now on (start-up, the options screen):
// what was held is let go, Santa's keys too unless paused.
void gameControlsUse(const ControlSettings& settings);
// Gives Santa one of his keys as the design's key event.
void giveSantaKey(const ControlCommand& command);
// One event of the main loop while a game shows (not the start screen).
void handleGameEvent(const ALLEGRO_EVENT& event);
