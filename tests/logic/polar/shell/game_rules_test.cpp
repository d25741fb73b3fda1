#include "shell/game_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/audio_engine.h"
#include "polar_test_support.h"
#include "rules_fixture.h"
#include "santa/footstep.h"
#include "santa/santa.h"
#include "shell/system.h"
#include "sound/sound_music.h"

namespace {
using namespace rules_fixture;

using Sounds = std::vector<std::string>;

// The number of ticks a float phase counter takes, counted the way the rules
// count it: the tick that finds the counter done is the one that moves on.
int ticksToReach(float start, float step) {
    int n = 0;
    float value = start;
    while (true) {
        ++n;
        if (value < 1) {
            value += step;
        } else {
            return n;
        }
    }
}

TEST_F(RulesTest, SeaPathSinksTakesALifeAndRespawns) {
    pMap->camX = 64;
    seaUnderStart(64);
    seaUnderStart(0);  // where he will stand again after the respawn
    pSanta->keyRight = true;
    pSanta->footsteps.push_back(new _Footstep(10, 10, 0.5f));
    _Penguin* penguin = addPenguin(2000, 1000);

    ticks(1);
    EXPECT_EQ(gameState, kStateSinking);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", "play audio/lose.mp3"}));
    EXPECT_EQ(pSanta->speedX, 0);
    EXPECT_EQ(pMap->scrollDX, 0);
    EXPECT_EQ(pSanta->sinkLevel, 0);
    EXPECT_FLOAT_EQ(pSystem->fade, 0.995f);

    penguin->x = 2100;  // it walked on meanwhile
    const int sinkTicks = ticksUntilStateChanges();
    EXPECT_EQ(sinkTicks, ticksToReach(0, 0.005f));
    EXPECT_EQ(gameState, kStateFellInSea);
    EXPECT_EQ(pSanta->lives, 2);
    EXPECT_STREQ(pSanta->livesText, "x2");
    EXPECT_EQ(pMap->camX, 0);
    EXPECT_EQ(pSanta->x, 500);
    EXPECT_EQ(pSanta->y, 180);
    EXPECT_EQ(pSanta->sinkLevel, 0);
    EXPECT_FALSE(pSanta->inSea);
    EXPECT_EQ(pSystem->countdown, 200);
    // The fade kept rising every tick of the sinking, past 1.
    EXPECT_GT(pSystem->fade, 1.9f);
    EXPECT_TRUE(takeSounds().empty());

    EXPECT_EQ(ticksUntilStateChanges(), 200);
    EXPECT_EQ(gameState, kStatePlaying);
    EXPECT_EQ(pSystem->fade, 1);
    EXPECT_TRUE(pSanta->footsteps.empty());
    EXPECT_EQ(penguin->x, 2000);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " resumed"}));

    // With the last life gone: the game-over message, then the start screen.
    pSanta->setLives(1);
    ticks(1);
    EXPECT_EQ(gameState, kStateSinking);
    ticksUntilStateChanges();
    EXPECT_EQ(pSanta->lives, 0);
    takeSounds();
    EXPECT_EQ(ticksUntilStateChanges(), 200);
    EXPECT_EQ(gameState, kStateNoLives);
    EXPECT_EQ(pSystem->fade, 1);
    EXPECT_EQ(pSystem->countdown, 300);
    EXPECT_TRUE(takeSounds().empty());  // the music stays paused
    EXPECT_EQ(ticksUntilStateChanges(), 300);
    EXPECT_EQ(gameState, kStateStartScreen);
}

TEST_F(RulesTest, FadeInHasNoLowerClamp) {
    float expected = 1;
    while (expected > 0) {
        expected -= 0.005f;
    }
    ticks(300);
    EXPECT_EQ(gameState, kStatePlaying);
    EXPECT_EQ(pSystem->fade, expected);
    EXPECT_LE(pSystem->fade, 0);
}

struct SpottedCase {
    const char* name;
    bool bySight;
    int fish;
    int messageState;
    int finalState;
};

