#include "penguin_system.h"

#include "footstep.h"
#include "game_log.h"
#include "map.h"
#include "santa.h"

_PenguinSystem* pPenguinSystem = nullptr;

_PenguinSystem::~_PenguinSystem() {
    for (_Penguin* penguin : penguins) {
        delete penguin;
    }
    writeLog("PenguinSystem deleted succussfully", 0);
    penguins.clear();
}

void _PenguinSystem::spawnPenguins(_Map* map) {
    // turning point offset and wait per patrol kind (code - 20)
    static const float kTurnX[6] = {352, 448, 256, 320, 0, 0};
    static const float kTurnY[6] = {0, 0, 0, 0, 224, 224};
    static const int kWait[6] = {100, 100, 200, 50, 120, 70};
    for (int row = 0; row < kMapRows; ++row) {
        for (int col = 0; col < kMapColumns; ++col) {
            const int kind = map->objectCode(col, row) - 20;
            if (kind >= 0 && kind <= 5) {
                const float px = static_cast<float>(col * kCellSize);
                const float py = static_cast<float>(row * kCellSize);
                penguins.push_back(
                    new _Penguin(px, py, px + kTurnX[kind], py + kTurnY[kind], kWait[kind], kind));
            }
        }
    }
}

void _PenguinSystem::updatePenguins() {}

void _PenguinSystem::drawPenguins(_Map* map) {
    for (_Penguin* penguin : penguins) {
        map->drawOverPenguin(penguin);
    }
}

bool _PenguinSystem::spotFootsteps(_Santa* santa) {
    if (santa->footsteps.empty()) {
        return false;
    }
    for (_Penguin* penguin : penguins) {
        for (const _Footstep* step : santa->footsteps) {
            const float px = penguin->x;
            const float py = penguin->y;
            const bool nearX =
                (step->x > px && step->x - px < 50) || (step->x <= px && px - step->x < 60);
            const bool nearY =
                (step->y > py && step->y - py < 50) || (step->y <= py && py - step->y < 60);
            if (nearX && nearY) {
                alertX = px + 20;
                alertY = py + 24;
                penguin->mode = 10;
                penguin->animState = 2;
                alertKind = 2;
                return true;
            }
        }
    }
    return false;
}

void _PenguinSystem::resetPenguins() {
    for (_Penguin* penguin : penguins) {
        penguin->animState = 1;
        penguin->x = penguin->homeX;
        penguin->y = penguin->homeY;
        penguin->mode = 0;
        penguin->waitTicks = 0;
    }
}
