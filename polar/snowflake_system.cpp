#include "snowflake_system.h"

#include "game_log.h"

_SnowflakeSystem* pSnowflakeSystem = nullptr;

_SnowflakeSystem::_SnowflakeSystem() = default;

_SnowflakeSystem::~_SnowflakeSystem() {
    writeLog("Snowflake system cleaned successfully", kStatusOk);
}

void _SnowflakeSystem::update(_Map* map) {
    (void)map;
}

void _SnowflakeSystem::draw() {}
