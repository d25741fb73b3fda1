// The pause, through the same handler the event queue feeds: in every state
// of a game nothing moves while paused (the world, the countdowns, the
// clock, the snow's two clocks), the music and the alarm pause, and P again
// goes on from the same tick. Escape and the loss of the keyboard focus.
#include "shell/pause.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "rules_fixture.h"

namespace {
using namespace rules_fixture;
using Sounds = std::vector<std::string>;

// Feeds Allegro events to handleGameEvent and checks that a paused game stands still and then goes
// on from the same tick. The tests read the results from the globals that the RulesTest fixture
// prepares, such as gameState, pSanta and pMap, and Snapshot copies many of them for comparison.
// Time passes by timerTicks sending timer events, not by waiting. takeSounds hands over the sounds
// logged since it was last called, so a test calls it once beforehand to discard what its own
// setup caused.
class PauseTest : public RulesTest {
protected:
    // ALLEGRO_EVENT is a union, zeroed first. For timer and display events the key stays 0, so
    // writing it leaves that memory as it was.
    void feed(int type, int key = 0) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.keyboard.keycode = key;
        handleGameEvent(event);
    }
    // Sends both halves, so no key stays held afterwards. Tests that need a held key call feed
    // themselves.
    void press(int key) {
        feed(ALLEGRO_EVENT_KEY_DOWN, key);
        feed(ALLEGRO_EVENT_KEY_UP, key);
    }
    void timerTicks(int n) {
        for (int i = 0; i < n; ++i) {
            feed(ALLEGRO_EVENT_TIMER);
        }
    }
};

// Everything a tick can move.
struct Snapshot {
    int state, countdown, clock;
    float fade, santaX, santaY, speedX, sinkLevel, camX, camY, penguinX;
    double dolphinRise;
    // The x and y of each flake in turn. Comparing the vectors also notices a change in the number
    // of flakes.
    std::vector<float> flakes;
    // Copies plain values, so the snapshot stays as it was when the world moves on. The penguin is
    // passed in because it is the test's own; the rest comes from the globals.
    explicit Snapshot(const _Penguin* penguin)
        : state(gameState),
          countdown(pSystem->countdown),
          clock(gameRun.ticks),
          fade(pSystem->fade),
          santaX(pSanta->x),
          santaY(pSanta->y),
          speedX(pSanta->speedX),
          sinkLevel(pSanta->sinkLevel),
          camX(pMap->camX),
          camY(pMap->camY),
          penguinX(penguin->x),
          dolphinRise(pSanta->dolphinRise) {
        for (const auto& flake : pSnowflakeSystem->flakes) {
            flakes.push_back(flake->x);
            flakes.push_back(flake->y);
        }
    }
    // Floats are compared exactly on purpose: nothing may be written during a pause, so even the
    // smallest drift counts.
    bool operator==(const Snapshot& o) const {
        return state == o.state && countdown == o.countdown && clock == o.clock && fade == o.fade &&
               santaX == o.santaX && santaY == o.santaY && speedX == o.speedX &&
               sinkLevel == o.sinkLevel && camX == o.camX && camY == o.camY &&
               penguinX == o.penguinX && dolphinRise == o.dolphinRise && flakes == o.flakes;
    }
};

TEST_F(PauseTest, NothingMovesInAnyStateWhilePausedAndPGoesOnFromTheSameTick) {
    const int states[] = {
        kStatePlaying, kStateAlarmPan,  kStateFadeOut,      kStateFootprintsSeen, kStateSantaSeen,
        kStateSinking, kStateFellInSea, kStateDolphinRises, kStateDolphinThanks,  kStateDolphinFed,
        kStateNoLives, kStateNoFish,    kStateWon};
    for (int state : states) {
        SCOPED_TRACE("state " + std::to_string(state));
        // Run by hand to give each state a fresh world inside one test. The calls stay paired,
        // because the fixture has already set up once and tears down once more at the end.
        // Pointers into the world, such as the penguin, have to be taken after this.
        TearDown();
        SetUp();
        _Penguin* penguin = addPenguin(2000, 1000);
        gameRun.running = true;
        pSanta->keyRight = true;  // he would walk in play
        pPenguinSystem->alertX = 2000;
        pPenguinSystem->alertY = 1000;  // a long pan
        pSystem->fade = 0.5f;
        // High enough not to run out in the two ticks that count, which could change the state
        // under test, yet below the 150 ticks sent during the pause, so a countdown that did not
        // stop would run right through.
        pSystem->countdown = 100;
        gameState = state;
        timerTicks(1);
        const Snapshot before(penguin);

        press(ALLEGRO_KEY_P);
        ASSERT_TRUE(gamePaused);
        timerTicks(150);
        EXPECT_TRUE(Snapshot(penguin) == before) << "something moved while paused";

        press(ALLEGRO_KEY_P);
        EXPECT_FALSE(gamePaused);
        timerTicks(1);
        const Snapshot after(penguin);
        EXPECT_EQ(after.clock, before.clock + 1) << "the clock goes on from the same tick";
        EXPECT_FALSE(after == before) << "the game did not go on";
        // These eight states run on the countdown, so one tick must take exactly one off it. For
        // the other five the countdown is not checked; the clock, checked above, goes on in all of
        // them.
        const bool counts = state == kStateFootprintsSeen || state == kStateSantaSeen ||
                            state == kStateFellInSea || state == kStateDolphinFed ||
                            state == kStateNoLives || state == kStateNoFish || state == kStateWon ||
                            state == kStateDolphinThanks;
        if (counts) {
            EXPECT_EQ(after.countdown, before.countdown - 1);
        }
    }
}

