#pragma once

#include <allegro5/allegro.h>

#include "shell/controls.h"

// The pause: in every state of a game (not the start screen) nothing of the
// world moves, the rules' clock and countdowns stand, the snow's two clocks
// stop, the music and a sounding alarm pause. The picture stays, dimmed,
// with "PAUSED" and a menu: Continue, Options, Leave to the start screen.
extern bool gamePaused;

// The pause menu's entries, from 0; Continue whenever a pause begins.
constexpr int kPauseContinue = 0;
constexpr int kPauseOptions = 1;
constexpr int kPauseLeave = 2;
constexpr int kPauseEntries = 3;
extern int pauseSelection;

enum class PauseChoice { kNone, kContinue, kOptions, kLeave };
// One command on the pause menu: up and down move, the fish and Enter
// choose. The pause key and Escape keep their own roles (the caller's).
PauseChoice pauseMenuTakeCommand(const ControlCommand& command);
// One mouse event on the pause menu: pointing chooses, a click takes.
PauseChoice pauseMenuTakePointer(const ALLEGRO_EVENT& event);

// P, Pause, the pad's Start, or the window losing the keyboard; nothing on
// the start screen or when already paused.
void pauseGame();
// The same keys again: everything goes on from the same tick. True when the
// pause ended: the caller then gives Santa the keys as they are held now (he
// is given none while paused).
bool resumeGame();
// Escape while paused: the pause ends without starting again what it
// stopped; Escape's own work follows.
void leavePauseForEscape();
void drawPause();
