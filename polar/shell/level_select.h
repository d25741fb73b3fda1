#pragma once

#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "shell/controls.h"

// What the level select shows and which entry is chosen, apart from its
// drawing: one row a level with its name, its best time and whether it is
// open, and a cursor that moves over every row (a locked level shows what is
// to come) but plays only an open one.

struct LevelRow {
    int level = 0;  // from 1
    std::string name;
    bool open = false;
    bool won = false;
    std::string status;  // "Best 1:23.4", "not won yet" or "locked"
};

struct LevelSelect {
    std::vector<LevelRow> rows;
    int chosen = 1;  // the level the cursor is on
};

// The rows for the campaign as the results stand, with `chosen` kept when it
// names a level of the campaign and the next level to play otherwise.
LevelSelect levelSelectMake(const Campaign& campaign, const ResultsBook& book, int chosen);
// The cursor one row up (step -1) or down (+1), stopping at the ends.
void levelSelectMove(LevelSelect* select, int step);
// The level to play when the chosen row is taken, or 0 for a locked one.
int levelSelectTake(const LevelSelect& select);
// After a won level: the level after it where there is one, else the same.
int levelSelectAfterWin(const Campaign& campaign, int wonLevel);

enum class LevelSelectAction { kNone, kPlay, kBack };
// One command on the level select: Up and Down (W and S, the stick, the
// d-pad) move the cursor, Space (the pad's first button) plays an open
// level, Escape (or the pad's Start) goes back to the start screen. The
// other commands are not the list's.
LevelSelectAction levelSelectTakeCommand(LevelSelect* select, const ControlCommand& command);