TEST_F(RulesTest, SpottedPathPansFadesTakesAFishAndRespawns) {
    const SpottedCase cases[] = {
        {"seen, fish left", true, 3, kStateSantaSeen, kStatePlaying},
        {"footprints, fish left", false, 3, kStateFootprintsSeen, kStatePlaying},
        {"seen, last fish", true, 1, kStateSantaSeen, kStateNoFish},
        {"footprints, last fish", false, 1, kStateFootprintsSeen, kStateNoFish},
    };
    for (const SpottedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        pSystem->fade = 0;
        pSanta->setFish(c.fish);
        pSanta->speedX = 3;
        pSanta->keyRight = true;
        // Santa at level (500, 180); the penguin beside him, or far away with
        // a footprint of his at its feet.
        _Penguin* penguin = nullptr;
        if (c.bySight) {
            penguin = addPenguin(450, 200);
        } else {
            penguin = addPenguin(1500, 800);
            pSanta->footsteps.push_back(new _Footstep(1490, 790, 0.9f));
        }

        ticks(1);
        ASSERT_EQ(gameState, kStateAlarmPan);
        EXPECT_EQ(pPenguinSystem->alertKind, c.bySight ? 1 : 2);
        EXPECT_EQ(pSanta->speedX, 0);
        EXPECT_EQ(penguin->mode, 10);
        EXPECT_EQ(takeSounds(),
                  (Sounds{kMusic + " paused", "play " + kAlarm, kAlarm + " resumed"}));

        // The pan keeps Santa's place in the level.
        const float levelX = pMap->camX + pSanta->x;
        const float levelY = pMap->camY + pSanta->y;
        const int panTicks = ticksUntilStateChanges();
        EXPECT_EQ(gameState, kStateFadeOut);
        if (c.bySight) {
            EXPECT_EQ(panTicks, 1);  // the alarm point's centring lies off the level
            EXPECT_EQ(pMap->camX, 0);
        } else {
            EXPECT_EQ(panTicks, (1520 - 640) / 2);  // x has the longer way
            EXPECT_EQ(pMap->camX, 1520 - 640);
            EXPECT_EQ(pMap->camY, 824 - 360);
        }
        EXPECT_EQ(pMap->camX + pSanta->x, levelX);
        EXPECT_EQ(pMap->camY + pSanta->y, levelY);
        EXPECT_EQ(takeSounds(), (Sounds{kAlarm + " paused", kAlarm + " dropped"}));

        float fade = 0;
        int fadeTicks = 1;
        while (fade < 1) {
            fade += 0.01f;
            ++fadeTicks;
        }
        EXPECT_EQ(ticksUntilStateChanges(), fadeTicks);
        EXPECT_EQ(gameState, c.messageState);
        EXPECT_EQ(pSanta->fish, c.fish - 1);
        EXPECT_EQ(pSystem->countdown, 200);

        penguin->x += 30;  // left where it was alarmed until the respawn
        EXPECT_EQ(ticksUntilStateChanges(), 200);
        EXPECT_EQ(gameState, c.finalState);
        EXPECT_EQ(pMap->camX, 0);
        EXPECT_EQ(pMap->camY, 0);
        EXPECT_EQ(pSanta->x, 500);
        EXPECT_EQ(pSanta->y, 180);
        EXPECT_EQ(pSystem->fade, 1);
        EXPECT_EQ(penguin->x, penguin->homeX);
        EXPECT_EQ(penguin->mode, 0);
        EXPECT_TRUE(pSanta->footsteps.empty());
        if (c.finalState == kStatePlaying) {
            EXPECT_EQ(takeSounds(), (Sounds{kMusic + " resumed"}));
        } else {
            EXPECT_EQ(pSystem->countdown, 300);
            EXPECT_TRUE(takeSounds().empty());
            EXPECT_EQ(ticksUntilStateChanges(), 300);
            EXPECT_EQ(gameState, kStateStartScreen);
        }
    }
}

