/*
 * Holds the global snowfall pointer and logs a snowfall's destruction.
 */
#include "snowflake_system.h"

#include "game_log.h"

_SnowflakeSystem* pSnowflakeSystem = nullptr;

_SnowflakeSystem::~_SnowflakeSystem() {
    writeLog("Snowflake system cleaned successfully", 0);
}