TEST_F(PauseTest, TheSnowsClocksStopAndGoOnWhereTheyWere) {
    _SnowflakeSystem& snow = *pSnowflakeSystem;
    // The clock has to be past 0 before the pause, or one that was reset on going on would look
    // the same as one that continued.
    timerTicks(10);
    const int change = snow.changeTicks;
    ASSERT_GT(change, 0);
    press(ALLEGRO_KEY_PAUSE);
    ASSERT_TRUE(gamePaused);
    EXPECT_FALSE(snow.clocksRunning);
    snow.shiftTicks = 0;
    timerTicks(100);
    // Called directly as well as through the timer events, to show that the clocks themselves
    // refuse to count while clocksRunning is false.
    snow.tickClocks();  // counted by nothing while stopped
    EXPECT_EQ(snow.shiftTicks, 0);
    EXPECT_EQ(snow.changeTicks, change);

    press(ALLEGRO_KEY_PAUSE);
    EXPECT_TRUE(snow.clocksRunning);
    timerTicks(1);
    EXPECT_EQ(snow.changeTicks, change + 1) << "the change clock goes on where it was";
}

TEST_F(PauseTest, TheMusicAndASoundingAlarmPauseAndGoOn) {
    press(ALLEGRO_KEY_P);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused"}));
    press(ALLEGRO_KEY_P);
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " resumed"}));

    // Spotted: the music is paused by the rules and the alarm sounds.
    pSoundMusic->music->setIsPaused(true);
    pSoundMusic->startPenguinAlarm();
    gameState = kStateAlarmPan;
    takeSounds();
    press(ALLEGRO_KEY_P);
    EXPECT_EQ(takeSounds(), (Sounds{kAlarm + " paused"}));
    press(ALLEGRO_KEY_P);
    EXPECT_EQ(takeSounds(), (Sounds{kAlarm + " resumed"})) << "the music stays paused";
}

TEST_F(PauseTest, EscapeWhilePausedLeavesForTheStartScreenAsEscapeDoes) {
    gameRun.running = true;
    // With the alarm started, leaving has two sounds to put away and not just the music.
    pSoundMusic->startPenguinAlarm();
    press(ALLEGRO_KEY_P);
    takeSounds();
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE);
    EXPECT_FALSE(gamePaused);
    EXPECT_EQ(gameState, kStateStartScreen);
    // The whole sequence is expected although P has already paused both sounds. What sets leaving
    // apart from a pause is that the music is rewound and the alarm dropped.
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " paused", kMusic + " rewound", kAlarm + " paused",
                                    kAlarm + " dropped"}));
    EXPECT_TRUE(pSnowflakeSystem->clocksRunning) << "the start screen snows";
    EXPECT_FALSE(gameRun.running);
    // The start screen's Play: the music starts from the beginning, as ever.
    startPlay();
    EXPECT_EQ(takeSounds(), (Sounds{kMusic + " rewound", kMusic + " resumed"}));
}

