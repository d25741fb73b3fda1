// The events of play as the queue feeds them: W A S D and the arrows steer
// Santa together, a pad's stick, d-pad and buttons (fed as the joystick
// driver sends them) walk, hold out the fish and pause, and the sound keys
// change the volume and remember it. The start screen takes the same keys.
#include "shell/game_events.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "records/storage.h"
#include "replay/ghost.h"
#include "rules_fixture.h"
#include "shell/pause.h"
#include "shell/settings_store.h"
#include "shell/sound_control.h"
#include "shell/start_screen.h"

namespace {
using namespace rules_fixture;

// Feeds hand-made Allegro events to the game's handlers and checks what they leave in shared
// globals such as pSanta, gamePaused, playerSettings and the recording sound engine. Small
// builders make the key, stick and button events, which the tests pass to handleGameEvent, or to
// ghostTakeEvent and startScreenTakeEvent. The order of events matters, since held keys, the pause
// and the volumes carry over from one event to the next. Each test gets a fresh temporary folder
// and default settings, because the sound keys and G write settings.txt as they act.
class EventsTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        // mkdtemp writes the folder's real name over the six X's, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/polar_events_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        storageSetFolder(folder_);
        playerSettings = PlayerSettings{};
        // The defaults are put into use as well as stored, so a binding left by an earlier test
        // does not steer this one.
        gameControlsUse(playerSettings.controls);
        soundNoteTicks = 0;
    }
    void TearDown() override {
        // Storage is pointed away from the temporary folder before that folder is deleted, so
        // nothing written later aims at a path that is gone.
        storageSetFolder(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
        RulesTest::TearDown();
    }
    // Also serves for timer events, with a code of 0, where the type is what counts.
    static ALLEGRO_EVENT key(int type, int code) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.keyboard.keycode = code;
        return event;
    }
    // Axis 0 is across and axis 1 is up and down; a positive position means right or down, so
    // axis(0, 1, -0.9f) pushes the stick up.
    static ALLEGRO_EVENT axis(int stick, int axisNumber, float pos) {
        ALLEGRO_EVENT event{};
        event.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
        event.joystick.id = nullptr;  // no pad behind it: a fed event
        event.joystick.stick = stick;
        event.joystick.axis = axisNumber;
        event.joystick.pos = pos;
        return event;
    }
    static ALLEGRO_EVENT button(int type, int number) {
        ALLEGRO_EVENT event{};
        event.type = type;
        event.joystick.button = number;
        return event;
    }
    std::string folder_;
};

TEST_F(EventsTest, ALetterAndAnArrowLetGoInEveryOrderStopSantaOnlyAtTheLast) {
    // The rows stand in the order of the flags below (left, right, up, down), because p indexes
    // both.
    const int pairs[][2] = {{ALLEGRO_KEY_A, ALLEGRO_KEY_LEFT},
                            {ALLEGRO_KEY_D, ALLEGRO_KEY_RIGHT},
                            {ALLEGRO_KEY_W, ALLEGRO_KEY_UP},
                            {ALLEGRO_KEY_S, ALLEGRO_KEY_DOWN}};
    for (int p = 0; p < 4; ++p) {
        bool* flags[] = {&pSanta->keyLeft, &pSanta->keyRight, &pSanta->keyUp, &pSanta->keyDown};
        // The order packs two choices: order / 2 picks the key pressed first and order % 2 the key
        // let go first. For pair 0, order 2 gives Left down, A down, A up, Left up.
        for (int order = 0; order < 4; ++order) {
            SCOPED_TRACE("pair " + std::to_string(p) + " order " + std::to_string(order));
            const int first = pairs[p][order / 2];
            const int second = pairs[p][1 - order / 2];
            const int letGoFirst = pairs[p][order % 2];
            const int letGoLast = pairs[p][1 - order % 2];
            handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, first));
            EXPECT_TRUE(*flags[p]);
            EXPECT_EQ(pSanta->pose, kPoseRunning);
            handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, second));
            handleGameEvent(key(ALLEGRO_EVENT_KEY_UP, letGoFirst));
            // A handler that cleared the flag at the first key-up, without asking whether the
            // other key is still down, would fail here.
            EXPECT_TRUE(*flags[p]) << "still held by the other key";
            EXPECT_EQ(pSanta->pose, kPoseRunning);
            handleGameEvent(key(ALLEGRO_EVENT_KEY_UP, letGoLast));
            EXPECT_FALSE(*flags[p]);
            EXPECT_EQ(pSanta->pose, kPoseIdle);
        }
    }
}

