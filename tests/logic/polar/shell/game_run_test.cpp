// The clock and the results of a game: started by Play, stopped on the start
// screen and while paused; every ending (won, out of lives, out of fish,
// quit by Escape or by closing the window) gives one line in the results
// file and one RESULT line in the log, and a win shows its time and the best.
#include "shell/game_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "records/storage.h"
#include "rules_fixture.h"

namespace {
using namespace rules_fixture;

class GameRunTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        char pattern[] = "/tmp/polar_run_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        storageSetFolder(folder_);
        gameRunLoad();
    }
    void TearDown() override {
        storageSetFolder(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
        RulesTest::TearDown();
    }
    void feed(int type, int key = 0) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.keyboard.keycode = key;
        handleGameEvent(event);
    }
    void timerTicks(int n) {
        for (int i = 0; i < n; ++i) {
            feed(ALLEGRO_EVENT_TIMER);
        }
    }
    std::vector<std::string> resultLines() { return readLines(folder_ + "/results.tsv"); }
    std::string folder_;
};

TEST(GameRunText, ClockAndSummary) {
    struct Row {
        int ticks;
        int tenths;
        const char* clock;
    };
    const Row rows[] = {
        {0, 0, "0:00"},      {6, 1, "0:00"},       // 6 ticks are 0.1006 s
        {60, 10, "0:01"},    {3579, 600, "1:00"},  // 60.009 s
        {3578, 599, "0:59"}, {13240, 2219, "3:41"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ticks);
        EXPECT_EQ(ticksToTenths(row.ticks), row.tenths);
        EXPECT_EQ(formatClock(ticksToTenths(row.ticks)), row.clock);
    }
    EXPECT_EQ(formatClockTenths(2224), "3:42.4");
    EXPECT_EQ(resultSummary("won", 2224, 2, 1), "won in 3:42, 2 alarms, 1 life lost");
    EXPECT_EQ(resultSummary("quit", 5, 1, 0), "quit in 0:00, 1 alarm, 0 lives lost");
    EXPECT_EQ(resultSummary("out of lives", 900, 0, 3),
              "out of lives in 1:30, 0 alarms, 3 lives lost");
}

TEST_F(GameRunTest, TheClockRunsFromPlayAndStandsWhilePausedAndOnTheStartScreen) {
    EXPECT_FALSE(gameRun.running);
    updateGame();
    EXPECT_EQ(gameRun.ticks, 0) << "no game before Play";

    startPlay();
    EXPECT_TRUE(gameRun.running);
    timerTicks(30);
    EXPECT_EQ(gameRun.ticks, 30);
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P);
    timerTicks(500);
    EXPECT_EQ(gameRun.ticks, 30) << "paused";
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P);
    timerTicks(20);
    EXPECT_EQ(gameRun.ticks, 50);

    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
    EXPECT_FALSE(gameRun.running);
    EXPECT_EQ(gameState, kStateStartScreen);
    updateGame();  // nothing counts on the start screen
    EXPECT_EQ(gameRun.ticks, 50);

    startPlay();  // a new game, a new clock
    EXPECT_EQ(gameRun.ticks, 0);
    timerTicks(3);
    EXPECT_EQ(gameRun.ticks, 3);
}

TEST_F(GameRunTest, EveryEndingGivesOneResultLineAndOneRowAndOnlyOnce) {
    struct Ending {
        const char* name;
        int state;  // the message phase just before the end
        const char* outcome;
        const char* summary;
    };
    const Ending endings[] = {
        {"out of fish", kStateFootprintsSeen, "out of fish",
         "RESULT: out of fish in 0:01, 1 alarm, 0 lives lost"},
        {"out of lives", kStateFellInSea, "out of lives",
         "RESULT: out of lives in 0:01, 0 alarms, 3 lives lost"},
        {"won", kStateDolphinFed, "won", "RESULT: won in 0:01, 0 alarms, 0 lives lost"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.name);
        const size_t rowsBefore = resultLines().size();
        startPlay();
        timerTicks(59);
        if (e.state == kStateFootprintsSeen) {
            gameRun.alarms = 1;
            pSanta->setFish(0);
        } else if (e.state == kStateFellInSea) {
            gameRun.livesLost = 3;
            pSanta->setLives(0);
        } else {
            pSanta->dolphinIndex = 1;
        }
        gameState = e.state;
        pSystem->countdown = 1;
        timerTicks(1);  // the 60th tick ends the game: 1.006 s
        EXPECT_FALSE(gameRun.running);
        EXPECT_EQ(lastLine("GameLog.txt"), std::string("Log:  ") + e.summary);
        const std::vector<std::string> rows = resultLines();
        ASSERT_EQ(rows.size(), rowsBefore == 0 ? 2u : rowsBefore + 1);
        EXPECT_EQ(rows.front(), kResultsHeader);
        ResultRow row;
        ASSERT_TRUE(resultsParseLine(rows.back(), &row)) << rows.back();
        EXPECT_EQ(row.outcome, e.outcome);
        EXPECT_EQ(row.tenths, 10);
        EXPECT_EQ(row.fishLeft, pSanta->fish);

        // The message after the end, and Escape from it: no second line.
        timerTicks(10);
        feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
        EXPECT_EQ(resultLines().size(), rows.size());
    }
}

