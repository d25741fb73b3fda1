#include "penguins/penguin_system.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "map/map.h"
#include "platform/game_log.h"
#include "santa/footstep.h"
#include "santa/santa.h"

_PenguinSystem* pPenguinSystem = nullptr;

namespace {

constexpr const char* kFrameFiles[kPenguinFrameCount] = {
    "gfx/penguin/penguin_idle_01.png",    "gfx/penguin/penguin_idle_02.png",
    "gfx/penguin/penguin_idle_03.png",    "gfx/penguin/penguin_running_01.png",
    "gfx/penguin/penguin_running_02.png", "gfx/penguin/penguin_running_03.png",
    "gfx/penguin/penguin_running_04.png"};
constexpr int kIdleFrames = 3;
constexpr int kRunFrames = 4;
constexpr int kIdleTicksPerFrame = 32;  // a frame changes when its timer passes this
constexpr int kRunTicksPerFrame = 4;

// Patrol kinds, indexed by kind (object code - 20).
struct PatrolKind {
    float turnDX;  // turning point relative to the start, level pixels
    float turnDY;
    int waitTime;  // ticks stood at each end
};
constexpr PatrolKind kPatrolKinds[kPenguinKinds] = {
    // turnDX turnDY waitTime
    {352, 0, 100},  // 20: 11 cells right
    {448, 0, 100},  // 21: 14 cells right
    {256, 0, 200},  // 22: 8 cells right
    {320, 0, 50},   // 23: 10 cells right
    {0, 224, 120},  // 24: 7 cells down
    {0, 224, 70},   // 25: 7 cells down
};

// Near enough to see a footprint, by the side the print lies on.
constexpr float kSpotRight = 50;
constexpr float kSpotLeft = 60;  // left of or level with the penguin
constexpr float kSpotBelow = 50;
constexpr float kSpotAbove = 60;
constexpr int kAlertFootprint = 2;
// The alarm spot relative to the penguin's top-left corner.
constexpr float kAlertOffsetX = 20;
constexpr float kAlertOffsetY = 24;

}  // namespace

_Penguin::_Penguin(float px, float py, float tx, float ty, int wait, int light)
    : _Penguin(px, py, tx, ty, wait, light, penguinSlot(light)) {}

_Penguin::_Penguin(float px, float py, float tx, float ty, int wait, int light, int slot)
    : x(px),
      y(py),
      homeX(px),
      homeY(py),
      targetX(tx),
      targetY(ty),
      waitTime(wait),
      lightIndex(light),
      lightSlot(slot) {
    // A penguin without a slot keeps empty names: it sets no light.
    if (slot != kNoLightSlot) {
        std::snprintf(lightXName, sizeof lightXName, "lightX[%i]", slot);
        std::snprintf(lightYName, sizeof lightYName, "lightY[%i]", slot);
        std::snprintf(lightPowerName, sizeof lightPowerName, "lightPower[%i]", slot);
        std::snprintf(lightDiffuseName, sizeof lightDiffuseName, "lightDiffuse[%i]", slot);
        std::snprintf(lightAliveName, sizeof lightAliveName, "lightAlive[%i]", slot);
    }
}

void _Penguin::update() {
    // Both animations run all the time, whatever the penguin is doing.
    if (++idleTicks > kIdleTicksPerFrame) {
        idleTicks = 0;
        idleFrame = (idleFrame + 1) % kIdleFrames;
    }
    if (++runTicks > kRunTicksPerFrame) {
        runTicks = 0;
        runFrame = (runFrame + 1) % kRunFrames;
    }
    // The first step comes in the same update in which the wait runs out.
    if (++waitTicks > waitTime && animState == kPenguinStanding) {
        animState = kPenguinRunning;
        if (mode == kPenguinAtHome) {
            mode = kPenguinWalkingOut;
        } else if (mode == kPenguinAtTurn) {
            mode = kPenguinWalkingHome;
        }
    }
    if (mode == kPenguinWalkingOut) {
        stepToward(targetX, targetY, kPenguinAtTurn);
    } else if (mode == kPenguinWalkingHome) {
        stepToward(homeX, homeY, kPenguinAtHome);
    }
}

// The step clamps onto the goal, so arrival is exact. Only horizontal steps
// turn the penguin: a vertical patrol keeps the way it faced.
void _Penguin::stepToward(float gx, float gy, int modeOnArrival) {
    if (x < gx) {
        flip = 0;
        x = std::min(x + speed, gx);
    } else if (x > gx) {
        flip = ALLEGRO_FLIP_HORIZONTAL;
        x = std::max(x - speed, gx);
    }
    if (y < gy) {
        y = std::min(y + speed, gy);
    } else if (y > gy) {
        y = std::max(y - speed, gy);
    }
    if (x == gx && y == gy) {
        animState = kPenguinStanding;
        waitTicks = 0;
        mode = modeOnArrival;
    }
}

