// The game the planners play with: polar's own objects built without a
// window, driven by key events and stepped a tick at a time through
// updateGame(), as the game loop steps them.
#pragma once

#include <allegro5/allegro.h>

#include <string>

#include "map/map.h"

namespace blackbox {

// The black-box script presses the first arrow this many ticks after "Play",
// give or take the slack: every start in that window must work.
constexpr int kStartDelay = 240;
constexpr int kStartSlack = 60;

struct Key {
    const char* name;  // as xdotool names it
    int code;
};
// Up, down, left, right: the planners' directions index this table.
extern const Key kKeys[4];

ALLEGRO_EVENT keyEvent(ALLEGRO_EVENT_TYPE type, int code);
// Gives Santa a key as the game's events do, so a game being recorded (begun
// with startPlay) writes it down.
void giveKey(ALLEGRO_EVENT_TYPE type, int code);

// Creates the game's objects on memory bitmaps, the level file loaded (the
// first level unless told) and the sound silent. Run in a folder laid out as
// the game's working directory. A level that does not load ends the process
// with its message on standard error and status 1.
void buildGame(const std::string& levelFile = kFirstLevelFile);

// Santa's foot point in the level.
float footX();
float footY();

bool playing();

// Starts play as choosing "Play" does and lets startDelay ticks pass.
void beginPlay(int startDelay);

}  // namespace blackbox
