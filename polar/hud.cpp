/*
 * Draws the images, the radar bar and the counter texts over the finished picture at fixed window
 * positions.
 */
#include "hud.h"

#include <allegro5/allegro.h>

#include "game_rules.h"
#include "santa.h"
#include "system.h"

void drawHud() {
    if (gameState == kStateWon) {
        return;
    }
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    al_draw_bitmap(pSanta->images[10], 1060, 11, 0);
    al_draw_bitmap(pSanta->images[11], 1166, 18, 0);
    al_draw_bitmap(pSanta->images[16], 125, 28, 0);
    // The bar is cut from the image's left edge, 118 pixels a level: level 2 shows 236 x 20
    // pixels.
    if (pSanta->radarLevel > 0) {
        al_draw_bitmap_region(pSanta->images[17], 0, 0,
                              static_cast<float>(pSanta->radarLevel * 118), 20, 127, 30, 0);
    }
    pSystem->drawText(pSystem->font, white, 1116, 30, 0, pSanta->livesText);
    pSystem->drawText(pSystem->font, white, 1234, 30, 0, pSanta->fishText);
    pSystem->drawText(pSystem->fontSmall, white, 30, 30, 0, "Radar:");
}
