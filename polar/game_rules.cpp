#include "game_rules.h"

#include "map.h"
#include "penguin_system.h"
#include "santa.h"
#include "shader_system.h"
#include "snowflake_system.h"
#include "system.h"

int gameState = kStateStartScreen;

void updateGame() {
    if (gameState != kStatePlaying) {
        return;
    }
    const int flakes = pSnowflakeSystem->flakeCount();
    pSanta->update(pMap, flakes, true);
    // Santa's light hangs 28 pixels right of and 58 below his position.
    pShaderSystem->setLight(kSantaLightSlot, pSanta->x + 28.0f, pSanta->y + 58.0f, kSantaPower,
                            kWhiteLight.r, kWhiteLight.g, kWhiteLight.b);
    pShaderSystem->updateLights(pMap, pPenguinSystem);
    pShaderSystem->setDaylight(flakes);
    pSnowflakeSystem->update(pMap);
    // The picture fades in over 200 ticks after "Play"; no lower clamp.
    if (pSystem->fade > 0.0f) {
        pSystem->fade -= 0.005f;
    }
}

void drawMessages() {}
