// The controls: which key or pad event means what, and that a direction (or
// the fish) held from two sources is let go only when both let go.
#include "shell/controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {
using Commands = std::vector<ControlCommand>;

ALLEGRO_EVENT keyEvent(int type, int key) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.keycode = key;
    return event;
}
// Without a pad the handle is null, so such events count as coming from one and the same pad.
ALLEGRO_EVENT axisEvent(int stick, int axis, float pos, ALLEGRO_JOYSTICK* pad = nullptr) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_JOYSTICK_AXIS;
    event.joystick.id = pad;
    event.joystick.stick = stick;
    event.joystick.axis = axis;
    event.joystick.pos = pos;
    return event;
}
ALLEGRO_EVENT buttonEvent(int type, int button, ALLEGRO_JOYSTICK* pad = nullptr) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.joystick.id = pad;
    event.joystick.button = button;
    return event;
}

// Starts with an empty list for each event, so a result holds just what that event caused. State
// between events lives in the Controls object. The digital flag says whether the stick is a d-pad,
// and the usual Start button is assumed.
Commands take(Controls* controls, const ALLEGRO_EVENT& event, bool digital = false) {
    Commands out;
    controls->take(event, digital, kPadStartButtonUsual, &out);
    return out;
}
ControlCommand down(int key) {
    return {Command::kSantaKeyDown, key};
}
ControlCommand up(int key) {
    return {Command::kSantaKeyUp, key};
}

TEST(Controls, EveryKeyAndWhatItMeans) {
    struct Row {
        // The letters give the arrow's key code, so Santa's side does not need to know about them.
        // Commands such as pause or mute carry key 0 and act on the press; their release gives
        // nothing.
        int key;
        Commands onDown;
        Commands onUp;
    };
    const Row rows[] = {
        {ALLEGRO_KEY_LEFT, {down(ALLEGRO_KEY_LEFT)}, {up(ALLEGRO_KEY_LEFT)}},
        {ALLEGRO_KEY_RIGHT, {down(ALLEGRO_KEY_RIGHT)}, {up(ALLEGRO_KEY_RIGHT)}},
        {ALLEGRO_KEY_UP, {down(ALLEGRO_KEY_UP)}, {up(ALLEGRO_KEY_UP)}},
        {ALLEGRO_KEY_DOWN, {down(ALLEGRO_KEY_DOWN)}, {up(ALLEGRO_KEY_DOWN)}},
        {ALLEGRO_KEY_A, {down(ALLEGRO_KEY_LEFT)}, {up(ALLEGRO_KEY_LEFT)}},
        {ALLEGRO_KEY_D, {down(ALLEGRO_KEY_RIGHT)}, {up(ALLEGRO_KEY_RIGHT)}},
        {ALLEGRO_KEY_W, {down(ALLEGRO_KEY_UP)}, {up(ALLEGRO_KEY_UP)}},
        {ALLEGRO_KEY_S, {down(ALLEGRO_KEY_DOWN)}, {up(ALLEGRO_KEY_DOWN)}},
        {ALLEGRO_KEY_SPACE, {down(ALLEGRO_KEY_SPACE)}, {up(ALLEGRO_KEY_SPACE)}},
        {ALLEGRO_KEY_P, {{Command::kPause, 0}}, {}},
        {ALLEGRO_KEY_PAUSE, {{Command::kPause, 0}}, {}},
        {ALLEGRO_KEY_M, {{Command::kMute, 0}}, {}},
        {ALLEGRO_KEY_MINUS, {{Command::kVolumeDown, 0}}, {}},
        {ALLEGRO_KEY_PAD_MINUS, {{Command::kVolumeDown, 0}}, {}},
        {ALLEGRO_KEY_EQUALS, {{Command::kVolumeUp, 0}}, {}},
        {ALLEGRO_KEY_PAD_PLUS, {{Command::kVolumeUp, 0}}, {}},
        {ALLEGRO_KEY_ESCAPE, {{Command::kEscape, 0}}, {}},
        {ALLEGRO_KEY_Q, {}, {}},
        // Enter chooses on the menus; in play it means nothing.
        {ALLEGRO_KEY_ENTER, {{Command::kSelect, 0}}, {}},
        {ALLEGRO_KEY_PAD_ENTER, {{Command::kSelect, 0}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.key));
        // A new object per row, since a key held in one row would change what a release means in
        // the next.
        Controls controls;
        EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_DOWN, row.key)), row.onDown);
        EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_UP, row.key)), row.onUp);
        // A release of a key that was never pressed lets go of nothing.
        EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_UP, row.key)), Commands{});
    }
}

