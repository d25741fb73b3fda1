#pragma once

#include "campaign/campaign.h"

// The level select, between the start screen's "Play" and a game: the
// campaign's levels under the title, run over the main event queue as the
// start screen is. The rules of what it shows are shell/level_select.

// Read at start-up (levelSelectLoad); lives for the whole run. Defined here.
extern Campaign campaign;
// The level the cursor was on when the list was left; kept between visits.
extern int levelChosen;

// Reads the campaign table (its warnings go to the log) and puts the cursor
// on the level the player comes back to.
void levelSelectLoad();
// After a won level: the list comes next, on the level after it.
void levelSelectAfterWonGame(int wonLevel);
// Whether the list is due before the start screen's menu (after a win);
// true once.
bool levelSelectDue();

enum class LevelSelectExit { kPlay, kBack, kClosed };
// Runs the list until a level is played (the game then starts: state 1),
// Escape goes back, or the window is closed (the running flag cleared).
LevelSelectExit runLevelSelect();
// Whether runLevelSelect is taking the keys now.
bool levelSelectShown();

// Makes the level the world the next game plays in; false, with a log line,
// when it cannot be loaded.
bool levelLoad(int level);
