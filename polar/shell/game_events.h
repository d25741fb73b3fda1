#pragma once

#include <allegro5/allegro.h>

#include <vector>

#include "shell/controls.h"

// The events of play, from the main loop's queue: keys and pads through the
// controls, the tick, the window's close and its loss of the keyboard. Tests
// feed events here as the queue does.

// What the keys and pads hold, for play and the start screen alike (the
// start screen sees their releases too, so nothing stays held behind it).
extern Controls gameControls;

// The commands a key or pad event means (none for other events).
std::vector<ControlCommand> controlCommandsOf(const ALLEGRO_EVENT& event);
// Gives Santa one of his keys as the design's key event.
void giveSantaKey(const ControlCommand& command);
// One event of the main loop while a game shows (not the start screen).
void handleGameEvent(const ALLEGRO_EVENT& event);
