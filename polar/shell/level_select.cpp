/*
 * Builds the list of the campaign's levels from the campaign and the results, and turns commands
 * into moves and choices on it. The rows are a snapshot, so a new win shows only after
 * levelSelectMake runs again. Levels count from 1, rows from 0.
 */
#include "shell/level_select.h"

#include "shell/game_run.h"

LevelSelect levelSelectMake(const Campaign& campaign, const ResultsBook& book, int chosen) {
    LevelSelect select;
    const int count = static_cast<int>(campaign.levels.size());
    for (int level = 1; level <= count; ++level) {
        LevelRow row;
        row.level = level;
        row.name = campaign.levels[static_cast<size_t>(level - 1)].name;
        row.open = campaignOpen(campaign, book, level);
        row.won = resultsWon(book, level);
        if (row.won) {
            row.status = "Best " + formatClockTenths(resultsBest(book, level));
        } else {
            row.status = row.open ? "not won yet" : "locked";
        }
        select.rows.push_back(row);
    }
    // A choice outside the list, such as 0, falls back to the campaign's next level.
    select.chosen = chosen >= 1 && chosen <= count ? chosen : campaignNextLevel(campaign, book);
    return select;
}

// Stops at both ends without wrapping, and may rest on a locked level.
void levelSelectMove(LevelSelect* select, int step) {
    const int next = select->chosen + step;
    if (next >= 1 && next <= static_cast<int>(select->rows.size())) {
        select->chosen = next;
    }
}

// 0 means nothing can be played: the list is empty or the level is locked.
int levelSelectTake(const LevelSelect& select) {
    if (select.chosen < 1 || select.chosen > static_cast<int>(select.rows.size())) {
        return 0;
    }
    const LevelRow& row = select.rows[static_cast<size_t>(select.chosen - 1)];
    return row.open ? row.level : 0;
}

// Of five levels, winning 2 gives 3 and winning 5 stays at 5.
int levelSelectAfterWin(const Campaign& campaign, int wonLevel) {
    return wonLevel < static_cast<int>(campaign.levels.size()) ? wonLevel + 1 : wonLevel;
}

LevelSelectAction levelSelectTakeCommand(LevelSelect* select, const ControlCommand& command) {
    if (command.command == Command::kEscape || command.command == Command::kPause) {
        return LevelSelectAction::kBack;
    }
    if (command.command == Command::kSelect) {
        return levelSelectTake(*select) > 0 ? LevelSelectAction::kPlay : LevelSelectAction::kNone;
    }
    if (command.command != Command::kSantaKeyDown) {
        return LevelSelectAction::kNone;
    }
    if (command.key == ALLEGRO_KEY_UP) {
        levelSelectMove(select, -1);
    } else if (command.key == ALLEGRO_KEY_DOWN) {
        levelSelectMove(select, 1);
    } else if (command.key == ALLEGRO_KEY_SPACE && levelSelectTake(*select) > 0) {
        // Space comes as one of Santa's keys, not as kSelect, so it needs its own test for an open
        // level.
        return LevelSelectAction::kPlay;
    }
    return LevelSelectAction::kNone;
}
