// Routes planned around the penguins for the black-box tests that play the
// game: to a place where a penguin sees Santa, to a dolphin fed, to the game
// won.
//
// A route is a script of lines a black-box test replays with real keys:
//   hold KEY TICKS   press KEY, keep it down TICKS ticks, release it
//   wait TICKS       touch nothing for TICKS ticks
//   begin TICKS      the first key comes TICKS updates after "Play"
//   mark NAME        a moment the test checks something at (no time passes)
//   seek KEY TAP REST MAX TAPS
//                    taps KEY (TAP ticks, then REST ticks of rest) until the
//                    radar reads full, at most MAX times; the plan took TAPS
//   santa X Y        Santa's screen position at that point
// Santa always comes to rest between two holds, so a hold that ends a tick or
// two early or late moves him a few pixels only; the penguins' patrols are
// kept out of reach altogether, so their timing never matters.
#pragma once

#include <string>
#include <vector>

#include "polar_sim_game.h"
#include "santa/santa.h"

namespace blackbox {

// A script as it is planned: failed when the plan went wrong on the way,
// won when the game was won.
struct Script {
    std::vector<std::string> lines;
    bool failed = false;
    bool won = false;
};

// The last steps onto a feeding spot, steered by the screen: short taps
// toward the dolphin, each followed by a rest, until the radar reads full
// (the player sees its bar reach the end). A replay that arrives a few
// pixels short taps on where the plan needed none. Returns the taps made.
constexpr int kSeekTap = 6;
constexpr int kSeekRest = 24;
constexpr int kSeekMax = 12;
template <typename Tick>
int seekSpot(int keyCode, Tick tick) {
    int taps = 0;
    while (pSanta->radarLevel < 1.0 && taps < kSeekMax && playing()) {
        giveKey(ALLEGRO_EVENT_KEY_DOWN, keyCode);
        for (int i = 0; i < kSeekTap; ++i) {
            tick();
        }
        giveKey(ALLEGRO_EVENT_KEY_UP, keyCode);
        for (int i = 0; i < kSeekRest; ++i) {
            tick();
        }
        ++taps;
    }
    return taps;
}

// polar_blackbox_helper plan seen|dolphin|game [LEVEL]: plans the route on
// the level file (the first level by default) and prints it as a script; 1
// when none is found.
int plan(const std::string& what, const std::string& levelFile);

}  // namespace blackbox