TEST_F(GameRunTest, LeavingAGameIsAQuitAndTheBestIsTheShortestWin) {
    startPlay();
    timerTicks(120);
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
    EXPECT_EQ(lastLine("GameLog.txt"), "Log:  RESULT: quit in 0:02, 0 alarms, 0 lives lost");
    startPlay();
    feed(ALLEGRO_EVENT_DISPLAY_CLOSE);
    EXPECT_FALSE(pSystem->running);
    EXPECT_EQ(lastLine("GameLog.txt"), "Log:  RESULT: quit in 0:00, 0 alarms, 0 lives lost");
    EXPECT_EQ(resultsBest(resultsBook, 1), -1) << "a quit is no best";

    const int winTicks[] = {300, 200, 250};
    const bool newBest[] = {true, true, false};
    for (int i = 0; i < 3; ++i) {
        startPlay();
        timerTicks(winTicks[i] - 1);
        pSanta->dolphinIndex = 1;
        gameState = kStateDolphinFed;
        pSystem->countdown = 1;
        timerTicks(1);
        ASSERT_EQ(gameState, kStateWon);
        EXPECT_EQ(gameRun.lastTenths, ticksToTenths(winTicks[i]));
        EXPECT_EQ(gameRun.lastWasBest, newBest[i]) << i;
    }
    EXPECT_EQ(resultsBest(resultsBook, 1), ticksToTenths(200));
    // The next run reads the same best from the file.
    gameRunLoad();
    EXPECT_EQ(resultsBest(resultsBook, 1), ticksToTenths(200));
    EXPECT_EQ(resultsBook.games, 5);
}
// Bests are per level: a win on level 2 is its first best however it
// compares with level 1's, and the victory and start screens read the
// best of the level played.
TEST_F(GameRunTest, EveryLevelKeepsItsOwnBest) {
    struct Game {
        int level;
        int ticks;
        bool newBest;
    };
    const Game games[] = {{1, 300, true}, {2, 600, true}, {2, 500, true}, {1, 400, false}};
    for (const Game& g : games) {
        SCOPED_TRACE(g.level);
        gameRunChooseLevel(g.level);
        startPlay();
        timerTicks(g.ticks - 1);
        pSanta->dolphinIndex = 1;
        gameState = kStateDolphinFed;
        pSystem->countdown = 1;
        timerTicks(1);
        ASSERT_EQ(gameState, kStateWon);
        EXPECT_EQ(gameRun.level, g.level) << "the level stays chosen";
        EXPECT_EQ(gameRun.lastWasBest, g.newBest);
    }
    const std::vector<std::string> lines = resultLines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].substr(lines[2].rfind('\t')), "\t2");
    EXPECT_EQ(lines[4].substr(lines[4].rfind('\t')), "\t1");
    gameRunLoad();
    EXPECT_EQ(resultsBest(resultsBook, 1), ticksToTenths(300));
    EXPECT_EQ(resultsBest(resultsBook, 2), ticksToTenths(500));
    EXPECT_EQ(resultsBook.lastLevel, 1);
    gameRunChooseLevel(1);
}
// A level maker's own file is no level of the campaign: its games are in the
// log, and neither the results file nor the bests change.
TEST_F(GameRunTest, ALevelMakersFileIsLoggedButNotRecorded) {
    gameRunChooseLevel(kNoCampaignLevel);
    startPlay();
    timerTicks(299);
    pSanta->dolphinIndex = 1;
    gameState = kStateDolphinFed;
    pSystem->countdown = 1;
    timerTicks(1);
    ASSERT_EQ(gameState, kStateWon);
    EXPECT_FALSE(gameRun.lastWasBest);
    EXPECT_EQ(lastLine("GameLog.txt"), "Log:  RESULT: won in 0:05, 0 alarms, 0 lives lost");
    EXPECT_TRUE(resultLines().empty());
    EXPECT_TRUE(resultsBook.bestWon.empty());
    gameRunChooseLevel(1);
}
}  // namespace
