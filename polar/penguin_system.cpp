#include "penguin_system.h"

#include "game_log.h"

_PenguinSystem* pPenguinSystem = nullptr;

_Penguin::_Penguin(float startX, float startY, int kind) : x(startX), y(startY), lightIndex(kind) {}

_PenguinSystem::_PenguinSystem() = default;

// "succussfully" is how this line has always read; log readers match it.
_PenguinSystem::~_PenguinSystem() {
    writeLog("PenguinSystem deleted succussfully", kStatusOk);
}

void _PenguinSystem::spawnPenguins(_Map* map) {
    (void)map;
}

void _PenguinSystem::drawPenguins(_Map* map) {
    (void)map;
}
