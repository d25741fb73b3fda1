/*
 * Holds the global map pointer, null until main sets it, and logs the map's deletion.
 */
#include "map.h"

#include "game_log.h"

_Map* pMap = nullptr;

_Map::_Map() = default;

_Map::~_Map() {
    writeLog("Map deleted successfully", kStatusOk);
}

void _Map::loadLevel(int level) {
    (void)level;
}

void _Map::drawTiles() {}

void _Map::drawOverSanta(_Santa* santa) {
    (void)santa;
}
