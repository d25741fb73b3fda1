#pragma once

#include "lang/translate.h"

// The state of a game, one of:
//   1 playing            2 camera pans to an alarm   4 fade to black
//   5 footprints seen    6 Santa seen                7 sinking into the sea
//   8 fell into the sea  9 fed dolphin rises         10 dolphin thanks Santa
//   11 dolphin swam home 12 out of lives             13 out of fish
//   14 start screen      15 won
// The program starts on the start screen.
extern int gameState;

constexpr int kStatePlaying = 1;
constexpr int kStateAlarmPan = 2;
constexpr int kStateFadeOut = 4;
constexpr int kStateFootprintsSeen = 5;
constexpr int kStateSantaSeen = 6;
constexpr int kStateSinking = 7;
constexpr int kStateFellInSea = 8;
constexpr int kStateDolphinRises = 9;
constexpr int kStateDolphinThanks = 10;
constexpr int kStateDolphinFed = 11;
constexpr int kStateNoLives = 12;
constexpr int kStateNoFish = 13;
constexpr int kStateStartScreen = 14;
constexpr int kStateWon = 15;

// The message a state shows in the middle of the screen: two lines, the
// second in its own colour.
struct StateMessage {
    int state;
    const char* first;
    const char* second;
    float r, g, b;  // second line's colour
};

// State 10's line beside Santa.
constexpr const char* kThanksText = TR_NOOP("Thank you santa!");

// The message of a state, or null for a state that shows none of these
// (state 10 has its own line next to Santa).
const StateMessage* messageForState(int state);

// Escape during play: the music stops and rewinds and the start screen
// returns; Santa, the camera, the penguins and the counters stay as they are
// until the player chooses "Play". The state play was left in is kept.
void leaveToStartScreen();

// "Play" on the start screen. First what the phase that play was left in
// would still have done: after any phase but play itself, Santa and the
// camera go back to the start, his footprints go, the penguins go home and
// the sea, feeding, rise and thanks flags are cleared; left during play,
// Santa and the camera stay where they were. Direction keys held when play
// was left lost their release to the start screen and are let go. Then a new
// game: state 1 fading in, 3 fish, 3 lives, the music from its start.
void startPlay();
// The level changed under the game (F5 read its file again): a game in play
// ends as quit and a new one starts on the new level at its start; on the
// start screen, the next "Play" starts there.
void levelChanged();

// One tick of the rules: moves the world where the state lets it and applies
// the current state's rules. Reaches the game's objects through the globals.
void updateGame();
// Draws the current state's message; once per frame, after the fade overlay.
void drawMessages();