// Where the pan stops: centred on the alarm, or at the level's edge.
struct PanCase {
    const char* name;
    float camX, camY, alertX, alertY;
    float endX, endY;
    int ticks;
};

TEST_F(RulesTest, PanEndsCentredOrAtALevelEdge) {
    const PanCase cases[] = {
        {"centred", 350, 250, 1000, 600, 360, 240, 5},
        {"odd distance clamps onto the target", 355, 240, 1000, 600, 360, 240, 3},
        {"right and bottom edges", 1270, 510, 2550, 1270, 1280, 520, 5},
        {"left and top edges", 6, 4, 10, 10, 0, 0, 3},
        {"bottom edge, x centred", 500, 514, 1140, 1270, 500, 520, 3},
        // A step that passes the bottom edge stops there even with the target
        // just short of it.
        {"past the bottom edge, not centred", 500, 519, 1140, 879.5f, 500, 520, 1},
    };
    for (const PanCase& c : cases) {
        gameState = kStateAlarmPan;
        pMap->camX = c.camX;
        pMap->camY = c.camY;
        pPenguinSystem->alertX = c.alertX;
        pPenguinSystem->alertY = c.alertY;
        pPenguinSystem->alertKind = 1;
        pSoundMusic->startPenguinAlarm();
        takeSounds();
        EXPECT_EQ(ticksUntilStateChanges(), c.ticks) << c.name;
        EXPECT_EQ(gameState, kStateFadeOut) << c.name;
        EXPECT_EQ(pMap->camX, c.endX) << c.name;
        EXPECT_EQ(pMap->camY, c.endY) << c.name;
        EXPECT_EQ(takeSounds(), (Sounds{kAlarm + " paused", kAlarm + " dropped"})) << c.name;
    }
}

TEST_F(RulesTest, DolphinPathFeedsThanksAndMovesOn) {
    for (int dolphin = 0; dolphin < 2; ++dolphin) {
        SCOPED_TRACE(dolphin);
        pSanta->dolphinIndex = dolphin;
        pSanta->x = 700;  // no respawn anywhere on this path
        pSanta->pose = kPoseFish;
        pSanta->dolphinFed = true;
        pSanta->feedTicks = 200;
        ticks(1);
        EXPECT_EQ(gameState, kStateDolphinRises);
        EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", "play audio/success.mp3"}));
        ticks(20);
        EXPECT_EQ(gameState, kStateDolphinRises);
        pSanta->dolphinGone = true;  // the dolphin has risen
        pSanta->dolphinRise = 1;
        ticks(1);
        EXPECT_EQ(gameState, kStateDolphinThanks);
        EXPECT_EQ(pSanta->pose, kPoseIdle);
        EXPECT_EQ(pSanta->fish, 2);
        EXPECT_EQ(pSystem->countdown, 200);
        EXPECT_EQ(takeSounds(),
                  (Sounds{"play audio/dolphinspeak.mp3", "audio/dolphinspeak.mp3 resumed",
                          "audio/dolphinspeak.mp3 dropped"}));

        EXPECT_EQ(ticksUntilStateChanges(), 200);
        EXPECT_EQ(gameState, kStateDolphinFed);
        EXPECT_FALSE(pSanta->dolphinFed);
        EXPECT_FALSE(pSanta->dolphinGone);
        EXPECT_EQ(pSanta->feedTicks, 0);
        EXPECT_EQ(pSanta->riseTick, 0);
        EXPECT_EQ(pSanta->dolphinRise, 0);
        EXPECT_EQ(pSanta->radarLevel, 0);
        EXPECT_EQ(pSanta->fish, 3);  // the fish given to the dolphin comes back
        EXPECT_EQ(pSystem->fade, 1);

        EXPECT_EQ(ticksUntilStateChanges(), 200);
        EXPECT_EQ(pSanta->dolphinIndex, dolphin + 1);
        EXPECT_EQ(pSanta->x, 700);
        EXPECT_EQ(pSystem->fade, 1);
        if (dolphin == 0) {
            EXPECT_EQ(gameState, kStatePlaying);
            EXPECT_EQ(takeSounds(), (Sounds{kMusic + " resumed"}));
        } else {
            EXPECT_EQ(gameState, kStateWon);
            EXPECT_EQ(pSystem->countdown, 600);
            EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", "play audio/victory.mp3"}));
            EXPECT_EQ(ticksUntilStateChanges(), 600);
            EXPECT_EQ(gameState, kStateStartScreen);
            EXPECT_EQ(pSanta->dolphinIndex, 0);
        }
    }
}

