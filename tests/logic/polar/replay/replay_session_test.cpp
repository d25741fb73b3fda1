// Every game is recorded as it is played, and the record played again gives
// the same game: the same outcome, time, snow and final places.
#include "replay/replay_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "records/results_file.h"
#include "records/storage.h"
#include "records/two_games.h"
#include "replay/ghost.h"
#include "replay/replay_check.h"
#include "replay/replay_files.h"
#include "replay/replay_player.h"
#include "shell/rules_fixture.h"

namespace {

using rules_fixture::RulesTest;

// Where the scripted game's level puts things (level pixels).
constexpr int kSeaX = 700;           // a strip of open sea right of the start
constexpr int kFirstSpotCell = 16;   // the first dolphin's spot: Santa's start cell
constexpr int kSecondSpotCell = 17;  // the second's: the three cells right of it
constexpr int kSpotRow = 7;
constexpr float kPenguinX = 420;  // a patrol well below the start
constexpr float kPenguinY = 700;
constexpr int kFirstSpotCode = 10;
constexpr int kSecondSpotCode = 11;

struct FinalPlaces {
    float santaX, santaY, camX, camY;
    int fish, lives, flakes;
    float penguinX, penguinY;
    bool operator==(const FinalPlaces& o) const {
        return santaX == o.santaX && santaY == o.santaY && camX == o.camX && camY == o.camY &&
               fish == o.fish && lives == o.lives && flakes == o.flakes && penguinX == o.penguinX &&
               penguinY == o.penguinY;
    }
};

FinalPlaces finalPlaces() {
    const _Penguin& penguin = *pPenguinSystem->penguins.front();
    return {pSanta->x,
            pSanta->y,
            pMap->camX,
            pMap->camY,
            pSanta->fish,
            pSanta->lives,
            pSnowflakeSystem->flakeCount(),
            penguin.x,
            penguin.y};
}

class ReplaySessionTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        buildLevel();
    }
    void buildLevel() {
        for (int y = 0; y < kMapRows * kCellSize; ++y) {
            for (int x = kSeaX; x < kSeaX + 4; ++x) {
                pMap->collisionMap[y][x] = kColorWater;
            }
        }
        pMap->objectLayer[kSpotRow][kFirstSpotCell] = kFirstSpotCode << 8;
        for (int col = kSecondSpotCell; col < kSecondSpotCell + 3; ++col) {
            pMap->objectLayer[kSpotRow][col] = kSecondSpotCode << 8;
        }
        addPenguin(kPenguinX, kPenguinY);
        gameState = kStateStartScreen;
    }
    void feed(ALLEGRO_EVENT_TYPE type, int key = 0) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.keyboard.keycode = key;
        handleGameEvent(event);
    }
    void tick() {
        feed(ALLEGRO_EVENT_TIMER);
        if (!ghostNote().empty() && previousNote.empty()) {
            notes.push_back(ghostNote());
        }
        previousNote = ghostNote();
    }
    std::vector<std::string> notes;  // the ghost's notes, as they came up
    std::string previousNote;
    // Ticks until the condition holds; false when it did not within limit.
    bool ticksUntil(const std::function<bool()>& condition, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) {
                return true;
            }
            tick();
        }
        return condition();
    }
    bool holdUntil(int key, const std::function<bool()>& condition, int limit) {
        feed(ALLEGRO_EVENT_KEY_DOWN, key);
        const bool reached = ticksUntil(condition, limit);
        feed(ALLEGRO_EVENT_KEY_UP, key);
        return reached;
    }
    static bool in(int state) { return gameState == state; }

    // The scripted game: snow that switches, a fall into the sea, a pause,
    // an alarm, and both dolphins fed. Each step goes on when the game
    // shows what it waits for, so the script fits the rules as they are.
    void playScriptedGame(int dawdle = 0) {
        startPlay();
        // Longer than the longest wait for the snow's switch (29 s).
        for (int i = 0; i < secondsInTicks(30) + dawdle; ++i) {
            tick();
        }
        ASSERT_TRUE(holdUntil(
            ALLEGRO_KEY_RIGHT, [] { return in(kStateSinking); }, 600));
        ASSERT_TRUE(ticksUntil([] { return in(kStatePlaying); }, 1000));
        feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P);
        feed(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_P);
        ASSERT_TRUE(gamePaused);
        for (int i = 0; i < 30; ++i) {
            tick();
        }
        feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P);
        feed(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_P);
        ASSERT_TRUE(holdUntil(
            ALLEGRO_KEY_DOWN, [] { return in(kStateAlarmPan); }, 1000));
        ASSERT_TRUE(ticksUntil([] { return in(kStatePlaying); }, 1000));
        // The first dolphin is fed facing left, from the start.
        feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
        feed(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT);
        ASSERT_TRUE(holdUntil(
            ALLEGRO_KEY_SPACE, [] { return in(kStateDolphinRises); }, 400));
        ASSERT_TRUE(ticksUntil([] { return in(kStatePlaying); }, 2000));
        ASSERT_TRUE(holdUntil(
            ALLEGRO_KEY_RIGHT,
            [] { return pMap->camX + pSanta->x + 32 >= (kSecondSpotCell + 1) * kCellSize; }, 300));
        ASSERT_TRUE(ticksUntil([] { return pSanta->speedX == 0; }, 100));
        ASSERT_TRUE(holdUntil(
            ALLEGRO_KEY_SPACE, [] { return in(kStateDolphinRises); }, 400));
        ASSERT_TRUE(ticksUntil([] { return !gameRun.running; }, 2000));
    }
};

