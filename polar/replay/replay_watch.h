#pragma once

#include <allegro5/allegro.h>

#include <functional>

#include "replay/replay_format.h"

// `polar --replay FILE`: a run played back in the window, tick for tick as it
// was played, with its pauses. The watcher pauses with P or Pause, plays at
// 1, 2 or 4 times the speed with the keys 1, 2 and 4, and leaves with
// Escape; when the run's game is over, the program ends. Watched from the
// level select, the end (or Escape) calls back instead, the game left at the
// start screen and the player's own games recorded again.

// Begins the run's game in the window (the game's objects exist). With
// backFromRun, the program goes on after the run: it is called once the run
// is over or left.
void replayWatchBegin(const Replay& replay, std::function<void()> backFromRun = nullptr);
// One event of the main loop while watching; true when it was taken.
bool replayWatchTakeEvent(const ALLEGRO_EVENT& event);
// The corner note: "REPLAY", the speed, and the run's tick.
void drawReplayNote();