TEST_F(PauseTest, LosingTheFocusPausesAndComingBackDoesNotGoOn) {
    feed(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    EXPECT_TRUE(gamePaused);
    feed(ALLEGRO_EVENT_DISPLAY_SWITCH_IN);
    EXPECT_TRUE(gamePaused);
    // A second loss of focus while paused must not act like P, which would set the game going
    // again.
    feed(ALLEGRO_EVENT_DISPLAY_SWITCH_OUT);
    EXPECT_TRUE(gamePaused);
    press(ALLEGRO_KEY_P);
    EXPECT_FALSE(gamePaused);
    // Nothing pauses on the start screen.
    gameState = kStateStartScreen;
    // Called directly, so the refusal is shown to lie in pauseGame and not only in the handling of
    // the key.
    pauseGame();
    EXPECT_FALSE(gamePaused);
}

TEST_F(PauseTest, KeysChangedWhilePausedReachSantaWhenTheGameGoesOn) {
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT);
    ASSERT_TRUE(pSanta->keyLeft);
    press(ALLEGRO_KEY_P);
    // Changes made during the pause are held back and given to Santa together when the game goes
    // on: left was let go, while D and W, the second keys for right and up, are down.
    feed(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_LEFT);
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D);
    // Up moves over the pause menu; Santa sees it held when the game goes on.
    feed(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_W);
    EXPECT_TRUE(pSanta->keyLeft) << "Santa is given nothing while paused";
    EXPECT_FALSE(pSanta->keyUp);
    EXPECT_EQ(pSanta->pose, kPoseRunning) << "his picture stays";
    press(ALLEGRO_KEY_P);
    EXPECT_FALSE(pSanta->keyLeft);
    EXPECT_TRUE(pSanta->keyRight);
    EXPECT_TRUE(pSanta->keyUp);
    EXPECT_EQ(pSanta->pose, kPoseRunning);
}
// The pause menu, by keys and by the mouse: Continue goes on, Leave goes to
// the start screen as Escape does; each pause begins on Continue.
TEST_F(PauseTest, ThePauseMenuContinuesOrLeaves) {
    struct Case {
        const char* what;
        std::vector<int> keys;  // pressed while paused
        bool paused;            // after them
        int state;
    };
    // The entries are Continue, Options and Leave, so it takes two downs to reach Leave, and a
    // third has nowhere to go. S serves as down through the key map.
    const Case cases[] = {
        {"space on continue", {ALLEGRO_KEY_SPACE}, false, kStatePlaying},
        {"enter on continue", {ALLEGRO_KEY_ENTER}, false, kStatePlaying},
        {"down, up, enter",
         {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_UP, ALLEGRO_KEY_ENTER},
         false,
         kStatePlaying},
        {"down twice: leave",
         {ALLEGRO_KEY_S, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_SPACE},
         false,
         kStateStartScreen},
        {"down thrice stays on leave",
         {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_DOWN, ALLEGRO_KEY_ENTER},
         false,
         kStateStartScreen},
        {"moving alone does not go on", {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT}, true, kStatePlaying},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have ended on the start screen, where nothing can be paused.
        gameState = kStatePlaying;
        press(ALLEGRO_KEY_P);
        ASSERT_TRUE(gamePaused);
        // Some cases end on Leave, so this also shows that the selection does not carry over into
        // the next pause.
        EXPECT_EQ(pauseSelection, kPauseContinue);
        for (int key : c.keys) {
            press(key);
        }
        EXPECT_EQ(gamePaused, c.paused);
        EXPECT_EQ(gameState, c.state);
        // A case that ends still paused has to be closed here, as the next case's P would
        // otherwise go on instead of pausing.
        if (gamePaused) {
            press(ALLEGRO_KEY_P);
        }
        ASSERT_FALSE(gamePaused);
    }
}

TEST_F(PauseTest, ThePauseMenuAnswersTheMouse) {
    // The tests vary only the height, which picks the entry, and the wheel. Button 1, the left
    // one, is filled in for moves too, but there the event's type decides what happens.
    const auto mouse = [](int type, int y, int dz = 0) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.mouse.x = 640;
        event.mouse.y = y;
        event.mouse.dz = dz;
        event.mouse.button = 1;
        handleGameEvent(event);
    };
    pauseSelection = kPauseContinue;
    mouse(ALLEGRO_EVENT_MOUSE_AXES, 435);
    EXPECT_EQ(pauseSelection, kPauseContinue) << "the pointer does nothing in play";
    press(ALLEGRO_KEY_P);
    // The entries' middles: 345, 390 and 435.
    mouse(ALLEGRO_EVENT_MOUSE_AXES, 435);
    EXPECT_EQ(pauseSelection, kPauseLeave);
    // The pointer is still over Leave, but an event that carries a wheel turn moves the selection
    // from where it stands and does not point. Otherwise Leave would stay selected.
    mouse(ALLEGRO_EVENT_MOUSE_AXES, 435, 1);
    EXPECT_EQ(pauseSelection, kPauseOptions) << "the wheel up moves up";
    mouse(ALLEGRO_EVENT_MOUSE_AXES, 600);
    EXPECT_EQ(pauseSelection, kPauseOptions) << "pointing beside the entries changes nothing";
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 100);
    EXPECT_TRUE(gamePaused) << "a click beside the entries changes nothing";
    // The selection stands on Options at this point, so a click goes by where the pointer is and
    // not by what is selected. It need not hit the middle: 340 still counts for the entry at 345.
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 340);
    EXPECT_FALSE(gamePaused) << "a click on Continue goes on";
    // The click on Continue ended the pause, so the menu has to be opened again for the click on
    // Leave.
    press(ALLEGRO_KEY_P);
    mouse(ALLEGRO_EVENT_MOUSE_BUTTON_DOWN, 430);
    EXPECT_FALSE(gamePaused);
    EXPECT_EQ(gameState, kStateStartScreen) << "a click on Leave";
}
}  // namespace
