/*
 * Draws single pieces of the game's display into a memory bitmap with the game's own draw
 * functions and saves each as an image. An entry point loads what the drawing needs, makes a black
 * picture the drawing target, puts the wanted values into the game's globals, calls the draw
 * function and saves the target. The draw functions take no arguments, so those globals must be
 * set before the draw call. Each entry point returns an exit code for main: 0 once the image is
 * written, 1 when the fonts cannot be loaded or the save fails.
 */
#include "polar_expected_pictures.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>

#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/hud.h"
#include "shell/pause.h"
#include "shell/start_screen.h"
#include "shell/system.h"

namespace blackbox {
namespace {

// The game's fonts on a system object without a window, for drawing text
// as the game does. False when the font cannot be read.
bool loadTextSystem() {
    al_init_font_addon();
    al_init_ttf_addon();
    // Set before the fonts load: without a display there is nothing to hold video bitmaps, so
    // whatever is created from here on has to live in memory.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSystem = new _System();
    // Every size the game has: a longer translation shrinks into the smaller.
    pSystem->font = al_load_ttf_font(kFontFile, kFontSize, ALLEGRO_TTF_MONOCHROME);
    pSystem->fontSmall = al_load_ttf_font(kFontFile, kFontSmallSize, ALLEGRO_TTF_MONOCHROME);
    pSystem->fontLarge = al_load_ttf_font(kFontFile, kFontLargeSize, ALLEGRO_TTF_MONOCHROME);
    pSystem->fontTiny = al_load_ttf_font(kFontFile, kFontTinySize, ALLEGRO_TTF_MONOCHROME);
    pSystem->colorShadow = al_map_rgb(0, 0, 0);
    if (pSystem->font == nullptr || pSystem->fontSmall == nullptr) {
        std::fprintf(stderr, "cannot load gfx/manaspc.ttf\n");
        return false;
    }
    return true;
}

// A black window-sized memory picture, made the drawing target.
ALLEGRO_BITMAP* blackPicture() {
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    // The picture stays allocated until the process ends; main runs one subcommand per run.
    ALLEGRO_BITMAP* picture = al_create_bitmap(1280, 720);
    al_set_target_bitmap(picture);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    return picture;
}

}  // namespace

int message(int state, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = blackPicture();
    gameState = state;
    drawMessages();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int startMenu(int selection, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = blackPicture();
    // The menu as it shows once the fade-in is over.
    menuSelection = selection;
    pSystem->fade = 0;
    pSystem->countdown = 200;
    drawStartMenu();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int paused(const char* out) {
    if (!loadTextSystem() || !al_init_primitives_addon()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = blackPicture();
    drawPause();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int victory(int tenths, int bestTenths, bool newBest, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = blackPicture();
    gameState = kStateWon;
    gameRun.lastTenths = tenths;
    gameRun.lastWasBest = newBest;
    // The best time goes under the level gameRun already names, which is not changed here.
    // Arguments 754 700 0 give a run of 75.4 s, a best of 70.0 s and no mark.
    resultsBook.bestWon[gameRun.level] = bestTenths;
    drawMessages();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int startBest(int bestTenths, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    ALLEGRO_BITMAP* picture = blackPicture();
    // Names the same entry that the next line fills, so the screen looks up the time given here.
    resultsBook.lastLevel = kResultsFirstLevel;
    resultsBook.bestWon[kResultsFirstLevel] = bestTenths;
    drawBestOnStartScreen();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int hud(int fish, int lives, const char* out, double radar) {
    if (!loadTextSystem()) {
        return 1;
    }
    // Created after loadTextSystem(), whose bitmap flag makes Santa's pictures memory bitmaps too.
    pSanta = new _Santa();
    pSanta->loadGfx();
    pSanta->setFish(fish);
    pSanta->setLives(lives);
    pSanta->radarLevel = radar;
    ALLEGRO_BITMAP* picture = blackPicture();
    drawHud();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int thanks(int index, float x, float y, const char* out) {
    if (!loadTextSystem()) {
        return 1;
    }
    pSanta = new _Santa();
    pSanta->dolphinIndex = index;
    pSanta->x = x;
    pSanta->y = y;
    ALLEGRO_BITMAP* picture = blackPicture();
    gameState = kStateDolphinThanks;
    drawMessages();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

int dolphin(int index, double rise, float x, float y, const char* out) {
    // No text is drawn here, so loadTextSystem() is skipped and its bitmap flag has to be set by
    // hand before loadGfx().
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    pSanta = new _Santa();
    pSanta->loadGfx();
    pSanta->dolphinIndex = index;
    pSanta->dolphinRise = rise;
    pSanta->x = x;
    pSanta->y = y;
    ALLEGRO_BITMAP* picture = blackPicture();
    pSanta->drawDolphin();
    return al_save_bitmap(out, picture) ? 0 : 1;
}

}  // namespace blackbox