// The real triggers: a walking penguin comes into sight, and Santa holds out
// a fish on the second dolphin's spot until it is fed, rises and he wins.
TEST_F(RulesTest, AWalkingPenguinSpotsSantaAndHeLosesAFish) {
    pSystem->fade = 0;
    // Kind 23 from level (300, 180): it waits 50 ticks, then walks right 2 a
    // tick; Santa at level (500, 180) is seen once it passes x 400.
    auto* penguin = new _Penguin(300, 180, 620, 180, 50, 3);
    pPenguinSystem->penguins.push_back(penguin);
    EXPECT_EQ(ticksUntilStateChanges(), 101);
    EXPECT_EQ(gameState, kStateAlarmPan);
    EXPECT_EQ(penguin->x, 402);
    EXPECT_EQ(penguin->mode, 10);
    EXPECT_EQ(pPenguinSystem->alertX, 422);
    EXPECT_EQ(pPenguinSystem->alertKind, 1);
    for (int i = 0; i < 2000 && gameState != kStatePlaying; ++i) {
        updateGame();
    }
    EXPECT_EQ(gameState, kStatePlaying);
    EXPECT_EQ(pSanta->fish, 2);
    EXPECT_STREQ(pSanta->fishText, "x2");
    EXPECT_EQ(penguin->x, 300);
    EXPECT_EQ(penguin->mode, 0);
}

TEST_F(RulesTest, FeedingTheSecondDolphinOnItsSpotWinsTheGame) {
    pSanta->dolphinIndex = 1;
    pSanta->setFish(3);
    // Code 11 under the foot point of Santa at his start, camera at (0, 0).
    pMap->objectLayer[(180 + 59) / 32][(500 + 32) / 32] = static_cast<int16_t>(11 << 8);
    ALLEGRO_EVENT space{};
    space.type = ALLEGRO_EVENT_KEY_DOWN;
    space.keyboard.type = ALLEGRO_EVENT_KEY_DOWN;
    space.keyboard.keycode = ALLEGRO_KEY_SPACE;
    pSanta->handleKey(space);  // facing right, as he starts
    ticks(1);
    EXPECT_EQ(pSanta->radarLevel, 1.0);
    EXPECT_EQ(ticksUntilStateChanges(), 199);  // fed on the 200th tick on the spot
    EXPECT_EQ(gameState, kStateDolphinRises);
    EXPECT_EQ(ticksUntilStateChanges(), 300);  // the rise
    EXPECT_EQ(gameState, kStateDolphinThanks);
    EXPECT_EQ(pSanta->fish, 2);  // the dolphin took one
    EXPECT_EQ(ticksUntilStateChanges(), 200);
    EXPECT_EQ(pSanta->fish, 3);  // and it came back with the thanks
    EXPECT_EQ(ticksUntilStateChanges(), 200);
    EXPECT_EQ(gameState, kStateWon);
    EXPECT_EQ(pSanta->dolphinIndex, 2);
    ticks(1);
    EXPECT_EQ(pSanta->radarLevel, 0);  // nothing left to look for
}

