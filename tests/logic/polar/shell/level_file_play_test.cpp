// --level and F5: a level file read again builds the world on it (its
// penguins, Santa at its start, a game in play begun again), and a file that
// cannot be played leaves the world as it was with its message kept.
#include "shell/level_file_play.h"

#include <gtest/gtest.h>

#include <fstream>

#include "map/level_file.h"
#include "polar_field_level.h"
#include "rules_fixture.h"

namespace {

class LevelFilePlayTest : public rules_fixture::RulesTest {
protected:
    void TearDown() override {
        levelFileSet("");
        rules_fixture::RulesTest::TearDown();
    }
    static ALLEGRO_EVENT keyDown(int keycode) {
        ALLEGRO_EVENT event{};
        event.type = ALLEGRO_EVENT_KEY_DOWN;
        event.keyboard.keycode = keycode;
        return event;
    }
};

TEST_F(LevelFilePlayTest, F5ReadsTheFileAgainAndStartsOverOnIt) {
    const ALLEGRO_EVENT f5 = keyDown(ALLEGRO_KEY_F5);
    EXPECT_FALSE(levelFileTakeEvent(f5)) << "F5 means nothing without --level";

    LevelLayers field = blackbox::fieldLevel(60, 30);
    field.startX = 900;
    field.startY = 400;
    std::ofstream("play_field.tmj") << levelToJson(field);
    levelFileSet("play_field.tmj");
    pSanta->x = 10;
    pSanta->y = 20;
    pSanta->dolphinIndex = 1;
    ticks(3);
    ASSERT_TRUE(levelFileTakeEvent(f5));
    EXPECT_EQ(levelFileMessage(), "");
    EXPECT_EQ(pMap->columns, 60);
    EXPECT_EQ(pMap->levelName, "A Field of 60 x 30");
    EXPECT_EQ(pPenguinSystem->penguins.size(), 2u);
    // The camera as near to (500, 180) on screen as the level allows.
    EXPECT_EQ(pMap->camX + pSanta->x, 900);
    EXPECT_EQ(pMap->camY + pSanta->y, 400);
    EXPECT_EQ(pMap->camX, 400);
    EXPECT_EQ(pSanta->dolphinIndex, 0);
    EXPECT_EQ(gameState, kStatePlaying);

    // Broken on disk: the world stays, the message is kept.
    std::ofstream("play_field.tmj") << "{ not JSON";
    ASSERT_TRUE(levelFileTakeEvent(f5));
    EXPECT_EQ(levelFileMessage().rfind("play_field.tmj: line 1: not a Tiled map", 0), 0u)
        << levelFileMessage();
    EXPECT_EQ(pMap->columns, 60);
    EXPECT_EQ(pPenguinSystem->penguins.size(), 2u);
    EXPECT_FALSE(levelFileTakeEvent(keyDown(ALLEGRO_KEY_F6)));
}

}  // namespace
