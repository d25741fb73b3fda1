#include "map.h"
#include "santa.h"

// The dolphins and the radar. Feeding, the rise and the radar reading are
// still to come; until then no dolphin can be fed and the radar reads 0.

void _Santa::checkFeeding(_Map* /*map*/) {}

void _Santa::updateDolphinRise() {}

void _Santa::updateRadar(_Map* /*map*/) {
    radarLevel = 0;
}

void _Santa::drawDolphin() {}
