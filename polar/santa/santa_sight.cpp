#include "map/map.h"
#include "penguins/penguin_system.h"
#include "santa/santa.h"

namespace {
// How near (in level pixels) a penguin sees Santa's top-left corner, by side.
constexpr float kSeeRight = 100;  // Santa right of the penguin
constexpr float kSeeLeft = 110;   // Santa left of (or level with) it
constexpr float kSeeBelow = 60;
constexpr float kSeeAbove = 80;
constexpr int kAlertSanta = 1;
}  // namespace

bool _Santa::seenByPenguin(_Map* map, _PenguinSystem* penguins) {
    const float sx = map->camX + x;
    const float sy = map->camY + y;
    for (_Penguin* penguin : penguins->penguins) {
        const float px = penguin->x;
        const float py = penguin->y;
        const bool nearX = (sx > px && sx - px < kSeeRight) || (sx <= px && px - sx < kSeeLeft);
        const bool nearY = (sy > py && sy - py < kSeeBelow) || (sy <= py && py - sy < kSeeAbove);
        if (nearX && nearY) {
            penguins->raiseAlarm(penguin, kAlertSanta);
            return true;
        }
    }
    return false;
}