TEST_F(EventsTest, ALetterWalksSantaAsItsArrowDoes) {
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D));
    // The place in the level is the screen x plus the camera's, so the check holds whether the
    // walk moves Santa on the screen or scrolls the map under him.
    const float x = pSanta->x + pMap->camX;
    for (int i = 0; i < 10; ++i) {
        handleGameEvent(key(ALLEGRO_EVENT_TIMER, 0));
    }
    EXPECT_GT(pSanta->x + pMap->camX, x);
    EXPECT_GT(pSanta->speedX, 0);
}

TEST_F(EventsTest, APadWalksHoldsTheFishAndPauses) {
    handleGameEvent(axis(0, 0, 0.8f));
    EXPECT_TRUE(pSanta->keyRight);
    handleGameEvent(axis(0, 0, 0.1f));  // back into the dead zone
    EXPECT_FALSE(pSanta->keyRight);
    handleGameEvent(axis(0, 1, -0.9f));
    EXPECT_TRUE(pSanta->keyUp);
    // A fed event has no pad to ask, so another stick is no d-pad: it does
    // not walk.
    handleGameEvent(axis(1, 1, 1.0f));
    EXPECT_FALSE(pSanta->keyDown);

    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton));
    EXPECT_EQ(pSanta->pose, kPoseFish);
    // Holding out the fish ends the walk although the stick was last fed at -0.9 and never came
    // back to the middle.
    EXPECT_FALSE(pSanta->keyUp);
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, kPadFishButton));
    // Letting go of the fish leaves him idle: the stick's earlier push up does not start him
    // walking again.
    EXPECT_EQ(pSanta->pose, kPoseIdle);

    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadStartButtonUsual));
    EXPECT_TRUE(gamePaused);
    // The pause flips on the press alone. If the release counted too, one tap would pause and at
    // once resume.
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, kPadStartButtonUsual));
    EXPECT_TRUE(gamePaused);
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadStartButtonUsual));
    EXPECT_FALSE(gamePaused);
}

// Through the loop's own handler: a pad plugged in or out lets go of what
// the pad held, and a key held on the keyboard stays held.
TEST_F(EventsTest, APadPluggedInOrOutLetsGoOfWhatThePadHeldOnly) {
    // The events fed before the pad changes, and the flags and pose that must remain afterwards.
    struct Case {
        const char* what;
        std::vector<ALLEGRO_EVENT> held;
        bool left, right, up;
        int pose;
    };
    // Where the pad and the keyboard hold the same thing, as in the cases with both left and both
    // fish, the keyboard's hold must outlive the pad's. This needs the two sources to be kept
    // apart and not merged into one flag.
    const Case cases[] = {
        {"the pad's stick", {axis(0, 0, -1.0f)}, false, false, false, kPoseIdle},
        {"Right on the keyboard",
         {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT)},
         false,
         true,
         false,
         kPoseRunning},
        {"D on the keyboard and the stick up",
         {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D), axis(0, 1, -1.0f)},
         false,
         true,
         false,
         kPoseRunning},
        {"the stick and the keyboard both left",
         {axis(0, 0, -1.0f), key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT)},
         true,
         false,
         false,
         kPoseRunning},
        {"Space on the keyboard, the pad's fish button too",
         {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE),
          button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton)},
         false,
         false,
         false,
         kPoseFish},
        {"the pad's fish button",
         {button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton)},
         false,
         false,
         false,
         kPoseIdle},
    };
    ALLEGRO_EVENT configuration{};
    configuration.type = ALLEGRO_EVENT_JOYSTICK_CONFIGURATION;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const ALLEGRO_EVENT& event : c.held) {
            handleGameEvent(event);
        }
        handleGameEvent(configuration);
        EXPECT_EQ(pSanta->keyLeft, c.left);
        EXPECT_EQ(pSanta->keyRight, c.right);
        EXPECT_EQ(pSanta->keyUp, c.up);
        EXPECT_EQ(pSanta->pose, c.pose);
        // Everything let go for the next case, as a player's hands would.
        for (int code : {ALLEGRO_KEY_LEFT, ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_D, ALLEGRO_KEY_SPACE}) {
            handleGameEvent(key(ALLEGRO_EVENT_KEY_UP, code));
        }
        handleGameEvent(configuration);
        // A flag still set here would leak into the next case and spoil its result, so the test
        // stops instead of going on.
        ASSERT_FALSE(pSanta->keyLeft || pSanta->keyRight || pSanta->keyUp);
    }
    // The stick is taken afresh from there.
    handleGameEvent(axis(0, 0, -1.0f));
    EXPECT_TRUE(pSanta->keyLeft);
}

