#pragma once

#include <allegro5/allegro.h>

#include <memory>
#include <vector>

#include "platform/plain_program.h"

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
// number of flakes walks toward it one flake at a time.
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
    // Both timers are clocks: never attached to a queue, only their counts
    // are read and reset.
    ALLEGRO_TIMER* timerShift;
    ALLEGRO_TIMER* timerChange;

private:
    // The flakes are plain textured squares.
    PlainProgram flakeProgram{PlainProgram::Kind::kTextured};
};

// Created by the entry point after the lighting shaders; deleted at teardown.
extern _SnowflakeSystem* pSnowflakeSystem;