TEST_F(ReplaySessionTest, AScriptedGamePlayedAgainFromItsRecordEndsAlike) {
    playScriptedGame();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(replayRecordedFromStart());
    const Replay recorded = replayRecorded();
    const FinalPlaces played = finalPlaces();
    EXPECT_EQ(recorded.outcome, kOutcomeWon);
    EXPECT_EQ(gameRun.alarms, 1);
    EXPECT_EQ(gameRun.livesLost, 1);
    int snow = 0;
    int pauses = 0;
    for (const ReplayEvent& event : recorded.events) {
        snow += event.kind == ReplayEventKind::kSnow;
        pauses += event.kind == ReplayEventKind::kPause;
    }
    EXPECT_GE(snow, 1) << "the snow never switched";
    EXPECT_EQ(pauses, 1);

    // Twice, each time in a world built afresh, through the text of a file.
    Replay read;
    std::string why;
    ASSERT_TRUE(replayParse(replayFormat(recorded), &read, &why)) << why;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        TearDown();
        SetUp();
        const ReplayCheck check = replayCheckRun(read);
        EXPECT_EQ(check.status, kReplayCheckPassed) << check.problem;
        EXPECT_EQ(replayResult.outcome, kOutcomeWon);
        EXPECT_EQ(replayResult.ticks, recorded.ticks);
        EXPECT_TRUE(finalPlaces() == played) << "Santa ends at " << pSanta->x << ", " << pSanta->y
                                             << ", not " << played.santaX << ", " << played.santaY;
        EXPECT_EQ(replayMode, ReplayMode::kRecording);
    }
}