TEST_F(RulesTest, EventsInOneTickAllActAndTheLastStateRemains) {
    // Fed dolphin and a fall into the sea: both sounds, and the sinking wins.
    pSanta->dolphinFed = true;
    seaUnderStart(0);
    ticks(1);
    EXPECT_EQ(gameState, kStateSinking);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", "play audio/success.mp3",
                                    kMusic + " paused", "play audio/lose.mp3"}));
    TearDown();
    SetUp();
    // Sea, sight and footprint together: the footprint alarm is applied last,
    // its spot and kind are kept, and its alarm replaces the first one.
    seaUnderStart(0);
    addPenguin(450, 200);
    pSanta->footsteps.push_back(new _Footstep(460, 210, 0.9f));
    ticks(1);
    EXPECT_EQ(gameState, kStateAlarmPan);
    EXPECT_EQ(pPenguinSystem->alertKind, 2);
    EXPECT_EQ(pSanta->sinkLevel, 0);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", "play audio/lose.mp3", kMusic + " paused",
                                    "play " + kAlarm, kAlarm + " resumed", kMusic + " paused",
                                    // the second alarm stops the first
                                    kAlarm + " paused", kAlarm + " dropped", "play " + kAlarm,
                                    kAlarm + " resumed"}));
}

// Which states move the world: Santa's footprint cooldown only counts down
// when his update runs.
TEST_F(RulesTest, TheWorldMovesOnlyInItsStates) {
    struct Case {
        int state;
        bool moves;
    };
    const Case cases[] = {{1, true},   {2, true},   {4, true},   {5, false},  {6, false},
                          {7, true},   {8, false},  {9, true},   {10, true},  {11, false},
                          {12, false}, {13, false}, {14, false}, {15, false}, {0, false},
                          {3, false},  {16, false}};
    for (const Case& c : cases) {
        gameState = c.state;
        pSystem->countdown = 50;
        pSystem->fade = 0.5f;
        pPenguinSystem->alertX = 640;  // a pan that has already arrived
        pPenguinSystem->alertY = 360;
        pPenguinSystem->alertKind = 1;
        pSanta->stepCooldown = 10;
        updateGame();
        EXPECT_EQ(pSanta->stepCooldown, c.moves ? 9 : 10) << "state " << c.state;
    }
}

TEST_F(RulesTest, EscapeMidPhaseStopsTheRulesWhereTheyAre) {
    seaUnderStart(0);
    ticks(1);
    ticksUntilStateChanges();
    ticks(50);
    ASSERT_EQ(gameState, kStateFellInSea);
    takeSounds();
    leaveToStartScreen();
    EXPECT_EQ(gameState, kStateStartScreen);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", kMusic + " rewound"}));
    const int countdown = pSystem->countdown;
    const float fade = pSystem->fade;
    ticks(100);
    EXPECT_EQ(pSystem->countdown, countdown);
    EXPECT_EQ(pSystem->fade, fade);
    EXPECT_EQ(pSanta->lives, 2);
}

// Escape in each phase, then "Play": the start screen sets the dolphin
// sought back to the first on entry, and "Play" finishes the phase that was
// left. Every game starts the same way: Santa walking right (the arrow still
// held at Escape), the camera moved on to (800, 0) and Santa at screen x 620,
// so at level (1420, 180), his start (500, 180) far from any penguin below.
struct LeftPhaseCase {
    const char* name;
    int state;           // the state Escape finds
    bool santaGoesHome;  // false: Santa and the camera stay where they were
};