TEST_F(EventsTest, SoundKeysChangeTheVolumeShowANoteAndAreRemembered) {
    struct Step {
        int key;
        float music;  // the music's volume after the key: half of the player's
        const char* note;
        const char* file;  // the sound's lines in settings.txt
    };
    // The steps build on each other from full volume. Minus gives 90 %, and 0.9 * 0.5 is 0.45 for
    // the music. M leaves the stored 80 alone and sets mute=1, which is how the second M gets back
    // to 0.40. The last step presses + at 100: the volume stays there, but the note is still
    // shown.
    const Step steps[] = {
        {ALLEGRO_KEY_MINUS, 0.45f, "Sound 90 %", "volume=90 music=90 effects=90 mute=0"},
        {ALLEGRO_KEY_PAD_MINUS, 0.40f, "Sound 80 %", "volume=80 music=80 effects=80 mute=0"},
        {ALLEGRO_KEY_M, 0.0f, "Sound off", "volume=80 music=80 effects=80 mute=1"},
        {ALLEGRO_KEY_M, 0.40f, "Sound 80 %", "volume=80 music=80 effects=80 mute=0"},
        {ALLEGRO_KEY_EQUALS, 0.45f, "Sound 90 %", "volume=90 music=90 effects=90 mute=0"},
        {ALLEGRO_KEY_PAD_PLUS, 0.5f, "Sound 100 %", "volume=100 music=100 effects=100 mute=0"},
        {ALLEGRO_KEY_EQUALS, 0.5f, "Sound 100 %", "volume=100 music=100 effects=100 mute=0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.note);
        handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, step.key));
        EXPECT_FLOAT_EQ(recordingEngine->volumes[kMusic], step.music);
        EXPECT_FLOAT_EQ(recordingEngine->masterVolume, 0.5f)
            << "the player's volume is not the master's";
        EXPECT_EQ(volumesNote(playerSettings.volumes), step.note);
        // No timer event comes between the keys, so the note's full count still stands after each
        // one.
        EXPECT_EQ(soundNoteTicks, 120);
        std::string text;
        for (const std::string& line : readLines(folder_ + "/settings.txt")) {
            for (const char* sound : {"music=", "effects=", "mute=", "volume="}) {
                // rfind with position 0 matches only at the start of the line. The matches are
                // joined in the file's order, not in the order of this list, so the comparison
                // below also checks how the lines are ordered and that none is missing or doubled.
                if (line.rfind(sound, 0) == 0) {
                    text += (text.empty() ? "" : " ") + line;
                }
            }
        }
        EXPECT_EQ(text, step.file);
    }
    // The note goes after about two seconds of ticks, paused or not.
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P));
    // P has just paused the game, so these ticks show that the note counts down during a pause,
    // one per tick from 120 to 0.
    for (int i = 0; i < 120; ++i) {
        handleGameEvent(key(ALLEGRO_EVENT_TIMER, 0));
    }
    EXPECT_EQ(soundNoteTicks, 0);

    // The next run starts with what was chosen.
    playerSettings.volumes = Volumes{50, 20, true};
    // The volumes in memory were just set to values that differ from the file's, so the check
    // below passes only if loading really replaces them.
    settingsStoreLoad();
    EXPECT_EQ(playerSettings.volumes, (Volumes{100, 100, false}));
}

