#include "hud.h"

#include "game_rules.h"
#include "santa.h"
#include "system.h"

namespace {
constexpr int kStateWon = 15;
constexpr float kLivesTextX = 1116.0f;
constexpr float kFishTextX = 1234.0f;
constexpr float kRadarLabelX = 30.0f;
constexpr float kHudTextY = 30.0f;
}  // namespace

// Stand-in until Santa's icons and radar images exist: the texts only.
void drawHud() {
    if (gameState == kStateWon) {
        return;
    }
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    pSystem->drawText(pSystem->font, white, kLivesTextX, kHudTextY, ALLEGRO_ALIGN_LEFT,
                      pSanta->livesText.c_str());
    pSystem->drawText(pSystem->font, white, kFishTextX, kHudTextY, ALLEGRO_ALIGN_LEFT,
                      pSanta->fishText.c_str());
    pSystem->drawText(pSystem->fontSmall, white, kRadarLabelX, kHudTextY, ALLEGRO_ALIGN_LEFT,
                      "Radar:");
}
