#include "game_rules.h"

#include "map.h"
#include "santa.h"
#include "snowflake_system.h"
#include "system.h"

int gameState = kStateStartScreen;

void updateGame() {
    if (gameState != kStatePlaying) {
        return;
    }
    pSanta->update(pMap, pSnowflakeSystem->flakeCount(), true);
    pSnowflakeSystem->update(pMap);
    // The picture fades in over 200 ticks after "Play"; no lower clamp.
    if (pSystem->fade > 0.0f) {
        pSystem->fade -= 0.005f;
    }
}

void drawMessages() {}