// The music and the effects each at their own volume; M silences both.
TEST_F(EventsTest, MusicAndEffectsKeepTheirOwnVolumes) {
    playerSettings.volumes = Volumes{30, 70, false};
    // Changing playerSettings by hand does not by itself reach the engine; this call passes the
    // new volumes to it. The music then plays at half of its 30 %, which is 0.15.
    soundControlApply();
    EXPECT_FLOAT_EQ(recordingEngine->volumes[kMusic], 0.15f);
    pSoundMusic->startPenguinAlarm();
    // The alarm follows the effects' volume and is also halved: 0.7 * 0.5 is 0.35. The losing
    // sound below plays at the full 0.7.
    EXPECT_FLOAT_EQ(recordingEngine->volumes[kAlarm], 0.35f);
    pSoundMusic->playLose();
    EXPECT_FLOAT_EQ(recordingEngine->volumes["audio/lose.mp3"], 0.7f);
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_M));
    EXPECT_FLOAT_EQ(recordingEngine->volumes[kMusic], 0.0f);
    EXPECT_FLOAT_EQ(recordingEngine->volumes[kAlarm], 0.0f);
    // One press both ends the mute and raises each volume by 10 from where it stood: music 30 to
    // 40, heard as 0.2, and effects 70 to 80, heard as 0.4 in the alarm.
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_EQUALS));
    EXPECT_FLOAT_EQ(recordingEngine->volumes[kMusic], 0.2f) << "+ ends the mute, a step up";
    EXPECT_FLOAT_EQ(recordingEngine->volumes[kAlarm], 0.4f);
    pSoundMusic->stopPenguinAlarm();
}

// The player's keys walk Santa and the keys they replaced do not.
TEST_F(EventsTest, ARebindLeftWalksWithTheNewKeyOnly) {
    ControlSettings controls;
    // Slot 0 of the action held the Left arrow and now holds J. Slot 1 keeps A, which the steps
    // below rely on.
    keyMapBind(&controls.keys, Action::kLeft, 0, ALLEGRO_KEY_J, false);
    gameControlsUse(controls);
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_LEFT));
    EXPECT_FALSE(pSanta->keyLeft) << "the old key";
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_J));
    EXPECT_TRUE(pSanta->keyLeft);
    handleGameEvent(key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_A));
    handleGameEvent(key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_J));
    EXPECT_TRUE(pSanta->keyLeft) << "A, the other key, still holds left";
    handleGameEvent(key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_A));
    EXPECT_FALSE(pSanta->keyLeft);
    // The pad: fish on the third button, pause on the second.
    controls.pad.fishButton = 2;
    controls.pad.pauseButton = 1;
    // The edited settings are handed over again after each change, so that the new buttons take
    // effect.
    gameControlsUse(controls);
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, 0));
    EXPECT_NE(pSanta->pose, kPoseFish);
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, 2));
    EXPECT_EQ(pSanta->pose, kPoseFish);
    // The fish is put away before the pause button is tried, so the two buttons are tested apart.
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, 2));
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, 1));
    EXPECT_TRUE(gamePaused);
    // A dead zone of 60 %: the stick at half way does not walk.
    controls.pad.deadZonePercent = 60;
    gameControlsUse(controls);
    // A second press of the pause button resumes play. The stick checks below need a running game,
    // or the flag might stay false for a reason other than the dead zone.
    handleGameEvent(button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, 1));
    ASSERT_FALSE(gamePaused);
    // 0.5 lies inside the 0.6 dead zone and 0.7 outside it, so the two pushes straddle the limit.
    handleGameEvent(axis(0, 0, -0.5f));
    EXPECT_FALSE(pSanta->keyLeft);
    handleGameEvent(axis(0, 0, -0.7f));
    EXPECT_TRUE(pSanta->keyLeft);
    // The controls in use outlive the test, so the defaults are put back for whatever runs next.
    gameControlsUse(ControlSettings{});
}

