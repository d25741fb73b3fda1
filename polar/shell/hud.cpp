/*
 * Draws the fixed overlay of play: the two icons, the radar's frame and bar, and the lives, fish
 * and radar texts. Pictures, reading and the two count texts come from pSanta as they stand, so
 * they must be up to date before drawHud runs. Nothing is kept between frames, and the order of
 * the calls puts the bar over its background.
 */
#include "shell/hud.h"

#include "lang/translate.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/system.h"

namespace {
constexpr float kSantaIconX = 1060.0f;
constexpr float kSantaIconY = 11.0f;
constexpr float kFishIconX = 1166.0f;
constexpr float kFishIconY = 18.0f;
constexpr float kRadarBackgroundX = 125.0f;
constexpr float kRadarBackgroundY = 28.0f;
// The bar sits 2 pixels inside the background and grows to its full width
// with the radar reading.
constexpr float kRadarBarX = 127.0f;
constexpr float kRadarBarY = 30.0f;
constexpr float kRadarBarWidth = 118.0f;
constexpr float kRadarBarHeight = 20.0f;
constexpr float kLivesTextX = 1116.0f;
constexpr float kFishTextX = 1234.0f;
// The label has 125 - 30 - 2 = 93 pixels before the radar's background.
constexpr float kRadarLabelX = 30.0f;
constexpr float kHudTextY = 30.0f;
constexpr float kRadarLabelHeight = 40.0f;

// An empty image slot is skipped, since Allegro needs a real bitmap to draw.
void drawImage(ALLEGRO_BITMAP* image, float x, float y) {
    if (image != nullptr) {
        al_draw_bitmap(image, x, y, 0);
    }
}
}  // namespace

// A reading of 0.5 shows 59 of the 118 pixels.
float radarBarWidth(double radarLevel) {
    return static_cast<float>(radarLevel * kRadarBarWidth);
}

void drawHud() {
    // The victory message stands alone.
    if (gameState == kStateWon) {
        return;
    }
    drawImage(pSanta->images[kSlotIconSanta], kSantaIconX, kSantaIconY);
    drawImage(pSanta->images[kSlotIconFish], kFishIconX, kFishIconY);
    drawImage(pSanta->images[kSlotRadarBackground], kRadarBackgroundX, kRadarBackgroundY);
    ALLEGRO_BITMAP* bar = pSanta->images[kSlotRadarBar];
    if (pSanta->radarLevel > 0 && bar != nullptr) {
        // The bar is cut from the left of its image, not scaled, so its picture keeps its
        // proportions at low readings.
        al_draw_bitmap_region(bar, 0, 0, radarBarWidth(pSanta->radarLevel), kRadarBarHeight,
                              kRadarBarX, kRadarBarY, 0);
    }
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    pSystem->drawText(pSystem->font, white, kLivesTextX, kHudTextY, ALLEGRO_ALIGN_LEFT,
                      pSanta->livesText);
    pSystem->drawText(pSystem->font, white, kFishTextX, kHudTextY, ALLEGRO_ALIGN_LEFT,
                      pSanta->fishText);
    // Left of the radar's frame; a longer word shrinks to stay clear of it.
    pSystem->drawTextIn(pSystem->fontSmall, white,
                        textPlaceLeft(kRadarLabelX, kHudTextY, kRadarBackgroundX - kRadarLabelX - 2,
                                      kRadarLabelHeight),
                        Tr("Radar:"));
}
