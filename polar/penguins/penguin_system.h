#pragma once

#include <allegro5/allegro.h>

#include <vector>

#include "effects/light_slots.h"

class _Map;
class _Santa;

constexpr int kPenguinFrameCount = 7;  // three idle images, then four running ones
// Patrol kinds 0..5 (kPenguinKinds) are object codes 20..25; the first
// penguin of a kind carries light slot 20 + kind (penguinSlot).
constexpr int kPenguinCodeBase = 20;
// Slots that no lamp and no first penguin of a kind uses: extra penguins of a
// kind already present carry their lights here instead of sharing a slot.
constexpr int kPenguinSpareSlotFirst = 26;
constexpr int kPenguinSpareSlotLast = 31;
constexpr int kNoLightSlot = -1;
constexpr int kLightNameLength = 32;
constexpr int kStatusPenguinFrameMissing = 977;

// Penguin modes, as mode holds them.
constexpr int kPenguinAtHome = 0;
constexpr int kPenguinWalkingOut = 1;
constexpr int kPenguinAtTurn = 2;
constexpr int kPenguinWalkingHome = 3;
constexpr int kPenguinAlarmed = 10;
// Animation states.
constexpr int kPenguinStanding = 1;
constexpr int kPenguinRunning = 2;

// One patrolling penguin, in level pixels: (x, y) is its image's top-left corner.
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
    int animState = kPenguinStanding;
    int flip = 0;
    int waitTicks = 0;
    int waitTime;
    int mode = kPenguinAtHome;
    int lightIndex;  // the patrol kind, 0..5
    int lightSlot;   // the shader light slot it carries, or kNoLightSlot
    // The light uniforms of its slot, formatted once; empty without a slot.
    char lightXName[kLightNameLength] = {};
    char lightYName[kLightNameLength] = {};
    char lightPowerName[kLightNameLength] = {};
    char lightDiffuseName[kLightNameLength] = {};
    char lightAliveName[kLightNameLength] = {};

    // Carries the light of slot 20 + light (none for a kind outside 0..5).
    _Penguin(float px, float py, float tx, float ty, int wait, int light);
    // Carries the light of the given slot (kNoLightSlot for none).
    _Penguin(float px, float py, float tx, float ty, int wait, int light, int slot);
    virtual ~_Penguin() = default;

    void update();

private:
    void stepToward(float gx, float gy, int modeOnArrival);
};

// The penguins and their images. Created by main after the map is loaded,
// deleted at shut-down.
class _PenguinSystem {
public:
    float alertX = 0;
    float alertY = 0;
    int alertKind = 0;
    ALLEGRO_BITMAP* frames[kPenguinFrameCount] = {};
    std::vector<_Penguin*> penguins;

    _PenguinSystem();
    _PenguinSystem(const _PenguinSystem&) = delete;
    _PenguinSystem& operator=(const _PenguinSystem&) = delete;
    virtual ~_PenguinSystem();

    void spawnPenguins(_Map* map);
    // Lets the penguins go, before another level's are spawned.
    void removePenguins();
    void updatePenguins();
    void drawPenguins(_Map* map);
    bool spotFootsteps(_Santa* santa);
    void resetPenguins();
    // The alarm of the given penguin; kind 1 is Santa seen, 2 a footprint.
    void raiseAlarm(_Penguin* penguin, int kind);
};

extern _PenguinSystem* pPenguinSystem;