TEST_F(RulesTest, PlayAfterEscapeFinishesTheLeftPhaseAndGivesACleanGame) {
    const LeftPhaseCase cases[] = {
        {"playing", kStatePlaying, false},
        {"camera pans to the alarm", kStateAlarmPan, true},
        {"picture fades out", kStateFadeOut, true},
        {"footprints seen", kStateFootprintsSeen, true},
        {"Santa seen", kStateSantaSeen, true},
        {"sinking", kStateSinking, true},
        {"fell into the sea", kStateFellInSea, true},
        {"first dolphin rises", kStateDolphinRises, true},
        {"second dolphin rises", kStateDolphinRises, true},
        {"dolphin thanks", kStateDolphinThanks, true},
        {"dolphin swam home", kStateDolphinFed, true},
        {"out of lives", kStateNoLives, true},
        {"out of fish", kStateNoFish, true},
        {"won", kStateWon, true},
    };
    for (const LeftPhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        pSystem->fade = 0;
        pMap->camX = 800;
        pSanta->x = 620;
        pSanta->keyRight = true;
        pSanta->pose = kPoseRunning;
        const std::string name = c.name;
        // Far from Santa's start: a penguin that sees him at (1420, 180),
        // or one with a footprint of his at its feet.
        if (c.state == kStateSantaSeen || c.state == kStateAlarmPan || c.state == kStateFadeOut ||
            c.state == kStateNoFish) {
            addPenguin(1370, 200);
        } else if (c.state == kStateFootprintsSeen) {
            addPenguin(1500, 800);
            pSanta->footsteps.push_back(new _Footstep(1490, 790, 0.9f));
        } else {
            addPenguin(1500, 800);
        }
        if (c.state == kStateSinking || c.state == kStateFellInSea || c.state == kStateNoLives) {
            seaUnderStart(800 + 120);
        }
        if (c.state == kStateNoLives) {
            pSanta->setLives(1);
        }
        if (c.state == kStateNoFish) {
            pSanta->setFish(1);
        }
        if (c.state == kStateDolphinRises || c.state == kStateDolphinThanks ||
            c.state == kStateDolphinFed || c.state == kStateWon) {
            // Fed just now, facing the dolphin with a fish held out.
            pSanta->dolphinIndex = name == "first dolphin rises" ? 0 : 1;
            pSanta->keyRight = false;
            pSanta->keyLeft = true;  // held before Space, lost to the fed dolphin
            pSanta->pose = kPoseFish;
            pSanta->feedTicks = 200;
            pSanta->dolphinFed = true;
        }
        for (int i = 0; i < 3000 && gameState != c.state; ++i) {
            updateGame();
        }
        ASSERT_EQ(gameState, c.state);
        if (c.state == kStateDolphinRises) {
            ticks(40);  // partway up
            ASSERT_EQ(gameState, c.state);
            ASSERT_GT(pSanta->dolphinRise, 0);
        } else if (c.state != kStatePlaying && c.state != kStateAlarmPan) {
            ticks(20);
            ASSERT_EQ(gameState, c.state);
        }
        const float camX = pMap->camX;
        const float santaX = pSanta->x;
        const size_t prints = pSanta->footsteps.size();

        leaveToStartScreen();
        pSanta->dolphinIndex = 0;  // as the start screen does on entry
        takeSounds();
        startPlay();

        EXPECT_EQ(gameState, kStatePlaying);
        EXPECT_EQ(pSystem->fade, 1);
        EXPECT_STREQ(pSanta->fishText, "x3");
        EXPECT_STREQ(pSanta->livesText, "x3");
        EXPECT_EQ(takeSounds(), (Sounds{kMusic + " rewound", kMusic + " resumed"}));
        EXPECT_FALSE(pSanta->keyLeft || pSanta->keyRight || pSanta->keyUp || pSanta->keyDown);
        EXPECT_NE(pSanta->pose, kPoseRunning);
        if (c.santaGoesHome) {
            EXPECT_EQ(pMap->camX, 0);
            EXPECT_EQ(pMap->camY, 0);
            EXPECT_EQ(pSanta->x, 500);
            EXPECT_EQ(pSanta->y, 180);
            EXPECT_TRUE(pSanta->footsteps.empty());
            for (const _Penguin* penguin : pPenguinSystem->penguins) {
                EXPECT_EQ(penguin->x, penguin->homeX);
                EXPECT_EQ(penguin->mode, 0);
            }
        } else {
            EXPECT_EQ(pMap->camX, camX);
            EXPECT_EQ(pSanta->x, santaX);
            EXPECT_EQ(pSanta->footsteps.size(), prints);
        }
        EXPECT_FALSE(pSanta->inSea);
        EXPECT_EQ(pSanta->sinkLevel, 0);
        EXPECT_FALSE(pSanta->dolphinFed);
        EXPECT_FALSE(pSanta->dolphinGone);
        EXPECT_EQ(pSanta->dolphinRise, 0);
        EXPECT_EQ(pSanta->feedTicks, 0);
        EXPECT_EQ(pSanta->riseTick, 0);

        // Nobody touches a key: Santa comes to rest and the game stays in
        // play with everything it started with, the first dolphin still to
        // find.
        ticks(100);
        const float restX = pSanta->x;
        const float restY = pSanta->y;
        ticks(500);
        EXPECT_EQ(gameState, kStatePlaying);
        EXPECT_EQ(pSanta->x, restX);
        EXPECT_EQ(pSanta->y, restY);
        EXPECT_EQ(pSanta->fish, 3);
        EXPECT_EQ(pSanta->lives, 3);
        EXPECT_EQ(pSanta->dolphinIndex, 0);
        EXPECT_TRUE(takeSounds().empty());
        if (c.santaGoesHome) {
            EXPECT_EQ(pSanta->x, 500);
            EXPECT_EQ(pSanta->y, 180);
        }
        // The keys steer him again.
        ALLEGRO_EVENT up{};
        up.type = ALLEGRO_EVENT_KEY_DOWN;
        up.keyboard.type = ALLEGRO_EVENT_KEY_DOWN;
        up.keyboard.keycode = ALLEGRO_KEY_UP;
        pSanta->handleKey(up);
        EXPECT_TRUE(pSanta->keyUp);
    }
}