// A letter and the arrow of its direction held together, pressed and let go
// in every order: the direction is let go only with the last of them.
TEST(Controls, ALetterAndItsArrowHeldTogetherInEveryOrder) {
    // The arrow comes first in each pair because it is also the key reported for both.
    const int pairs[][2] = {{ALLEGRO_KEY_LEFT, ALLEGRO_KEY_A},
                            {ALLEGRO_KEY_RIGHT, ALLEGRO_KEY_D},
                            {ALLEGRO_KEY_UP, ALLEGRO_KEY_W},
                            {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_S}};
    for (const auto& pair : pairs) {
        const int arrow = pair[0];
        // The two flags pick which key of the pair goes first, and 1 minus the flag gives the
        // other. That makes four orders for each of the four pairs.
        for (int pressFirst = 0; pressFirst < 2; ++pressFirst) {
            for (int releaseFirst = 0; releaseFirst < 2; ++releaseFirst) {
                SCOPED_TRACE(std::string(std::to_string(pair[1])) + " press first " +
                             std::to_string(pair[pressFirst]) + " release first " +
                             std::to_string(pair[releaseFirst]));
                Controls controls;
                const int first = pair[pressFirst];
                const int second = pair[1 - pressFirst];
                EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_DOWN, first)),
                          Commands{down(arrow)});
                // The second press is passed on although the direction is already held. Releases
                // are different: the first gives nothing while the other key still holds.
                EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_DOWN, second)),
                          Commands{down(arrow)});
                EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_UP, pair[releaseFirst])),
                          Commands{});
                EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_UP, pair[1 - releaseFirst])),
                          Commands{up(arrow)});
            }
        }
    }
}

TEST(Controls, TheFirstStickWalksBeyondItsDeadZone) {
    struct Step {
        int axis;
        float pos;
        Commands expected;
    };
    // The steps build on each other. Only a position beyond 0.3 counts as held, and only a change
    // of direction is reported: 0.31 presses Right, 1.0 adds nothing, and -1.0 lets go of Right
    // before it presses Left. The axes are independent, so Left stays held through the axis 1
    // steps until -0.29 brings axis 0 back to rest.
    const Step steps[] = {
        {0, 0.2f, {}},
        {0, 0.3f, {}},  // the dead zone's edge still rests
        {0, 0.31f, {down(ALLEGRO_KEY_RIGHT)}},
        {0, 1.0f, {}},  // further the same way: nothing new
        {0, -1.0f, {up(ALLEGRO_KEY_RIGHT), down(ALLEGRO_KEY_LEFT)}},
        {1, -0.5f, {down(ALLEGRO_KEY_UP)}},
        {1, 0.9f, {up(ALLEGRO_KEY_UP), down(ALLEGRO_KEY_DOWN)}},
        {0, -0.29f, {up(ALLEGRO_KEY_LEFT)}},
        {1, 0.0f, {up(ALLEGRO_KEY_DOWN)}},
        {2, 1.0f, {}},  // a third axis (a trigger) walks nowhere
    };
    Controls controls;
    for (const Step& step : steps) {
        SCOPED_TRACE("axis " + std::to_string(step.axis) + " at " + std::to_string(step.pos));
        EXPECT_EQ(take(&controls, axisEvent(0, step.axis, step.pos)), step.expected);
    }
}

TEST(Controls, ADPadWalksAnotherAnalogueStickDoesNot) {
    Controls controls;
    // A stick other than the first is heard only when the digital flag is set: this full push on
    // stick 1 gives nothing, while the one on stick 2 below counts.
    EXPECT_EQ(take(&controls, axisEvent(1, 0, 1.0f), false), Commands{});
    EXPECT_EQ(take(&controls, axisEvent(2, 1, -1.0f), true), Commands{down(ALLEGRO_KEY_UP)});
    // The stick and the d-pad both hold up; the stick's letting go leaves
    // Santa walking.
    EXPECT_EQ(take(&controls, axisEvent(0, 1, -1.0f)), Commands{down(ALLEGRO_KEY_UP)});
    EXPECT_EQ(take(&controls, axisEvent(0, 1, 0.0f)), Commands{});
    EXPECT_EQ(take(&controls, axisEvent(2, 1, 0.0f), true), Commands{up(ALLEGRO_KEY_UP)});
}