_PenguinSystem::_PenguinSystem() {
    for (int i = 0; i < kPenguinFrameCount; ++i) {
        frames[i] = al_load_bitmap(kFrameFiles[i]);
    }
    // All are loaded before any is checked: the first missing one is reported.
    for (int i = 0; i < kPenguinFrameCount; ++i) {
        if (frames[i] == nullptr) {
            writeLog((std::string("Unable to load ") + kFrameFiles[i]).c_str(),
                     kStatusPenguinFrameMissing);
        }
    }
}

_PenguinSystem::~_PenguinSystem() {
    for (ALLEGRO_BITMAP*& frame : frames) {
        if (frame != nullptr) {
            al_destroy_bitmap(frame);
            frame = nullptr;
        }
    }
    for (_Penguin* penguin : penguins) {
        delete penguin;
    }
    writeLog("PenguinSystem deleted succussfully", kStatusOk);
    penguins.clear();
}

// Rows top to bottom, each row left to right. The first penguin of a kind
// carries slot 20 + kind; a second one of a kind already met takes the next
// spare slot (26..31) so that every penguin shows its own light, and past
// those it walks without a light rather than steal another penguin's.
void _PenguinSystem::spawnPenguins(_Map* map) {
    bool kindSeen[kPenguinKinds] = {};
    int nextSpare = kPenguinSpareSlotFirst;
    for (int row = 0; row < map->rows; ++row) {
        for (int col = 0; col < map->columns; ++col) {
            const int kind = map->objectCode(col, row) - kPenguinCodeBase;
            if (kind < 0 || kind >= kPenguinKinds) {
                continue;
            }
            int slot = penguinSlot(kind);
            if (kindSeen[kind]) {
                slot = nextSpare <= kPenguinSpareSlotLast ? nextSpare++ : kNoLightSlot;
            }
            kindSeen[kind] = true;
            const PatrolKind& patrol = kPatrolKinds[kind];
            const float px = static_cast<float>(col * kCellSize);
            const float py = static_cast<float>(row * kCellSize);
            penguins.push_back(new _Penguin(px, py, px + patrol.turnDX, py + patrol.turnDY,
                                            patrol.waitTime, kind, slot));
        }
    }
}

void _PenguinSystem::updatePenguins() {
    for (_Penguin* penguin : penguins) {
        penguin->update();
    }
}

// Each penguin gets the overlays in front of it before the next one is
// drawn, so a penguin further down the list can stand in front of them.
void _PenguinSystem::drawPenguins(_Map* map) {
    for (_Penguin* penguin : penguins) {
        ALLEGRO_BITMAP* frame = penguin->animState == kPenguinStanding
                                    ? frames[penguin->idleFrame]
                                    : frames[kIdleFrames + penguin->runFrame];
        al_draw_bitmap(frame, penguin->x - map->camX, penguin->y - map->camY, penguin->flip);
        map->drawOverPenguin(penguin);
    }
}

void _PenguinSystem::raiseAlarm(_Penguin* penguin, int kind) {
    alertX = penguin->x + kAlertOffsetX;
    alertY = penguin->y + kAlertOffsetY;
    // It freezes where it stands, running on the spot until the reset.
    penguin->mode = kPenguinAlarmed;
    penguin->animState = kPenguinRunning;
    alertKind = kind;
}

bool _PenguinSystem::spotFootsteps(_Santa* santa) {
    if (santa->footsteps.empty()) {
        return false;
    }
    for (_Penguin* penguin : penguins) {
        const float px = penguin->x;
        const float py = penguin->y;
        for (const _Footstep* step : santa->footsteps) {
            const bool nearX = (step->x > px && step->x - px < kSpotRight) ||
                               (step->x <= px && px - step->x < kSpotLeft);
            const bool nearY = (step->y > py && step->y - py < kSpotBelow) ||
                               (step->y <= py && py - step->y < kSpotAbove);
            if (nearX && nearY) {
                raiseAlarm(penguin, kAlertFootprint);
                return true;
            }
        }
    }
    return false;
}

// Timers, frames and the way each faces stay as they were.
void _PenguinSystem::removePenguins() {
    for (_Penguin* penguin : penguins) {
        delete penguin;
    }
    penguins.clear();
}

void _PenguinSystem::resetPenguins() {
    for (_Penguin* penguin : penguins) {
        penguin->animState = kPenguinStanding;
        penguin->x = penguin->homeX;
        penguin->y = penguin->homeY;
        penguin->mode = kPenguinAtHome;
        penguin->waitTicks = 0;
    }
}
