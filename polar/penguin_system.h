#pragma once

#include <allegro5/allegro.h>

#include <vector>

class _Map;
class _Santa;

// One patrolling penguin, in level pixels.
class _Penguin {
public:
    float x, y;
    float homeX, homeY;
    float targetX, targetY;
    float speed = 2;
    int idleTicks = 0;
    int idleFrame = 0;
    int runTicks = 0;
    int runFrame = 0;
    int animState = 1;
    int flip = 0;
    int waitTicks = 0;
    int waitTime;
    int mode = 0;
    int lightIndex;

    _Penguin(float px, float py, float tx, float ty, int wait, int light)
        : x(px),
          y(py),
          homeX(px),
          homeY(py),
          targetX(tx),
          targetY(ty),
          waitTime(wait),
          lightIndex(light) {}
    virtual ~_Penguin() = default;
};

// The penguins. This version spawns them and runs the alarm tests; they do
// not walk or show yet.
class _PenguinSystem {
public:
    float alertX = 0;
    float alertY = 0;
    int alertKind = 0;
    ALLEGRO_BITMAP* frames[7] = {};
    std::vector<_Penguin*> penguins;

    _PenguinSystem() = default;
    _PenguinSystem(const _PenguinSystem&) = delete;
    _PenguinSystem& operator=(const _PenguinSystem&) = delete;
    virtual ~_PenguinSystem();

    void spawnPenguins(_Map* map);
    void updatePenguins();
    void drawPenguins(_Map* map);
    bool spotFootsteps(_Santa* santa);
    void resetPenguins();
};

extern _PenguinSystem* pPenguinSystem;