TEST(Controls, PadButtonsHoldTheFishAndPause) {
    Controls controls;
    EXPECT_EQ(take(&controls, buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton)),
              Commands{down(ALLEGRO_KEY_SPACE)});
    // Space and the pad button are two holders of the same fish. The second press is reported
    // again, but the button's release gives nothing until Space is let go too.
    EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE)),
              Commands{down(ALLEGRO_KEY_SPACE)});
    EXPECT_EQ(take(&controls, buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, kPadFishButton)),
              Commands{});
    EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_SPACE)),
              Commands{up(ALLEGRO_KEY_SPACE)});
    EXPECT_EQ(
        take(&controls, buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadStartButtonUsual)),
        (Commands{{Command::kPause, 0}}));
    EXPECT_EQ(take(&controls, buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, kPadStartButtonUsual)),
              Commands{});
    EXPECT_EQ(take(&controls, buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, 3)), Commands{});
    // A pad whose Start is elsewhere.
    Commands out;
    // The Start button's number is passed with each event and not stored as a fixed rule, so with
    // 9 as Start, button 9 pauses.
    controls.take(buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, 9), false, 9, &out);
    EXPECT_EQ(out, (Commands{{Command::kPause, 0}}));
}

TEST(Controls, WhatIsHeldNowAfterAPauseAndAfterForgetting) {
    Controls controls;
    take(&controls, keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D));
    take(&controls, axisEvent(0, 1, 1.0f));
    Commands held;
    controls.heldNow(&held);
    // heldNow names all five keys, first the releases and then the presses, so applying the list
    // in order brings Santa to the current state whatever he held before. D appears as Right, the
    // direction it stands for.
    EXPECT_EQ(held, (Commands{up(ALLEGRO_KEY_SPACE), up(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_UP),
                              down(ALLEGRO_KEY_RIGHT), down(ALLEGRO_KEY_DOWN)}));
    take(&controls, keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE));
    // Emptied before each reuse, so that only the entries of the next call are compared.
    held.clear();
    controls.heldNow(&held);
    // Space comes after the two directions, so the fish is the last thing applied.
    EXPECT_EQ(held.back(), down(ALLEGRO_KEY_SPACE));

    // Gives no commands itself; Santa learns that the keys are up from the heldNow list that
    // follows.
    controls.forgetAll();
    held.clear();
    controls.heldNow(&held);
    EXPECT_EQ(held, (Commands{up(ALLEGRO_KEY_SPACE), up(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_RIGHT),
                              up(ALLEGRO_KEY_UP), up(ALLEGRO_KEY_DOWN)}));
    // Nothing is held, so the old keys' releases let go of nothing.
    EXPECT_EQ(take(&controls, keyEvent(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_D)), Commands{});
}
// Sorts by command and then by key, so two lists with the same entries compare equal whatever
// their order. The list is taken by value, which leaves the caller's unchanged.
Commands sorted(Commands commands) {
    std::sort(commands.begin(), commands.end(),
              [](const ControlCommand& a, const ControlCommand& b) {
                  return a.command != b.command ? a.command < b.command : a.key < b.key;
              });
    return commands;
}

// Two pads, told apart by their handles (never asked anything here).
int padOneHandle = 0;
int padTwoHandle = 0;
// The cast only turns two different addresses into two different handles. There is no real
// joystick behind them, so passing one to an Allegro joystick call would be invalid.
ALLEGRO_JOYSTICK* const padOne = reinterpret_cast<ALLEGRO_JOYSTICK*>(&padOneHandle);
ALLEGRO_JOYSTICK* const padTwo = reinterpret_cast<ALLEGRO_JOYSTICK*>(&padTwoHandle);

