#pragma once

#include <allegro5/allegro.h>

#include <memory>
#include <vector>

#include "platform/plain_program.h"

// The flakes' shift is due every tick: its period of 1/240 s is shorter than
// a tick, so the library's clock it once ran on was always due by the next.
constexpr int kShiftTicks = 1;
// Ticks in a whole number of seconds, rounded to the nearest tick.
int secondsInTicks(int seconds);

class _Map;

// One flake, in screen coordinates (it hangs over the view, not the level).
class _Snowflake {
public:
    // Draws its fall speed (2.0..5.0) and starting drift (-2..1) from rand.
    _Snowflake(float startX, float startY, float startSize);
    virtual ~_Snowflake() = default;

    float x;
    float y;
    float fallSpeed;  // pixels per tick downward
    float drift;      // pixels per tick sideways, positive to the right
    float size;       // half of the drawn size before the bias
    int swayDir;      // 1 while drift grows, 2 while it shrinks
};

// The snowfall over the scene and the start screen. Every 15 to 29 seconds
// the target switches between light (100) and heavy (1050) snow, and the
// number of flakes walks toward it one flake at a time. Its two clocks count
// the game's ticks, so a game played again from the same seed snows alike.
class _SnowflakeSystem {
public:
    // Loads the flake image, starts both clocks and makes the first flakes.
    _SnowflakeSystem();
    virtual ~_SnowflakeSystem();
    _SnowflakeSystem(const _SnowflakeSystem&) = delete;
    _SnowflakeSystem& operator=(const _SnowflakeSystem&) = delete;

    // One tick: fall, sway, follow the camera's movement in the map, recycle
    // or remove flakes at the bottom, add one when due, switch the target.
    void update(_Map* map);
    // One tick of the game (not while paused): both clocks count it.
    void tickClocks();
    // A fresh snowfall, as at start-up: the first flakes drawn again from
    // rand, light snow, both clocks from zero. A new game starts with it.
    void restart();
    // Draws the flakes inside the window as one held batch; nothing without
    // the flake image.
    void draw();
    int flakeCount() const;
    // The game is paused: both clocks stop where they are, so a long pause
    // brings no change of snow, and go on from there afterwards.
    void stopClocks();
    void resumeClocks();

    // Whether a flake's top-left corner is strictly inside the window: only
    // those are drawn.
    static bool isOnScreen(const _Snowflake& flake);
    // Width and height a flake is drawn with at the current snowfall.
    float drawnSize(const _Snowflake& flake) const;

    int maxFlakes;
    float sizeBias;
    std::vector<std::unique_ptr<_Snowflake>> flakes;
    ALLEGRO_BITMAP* imgSnowflake;
    // The clocks, in ticks of the game. The shift (adding or removing a
    // flake) is due after kShiftTicks, the switch of target after
    // changePeriodTicks: 15 to 29 seconds' worth, drawn from rand.
    int shiftTicks;
    int changeTicks;
    int changePeriodTicks;
    bool clocksRunning;
    // How many times the target has switched, for the replays' record.
    int changes;

private:
    void makeFirstFlakes();
    // The flakes are plain textured squares.
    PlainProgram flakeProgram{PlainProgram::Kind::kTextured};
};

// Created by the entry point after the lighting shaders; deleted at teardown.
extern _SnowflakeSystem* pSnowflakeSystem;