// "Play" after a game that ended by itself (out of fish, here) finishes
// nothing: Santa stays where the game-over respawn put him.
TEST_F(RulesTest, PlayAfterAGameOverStartsWhereTheGameLeftSanta) {
    pSanta->setFish(1);
    pMap->camX = 800;
    pSanta->x = 620;
    addPenguin(1370, 200);
    for (int i = 0; i < 3000 && gameState != kStateStartScreen; ++i) {
        updateGame();
    }
    ASSERT_EQ(gameState, kStateStartScreen);
    pSanta->x = 700;  // as if he had stood elsewhere
    startPlay();
    EXPECT_EQ(gameState, kStatePlaying);
    EXPECT_EQ(pSanta->x, 700);
    EXPECT_EQ(pSanta->fish, 3);
}

TEST(RulesMessages, EachStateShowsItsMessage) {
    struct Case {
        int state;
        const char* first;
        const char* second;
        float r, g, b;
    };
    const Case cases[] = {
        {5, "Your footsteps were seen by a penguin!", "You lost a fish!", 1, 0.3f, 0.3f},
        {6, "You were seen by a penguin!", "You lost a fish!", 1, 0.3f, 0.3f},
        {8, "You fell into the freezing sea!", "You lost a life!", 1, 0.3f, 0.3f},
        {11, "You found and fed a dolphin!", "The dolphin regained strength and swam home!", 0.5f,
         0.5f, 1},
        {12, "You ran out lives and have to return to the North Pole!", "Bad luck santa!", 1, 0.3f,
         0.3f},
        {13, "You ran out fish and have to return to the North Pole!", "Bad luck santa!", 1, 0.3f,
         0.3f},
        {15, "You saved all the dolphins!!", "CONGRATULATIONS SANTA!", 0.5f, 1, 0.5f},
    };
    for (const Case& c : cases) {
        const StateMessage* m = messageForState(c.state);
        ASSERT_NE(m, nullptr) << c.state;
        EXPECT_STREQ(m->first, c.first);
        EXPECT_STREQ(m->second, c.second);
        EXPECT_EQ(m->r, c.r);
        EXPECT_EQ(m->g, c.g);
        EXPECT_EQ(m->b, c.b);
    }
    for (int state : {0, 1, 2, 3, 4, 7, 9, 10, 14, 16}) {
        EXPECT_EQ(messageForState(state), nullptr) << state;
    }
}

}  // namespace