// Each stick of each pad points its own way: one at rest lets go of its own
// direction only, and a pad plugged in or out lets go of the pads' holds
// only, never of a key still held.
TEST(Controls, EachStickOfEachPadHoldsItsOwnWay) {
    struct Step {
        ALLEGRO_EVENT event;
        bool digital;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool padsGone;     // forgetPads after the steps
        Commands lastOut;  // what the last step (or forgetPads) gave Santa
        Commands heldNow;  // what is held at the end
    };
    // The order written here does not matter, since the held lists are sorted before they are
    // compared.
    const Commands nothingHeld = {up(ALLEGRO_KEY_SPACE), up(ALLEGRO_KEY_LEFT),
                                  up(ALLEGRO_KEY_RIGHT), up(ALLEGRO_KEY_UP), up(ALLEGRO_KEY_DOWN)};
    const Commands rightHeld = {up(ALLEGRO_KEY_SPACE), up(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_UP),
                                up(ALLEGRO_KEY_DOWN), down(ALLEGRO_KEY_RIGHT)};
    // A direction is released only when its last holder lets go. With both pads pushed right,
    // padOne at rest gives nothing, and padTwo at rest then gives the release. When the pads go, a
    // key still held keeps its direction: with Right held on the keyboard and padOne pushed right
    // and down, only Down is released.
    const Case cases[] = {
        {"a second pad at rest",
         {{axisEvent(0, 0, 1.0f, padOne), false}, {axisEvent(0, 0, 0.0f, padTwo), false}},
         false,
         {},
         rightHeld},
        {"a second d-pad at rest",
         {{axisEvent(1, 0, 1.0f), true}, {axisEvent(2, 0, 0.0f), true}},
         false,
         {},
         rightHeld},
        {"the first stick at rest, a d-pad held",
         {{axisEvent(1, 0, 1.0f), true}, {axisEvent(0, 0, 0.0f), false}},
         false,
         {},
         rightHeld},
        {"both pads right, one lets go",
         {{axisEvent(0, 0, 1.0f, padOne), false},
          {axisEvent(0, 0, 1.0f, padTwo), false},
          {axisEvent(0, 0, 0.0f, padOne), false}},
         false,
         {},
         rightHeld},
        {"both pads right, both let go",
         {{axisEvent(0, 0, 1.0f, padOne), false},
          {axisEvent(0, 0, 1.0f, padTwo), false},
          {axisEvent(0, 0, 0.0f, padOne), false},
          {axisEvent(0, 0, 0.0f, padTwo), false}},
         false,
         {up(ALLEGRO_KEY_RIGHT)},
         nothingHeld},
        {"one pad's fish let go, the other's held",
         {{buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton, padOne), false},
          {buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton, padTwo), false},
          {buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_UP, kPadFishButton, padOne), false}},
         false,
         {},
         {up(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_RIGHT), up(ALLEGRO_KEY_UP), up(ALLEGRO_KEY_DOWN),
          down(ALLEGRO_KEY_SPACE)}},
        {"a pad gone, Right held on the keyboard",
         {{keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_RIGHT), false},
          {axisEvent(0, 0, 1.0f, padOne), false},
          {axisEvent(0, 1, 1.0f, padOne), false}},
         true,
         {up(ALLEGRO_KEY_DOWN)},
         rightHeld},
        {"a pad gone, Space and D held",
         {{keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE), false},
          {keyEvent(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_D), false},
          {buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton, padTwo), false},
          {axisEvent(0, 0, -1.0f, padTwo), false}},
         true,
         {up(ALLEGRO_KEY_LEFT)},
         {up(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_UP), up(ALLEGRO_KEY_DOWN), down(ALLEGRO_KEY_RIGHT),
          down(ALLEGRO_KEY_SPACE)}},
        {"a pad gone that held the fish and a way",
         {{buttonEvent(ALLEGRO_EVENT_JOYSTICK_BUTTON_DOWN, kPadFishButton, padOne), false},
          {axisEvent(0, 1, -1.0f, padOne), false}},
         true,
         {up(ALLEGRO_KEY_UP), up(ALLEGRO_KEY_SPACE)},
         nothingHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Controls controls;
        Commands out;
        for (const Step& step : c.steps) {
            // Overwritten at each step, so what remains is the answer to the last one.
            out = take(&controls, step.event, step.digital);
        }
        if (c.padsGone) {
            // Drops the last step's commands, so that lastOut describes forgetPads alone.
            out.clear();
            controls.forgetPads(&out);
        }
        // Compared unsorted, so the order counts here: a direction is let go before the fish.
        EXPECT_EQ(out, c.lastOut);
        Commands held;
        controls.heldNow(&held);
        // Compared as sets: heldNow's order is checked above.
        EXPECT_EQ(sorted(held), sorted(c.heldNow));
    }
}

// A pad gone and plugged in again walks as before.
TEST(Controls, APadIsHeardAfreshAfterThePadsChange) {
    Controls controls;
    take(&controls, axisEvent(0, 0, -1.0f, padOne));
    Commands out;
    controls.forgetPads(&out);
    EXPECT_EQ(out, Commands{up(ALLEGRO_KEY_LEFT)});
    // The stick reports the same position as before. If forgetPads had kept the old direction,
    // this would count as nothing new and Santa would stand still.
    EXPECT_EQ(take(&controls, axisEvent(0, 0, -1.0f, padOne)), Commands{down(ALLEGRO_KEY_LEFT)});
}
}  // namespace
