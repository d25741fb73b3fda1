#pragma once

// Stand-in for the game's rules until the real ones land.

// The phase of the game: 1 is play under the player's control, 14 the start
// screen. Defined here, set by main, the rules and the start screen.
extern int gameState;

constexpr int kStatePlaying = 1;
constexpr int kStateStartScreen = 14;

// One tick of the rules; called by the main loop on every timer event.
void updateGame();
// The message of the current phase; called once per frame of play.
void drawMessages();