// G shows and hides the ghost, unless the player gave G to an action.
TEST_F(EventsTest, GIsTheGhostsUnlessGivenToAnAction) {
    const ALLEGRO_EVENT g = key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_G);
    // A true result means the ghost took the key. The setting flips at once and is saved with it,
    // as the search through the file below shows.
    EXPECT_TRUE(ghostTakeEvent(g));
    EXPECT_FALSE(playerSettings.ghost);
    bool ghostLine = false;
    for (const std::string& line : readLines(folder_ + "/settings.txt")) {
        ghostLine = ghostLine || line == "ghost=0";
    }
    EXPECT_TRUE(ghostLine) << "the hidden ghost is remembered";
    ControlSettings controls;
    keyMapBind(&controls.keys, Action::kFish, 1, ALLEGRO_KEY_G, false);
    // The binding goes into the stored settings as well as the controls in use, so the two agree
    // about G.
    playerSettings.controls = controls;
    gameControlsUse(controls);
    // Now that G belongs to the fish, the ghost declines the key and leaves its setting as it was;
    // the same event then reaches the game's handler.
    EXPECT_FALSE(ghostTakeEvent(g));
    EXPECT_FALSE(playerSettings.ghost);
    handleGameEvent(g);
    EXPECT_EQ(pSanta->pose, kPoseFish) << "G holds out the fish";
    gameControlsUse(ControlSettings{});
}

// Losing the focus pauses only while the player's setting says so.
TEST_F(EventsTest, FocusLossPausesOnlyWhenChosen) {
    ALLEGRO_EVENT out{};
    out.type = ALLEGRO_EVENT_DISPLAY_SWITCH_OUT;
    // The refusing setting is tried first, because a pause set by the other case would still be on
    // and hide the result.
    playerSettings.window.pauseOnFocusLoss = false;
    handleGameEvent(out);
    EXPECT_FALSE(gamePaused);
    playerSettings.window.pauseOnFocusLoss = true;
    handleGameEvent(out);
    EXPECT_TRUE(gamePaused);
}

TEST_F(EventsTest, TheStartScreenTakesLettersArrowsPadsAndSoundKeys) {
    gameState = kStateStartScreen;
    struct Step {
        ALLEGRO_EVENT event;
        int selection;
        StartChoice choice;
    };
    // The steps run on from Play at the top, through Options to Exit. The selection stops at the
    // end: S on Exit stays on Exit. A key's release and the stick's return to 0 do not move it.
    // Making a choice leaves the selection in place, so the steps after kPlay go on from Play.
    const Step steps[] = {
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_S), kMenuOptions, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_S), kMenuOptions, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_DOWN), kMenuExit, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_S), kMenuExit, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_W), kMenuOptions, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_UP), kMenuPlay, StartChoice::kNone},
        {axis(0, 1, 1.0f), kMenuOptions, StartChoice::kNone},
        {axis(0, 1, 0.0f), kMenuOptions, StartChoice::kNone},
        {axis(0, 1, -1.0f), kMenuPlay, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_P), kMenuPlay, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ESCAPE), kMenuPlay, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_M), kMenuPlay, StartChoice::kNone},
        {button(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton), kMenuPlay, StartChoice::kPlay},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_S), kMenuOptions, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_ENTER), kMenuOptions, StartChoice::kOptions},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_S), kMenuExit, StartChoice::kNone},
        {key(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE), kMenuExit, StartChoice::kExit},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(startScreenTakeEvent(step.event), step.choice);
        EXPECT_EQ(menuSelection, step.selection);
    }
    // P was among the steps and must not pause anything here. The state is unchanged too, since
    // the start screen hands its choice back to the caller and does not start the game itself.
    EXPECT_FALSE(gamePaused);
    EXPECT_EQ(gameState, kStateStartScreen);
    EXPECT_TRUE(playerSettings.volumes.muted);
    // The selection is a global that the steps leave on Exit, so it is put back to Play, where the
    // table's first step expects to begin.
    menuSelection = kMenuPlay;
}
}  // namespace
