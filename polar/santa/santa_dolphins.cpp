#include <allegro5/allegro.h>

#include "map/map.h"
#include "santa/santa.h"

namespace {

// Foot point relative to the sprite's top-left corner: the cell that counts.
constexpr float kFootX = 32;
constexpr float kFootY = 59;

// The three zones of each dolphin, by dolphinIndex.
struct DolphinZones {
    int farCode;
    int nearCode;
    int spotCode;
    int facing;    // the flip Santa must show while feeding
    float drawDX;  // where the dolphin rises, relative to Santa's x
    int drawFlags;
};
constexpr DolphinZones kDolphins[] = {
    // far near spot facing  drawDX flags
    {5, 6, 10, ALLEGRO_FLIP_HORIZONTAL, -80, 0},  // first: left of Santa
    {7, 8, 11, 0, 95, ALLEGRO_FLIP_HORIZONTAL},   // second: right of him
};
constexpr int kDolphinCount = 2;

constexpr double kRadarFar = 0.3;
constexpr double kRadarNear = 0.6;
constexpr double kRadarSpot = 1.0;

constexpr int kFeedTicksNeeded = 200;
constexpr int kRiseTicksPerStep = 2;  // a step comes when riseTick passes this
constexpr double kRiseStep = 0.01;

constexpr float kDolphinWidth = 59;
constexpr float kDolphinHeight = 28;
constexpr float kWaterLineDY = 68;  // below Santa's y

}  // namespace

static int footCode(const _Map* map, float x, float y) {
    return map->objectCode(cellOf(map->camX + x + kFootX), cellOf(map->camY + y + kFootY));
}

// Ticks gathered in several attempts add up: nothing here lowers feedTicks.
void _Santa::checkFeeding(_Map* map) {
    if (dolphinIndex < 0 || dolphinIndex >= kDolphinCount || pose != kPoseFish) {
        return;
    }
    const DolphinZones& dolphin = kDolphins[dolphinIndex];
    if (footCode(map, x, y) == dolphin.spotCode && flip == dolphin.facing) {
        if (++feedTicks == kFeedTicksNeeded) {
            dolphinFed = true;
        }
    }
}

// The hundredth step sums to just above 1: the rise takes 100 steps.
void _Santa::updateDolphinRise() {
    if (++riseTick > kRiseTicksPerStep) {
        riseTick = 0;
        dolphinRise += kRiseStep;
        if (dolphinRise > 1) {
            dolphinRise = 1;
            dolphinGone = true;
        }
    }
}

// Reads nothing once both dolphins are saved.
void _Santa::updateRadar(_Map* map) {
    radarLevel = 0;
    if (dolphinIndex < 0 || dolphinIndex >= kDolphinCount) {
        return;
    }
    const DolphinZones& dolphin = kDolphins[dolphinIndex];
    const int code = footCode(map, x, y);
    if (code == dolphin.farCode) {
        radarLevel = kRadarFar;
    } else if (code == dolphin.nearCode) {
        radarLevel = kRadarNear;
    } else if (code == dolphin.spotCode) {
        radarLevel = kRadarSpot;
    }
}

// The dolphin grows up out of the water line while its reflection grows
// down from it.
void _Santa::drawDolphin() {
    if (dolphinIndex < 0 || dolphinIndex >= kDolphinCount) {
        return;
    }
    const DolphinZones& dolphin = kDolphins[dolphinIndex];
    const float k = static_cast<float>(dolphinRise * kDolphinHeight);
    const float dx = x + dolphin.drawDX;
    const float waterLine = y + kWaterLineDY;
    al_draw_bitmap_region(images[kSlotDolphin], 0, 0, kDolphinWidth, k, dx, waterLine - k,
                          dolphin.drawFlags);
    al_draw_bitmap_region(images[kSlotDolphinReflect], 0, kDolphinHeight - k, kDolphinWidth, k, dx,
                          waterLine, dolphin.drawFlags);
}
