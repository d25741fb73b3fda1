/*
 * Defines the global pSanta and a player whose key, update and draw calls do nothing; setFish and
 * setLives each change a count together with its text, so 5 gives "x5".
 */
#include "santa.h"

#include "game_log.h"

_Santa* pSanta = nullptr;

_Santa::_Santa() = default;

_Santa::~_Santa() {
    writeLog("Santa cleaned successfully", kStatusOk);
}

void _Santa::loadGfx() {}

void _Santa::handleKey(const ALLEGRO_EVENT& event) {
    (void)event;
}

void _Santa::update(_Map* map, int flakes, bool playing) {
    (void)map;
    (void)flakes;
    (void)playing;
}

void _Santa::draw() {}

void _Santa::drawFootsteps(_Map* map) {
    (void)map;
}

void _Santa::setFish(int count) {
    fish = count;
    fishText = "x" + std::to_string(count);
}

void _Santa::setLives(int count) {
    lives = count;
    livesText = "x" + std::to_string(count);
}
