#pragma once

#include <allegro5/allegro.h>

#include "replay/ghost_track.h"

// The ghost: while a level with a best run is played, a see-through Santa
// walks the best run's path tick for tick, and at each dolphin fed a short
// note tells how far this game is ahead ("-0:03.2") or behind ("+0:01.0").
// G shows and hides it, remembered in the settings file ("ghost=0").
//
// Its places are those the best game's Santa stood at, written beside the
// best run when it was kept, not worked out by playing the run again: the
// world lives in one set of global objects, which the game being played
// holds.

// A game begins on the level: the best run's ghost is read, if it has one.
void ghostGameBegins(const std::string& level);
// After each tick of a played game: the note when a dolphin was fed.
void ghostNoteTick(int tick, bool dolphinJustFed, int dolphinIndex);
// G while a game is played (unless the player gave G to an action); true
// when it was taken.
bool ghostTakeEvent(const ALLEGRO_EVENT& event);
// The ghost over the lit scene, and the note; once a frame.
void drawGhost();
// The path being shown (for tests); empty without a ghost.
const GhostTrack& ghostShown();
// The note now showing ("" when none).
const std::string& ghostNote();
// Where the ghost of a level is kept: "level1-best.ghost".
std::string ghostFileName(const std::string& level);