TEST_F(ReplaySessionTest, ARunWhoseHeaderLiesOrWhoseKeysDifferDoesNotCheck) {
    playScriptedGame();
    if (HasFatalFailure()) {
        return;
    }
    const Replay recorded = replayRecorded();
    struct Case {
        const char* name;
        std::function<void(Replay*)> edit;
    };
    const Case cases[] = {
        {"a faster time in the header", [](Replay* r) { r->ticks -= 60; }},
        {"another outcome in the header", [](Replay* r) { r->outcome = kOutcomeNoFish; }},
        {"the second feeding's Space taken out",
         [](Replay* r) {
             for (auto e = r->events.rbegin(); e != r->events.rend(); ++e) {
                 if (e->kind == ReplayEventKind::kPress && e->key == ALLEGRO_KEY_SPACE) {
                     r->events.erase(std::next(e).base());
                     break;
                 }
             }
         }},
        {"a snow switch moved",
         [](Replay* r) {
             for (ReplayEvent& e : r->events) {
                 if (e.kind == ReplayEventKind::kSnow) {
                     e.tick += 1;
                     break;
                 }
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay edited = recorded;
        c.edit(&edited);
        TearDown();
        SetUp();
        const ReplayCheck check = replayCheckRun(edited);
        EXPECT_EQ(check.status, kReplayCheckDiffers);
        EXPECT_FALSE(check.problem.empty());
    }
}

// A game after Escape in the middle of play goes on where it was left: it
// cannot be played again from the level's start, and is kept as no run.
TEST_F(ReplaySessionTest, AGameThatGoesOnFromOneLeftIsNotAtTheLevelsStart) {
    startPlay();
    holdUntil(
        ALLEGRO_KEY_LEFT, [] { return pSanta->x < kSantaStartX - 20; }, 200);
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
    ASSERT_EQ(gameState, kStateStartScreen);
    startPlay();
    EXPECT_FALSE(replayRecordedFromStart());
}

class ReplayBestTest : public ReplaySessionTest {
protected:
    void SetUp() override {
        ReplaySessionTest::SetUp();
        char pattern[] = "/tmp/polar_replays_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        storageSetFolder(folder);
        replayKeepFiles = true;
    }
    void TearDown() override {
        replayKeepFiles = false;
        storageSetFolder(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
        ReplaySessionTest::TearDown();
    }
    // Ends a game begun now after the given ticks with the given outcome.
    void endGameAfter(int ticks, const char* outcome) {
        // Back at the level's start, as after a game over.
        pPenguinSystem->resetPenguins();
        startPlay();
        for (int i = 0; i < ticks; ++i) {
            tick();
        }
        gameRunEnd(outcome);
    }
    Replay best() {
        std::string text;
        std::string why;
        Replay replay;
        EXPECT_TRUE(replayReadFile(storagePath("level1-best.replay"), &text, &why)) << why;
        EXPECT_TRUE(replayParse(text, &replay, &why)) << why;
        return replay;
    }
    std::string folder;
};

TEST_F(ReplayBestTest, TheBestRunIsReplacedOnlyByAFasterWonRun) {
    endGameAfter(300, kOutcomeWon);
    EXPECT_EQ(best().ticks, 300);
    const struct {
        int ticks;
        const char* outcome;
        int bestAfter;
    } games[] = {
        {400, kOutcomeWon, 300},   // slower
        {300, kOutcomeWon, 300},   // as fast: the first stays
        {100, kOutcomeQuit, 300},  // faster, but not won
        {200, kOutcomeWon, 200},   // faster
    };
    for (const auto& game : games) {
        SCOPED_TRACE(game.ticks);
        endGameAfter(game.ticks, game.outcome);
        EXPECT_EQ(best().ticks, game.bestAfter);
        std::string text;
        std::string why;
        Replay last;
        ASSERT_TRUE(replayReadFile(storagePath("last.replay"), &text, &why)) << why;
        ASSERT_TRUE(replayParse(text, &last, &why)) << why;
        EXPECT_EQ(last.ticks, game.ticks) << "the last run is every game's";
        EXPECT_EQ(last.outcome, game.outcome);
    }
}

// The won game leaves its ghost beside its run; a second game shows it and,
// two seconds slower to its first dolphin, is told so when it feeds it.
TEST_F(ReplayBestTest, TheBestRunsGhostWalksTheNextGameAndTellsItsSplits) {
    playScriptedGame();
    if (HasFatalFailure()) {
        return;
    }
    const Replay best = replayRecorded();
    RulesTest::TearDown();
    RulesTest::SetUp();
    buildLevel();
    startPlay();
    const GhostTrack& ghost = ghostShown();
    ASSERT_EQ(ghost.x.size(), static_cast<size_t>(best.ticks));
    ASSERT_EQ(ghost.fedTicks.size(), 2u);
    EXPECT_EQ(ghost.x[0], 500);
    EXPECT_EQ(ghost.y[0], 180);
    // The same script, two seconds (119 ticks) later off the mark.
    gameRun = GameRun{};
    RulesTest::TearDown();
    RulesTest::SetUp();
    buildLevel();
    const int late = 119;
    notes.clear();
    playScriptedGame(late);
    if (HasFatalFailure()) {
        return;
    }
    // Both dolphins fed as late as each other.
    EXPECT_EQ(notes, (std::vector<std::string>{"+0:02.0", "+0:02.0"}));
    EXPECT_EQ(replayRecorded().ticks, best.ticks + late);
}

// Two games ending game after game at once, each faster than its last, the
// second always a tick faster than the first: each decides under the lock
// with what the other wrote, so the fastest of all is the one kept.
TEST_F(ReplayBestTest, TwoGamesAtOnceKeepTheFastestOfAll) {
    constexpr int kRounds = 40;
    constexpr int kSlowest = 200;
    ASSERT_TRUE(runAtOnce(2, [this](int index) {
        for (int round = 0; round < kRounds; ++round) {
            endGameAfter(kSlowest - index - 2 * round, kOutcomeWon);
        }
        return true;
    }));
    EXPECT_EQ(best().ticks, kSlowest - 1 - 2 * (kRounds - 1));
}

// A best run written by a second game between this one's start and end is
// read again at the end: this slower run does not replace it.
TEST_F(ReplayBestTest, ABetterRunWrittenMeanwhileByAnotherGameStays) {
    endGameAfter(500, kOutcomeWon);
    Replay other = best();
    other.ticks = 100;
    other.endTick = 100;
    other.events.clear();
    std::string why;
    ASSERT_TRUE(replayWriteFile(storagePath("level1-best.replay"), replayFormat(other), &why));
    endGameAfter(300, kOutcomeWon);
    EXPECT_EQ(best().ticks, 100);
}

}  // namespace
