// The level select's rules: its rows, the cursor, what a key does there.
#include "shell/level_select.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a campaign and the player's best results become a list of levels, and how commands
// move over that list. levelSelectMake joins threeLevels, a ResultsBook and the level asked for
// into rows and a chosen level. levelSelectTakeCommand then moves the choice or answers with an
// action, and levelSelectTake gives the level to play, or 0 if there is none. Levels count from 1
// but the rows are indexed from 0, hence the shifts by one in the checks.
Campaign threeLevels() {
    Campaign campaign;
    campaign.levels = {{"a.tmx", "The Harbour"}, {"b.tmx", "The Bridges"}, {"c.tmx", "The Square"}};
    return campaign;
}

TEST(LevelSelectRows, EachRowShowsItsNameBestAndWhetherItIsOpen) {
    ResultsBook book;
    // The book is indexed by level number and counts tenths of a second: 1234 is 123.4 seconds, or
    // two minutes and 3.4 seconds.
    book.bestWon[1] = 1234;  // 2:03.4
    const LevelSelect select = levelSelectMake(threeLevels(), book, 0);
    ASSERT_EQ(select.rows.size(), 3u);
    struct Expected {
        const char* name;
        bool open;
        bool won;
        const char* status;
    };
    // A win opens the level after it. Level 1 is won, so level 2 is open; level 2 is not, so level
    // 3 stays locked.
    const Expected expected[] = {
        {"The Harbour", true, true, "Best 2:03.4"},
        {"The Bridges", true, false, "not won yet"},
        {"The Square", false, false, "locked"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(select.rows[i].level, static_cast<int>(i) + 1);
        EXPECT_EQ(select.rows[i].name, expected[i].name);
        EXPECT_EQ(select.rows[i].open, expected[i].open);
        EXPECT_EQ(select.rows[i].won, expected[i].won);
        EXPECT_EQ(select.rows[i].status, expected[i].status);
    }
    // No level asked for, or one the campaign lacks: the next to play.
    EXPECT_EQ(select.chosen, 2);
    EXPECT_EQ(levelSelectMake(threeLevels(), book, 4).chosen, 2);
    // An asked-for level is kept if the campaign has it, open or not. Being locked matters only
    // when it is to be played.
    EXPECT_EQ(levelSelectMake(threeLevels(), book, 3).chosen, 3) << "a locked one may be looked at";
}

// Arrows and space reach the list as this one command with the key code in it, so the list has to
// tell the keys apart itself. Escape, pause and mute are commands of their own.
ControlCommand down(int key) {
    return {Command::kSantaKeyDown, key};
}

// Keys from a fresh player's list (only the first level open), each case
// from the first row.
TEST(LevelSelectKeys, TheCursorMovesOverEveryRowAndPlaysOnlyAnOpenOne) {
    struct Case {
        const char* what;
        std::vector<ControlCommand> commands;
        // Each command overwrites the action of the one before, so only the answer to the last one
        // is compared.
        LevelSelectAction last;
        int chosen;
    };
    const Case cases[] = {
        {"space plays the first", {down(ALLEGRO_KEY_SPACE)}, LevelSelectAction::kPlay, 1},
        {"up at the top stays", {down(ALLEGRO_KEY_UP)}, LevelSelectAction::kNone, 1},
        {"down", {down(ALLEGRO_KEY_DOWN)}, LevelSelectAction::kNone, 2},
        {"down past the end stays",
         {down(ALLEGRO_KEY_DOWN), down(ALLEGRO_KEY_DOWN), down(ALLEGRO_KEY_DOWN)},
         LevelSelectAction::kNone,
         3},
        {"space on a locked level does nothing",
         {down(ALLEGRO_KEY_DOWN), down(ALLEGRO_KEY_SPACE)},
         LevelSelectAction::kNone,
         2},
        {"down and up again plays",
         {down(ALLEGRO_KEY_DOWN), down(ALLEGRO_KEY_UP), down(ALLEGRO_KEY_SPACE)},
         LevelSelectAction::kPlay,
         1},
        {"escape goes back", {{Command::kEscape, 0}}, LevelSelectAction::kBack, 1},
        {"the pad's start goes back", {{Command::kPause, 0}}, LevelSelectAction::kBack, 1},
        {"a key let go does nothing",
         {{Command::kSantaKeyUp, ALLEGRO_KEY_SPACE}},
         LevelSelectAction::kNone,
         1},
        {"sideways does nothing",
         {down(ALLEGRO_KEY_LEFT), down(ALLEGRO_KEY_RIGHT)},
         LevelSelectAction::kNone,
         1},
        {"the sound keys are not the list's", {{Command::kMute, 0}}, LevelSelectAction::kNone, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty book leaves only level 1 open.
        LevelSelect select = levelSelectMake(threeLevels(), ResultsBook{}, 1);
        LevelSelectAction action = LevelSelectAction::kNone;
        for (const ControlCommand& command : c.commands) {
            action = levelSelectTakeCommand(&select, command);
        }
        EXPECT_EQ(action, c.last);
        EXPECT_EQ(select.chosen, c.chosen);
        // Asked apart from the action: a locked choice gives 0 whatever the last command was.
        // After three downs the choice is 3, which is locked, so 0 is expected.
        EXPECT_EQ(levelSelectTake(select),
                  select.rows[static_cast<size_t>(c.chosen - 1)].open ? c.chosen : 0);
    }
}

TEST(LevelSelectKeys, AWinChoosesTheNextLevelAndTheLastStays) {
    const Campaign campaign = threeLevels();
    EXPECT_EQ(levelSelectAfterWin(campaign, 1), 2);
    EXPECT_EQ(levelSelectAfterWin(campaign, 2), 3);
    EXPECT_EQ(levelSelectAfterWin(campaign, 3), 3);
    // The level chosen after a win is open by it.
    ResultsBook book;
    book.bestWon[1] = 500;
    // The win on level 1 does two things: it makes 2 the level asked for and it opens it, so the
    // result is 2 and not 0.
    const LevelSelect select = levelSelectMake(campaign, book, levelSelectAfterWin(campaign, 1));
    EXPECT_EQ(levelSelectTake(select), 2);
    // An empty list plays nothing.
    EXPECT_EQ(levelSelectTake(LevelSelect{{}, 1}), 0);
}

}  // namespace
