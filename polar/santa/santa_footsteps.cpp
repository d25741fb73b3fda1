#include <allegro5/allegro.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "map/colors.h"
#include "map/map.h"
#include "platform/game_random.h"
#include "santa/footstep.h"
#include "santa/santa.h"

namespace {

// Where the prints go relative to the sprite's top-left corner, level pixels.
constexpr float kLeftPrintX = 18;
constexpr float kRightPrintX = 36;
constexpr float kPrintY = 56;
// The left print needs snow under both of these columns, the right one under
// the last, all relative to kLeftPrintX.
constexpr int kLeftHeelDX = 10;
constexpr int kRightFootDX = 18;

constexpr int kJitterRange = 200;     // rand % 200 ...
constexpr float kJitterScale = 1000;  // ... / 1000: 0 to 0.199
constexpr float kBaseAlpha = 0.4f;
constexpr float kSpeedAlpha = 0.4f;  // times the speed factor
constexpr float kDiagonalFactor = 0.0625f;
constexpr float kStraightFactor = 0.25f;
constexpr float kMinSpeedFactor = 0.2f;
constexpr float kMaxSpeedFactor = 1.0f;

constexpr int kWalkingCooldown = 6;  // ticks between pairs while walking
constexpr int kSlidingCooldown = 4;  // and while sliding with no key held

constexpr int kHeavySnowFlakes = 999;  // above this the fastest fade applies
constexpr float kFastestFade = 0.01f;
constexpr float kSlowestFade = 0.001f;
constexpr double kFlakesPerStep = 1000;  // each thousand flakes fade by 0.01
constexpr double kFadePerThousand = 0.01;
constexpr float kVanishAlpha = 0.2f;

}  // namespace

// Laying runs after the camera step, so it reads this tick's position.
void _Santa::layFootsteps(_Map* map) {
    if (stepCooldown != 0 || (speedX == 0 && speedY == 0)) {
        return;
    }
    const float px = map->camX + x + kLeftPrintX;
    const float py = map->camY + y + kPrintY;
    const int c = static_cast<int>(px);
    const int r = static_cast<int>(py);
    // Drawn on every attempt, a print laid or not, so the sequence of draws
    // depends only on how often Santa tries.
    const float jitter = static_cast<float>(gameRand() % kJitterRange) / kJitterScale;
    const float ax = std::fabs(speedX);
    const float ay = std::fabs(speedY);
    float factor = (ax != 0 && ay != 0) ? ax * ay * kDiagonalFactor : (ax + ay) * kStraightFactor;
    factor = std::clamp(factor, kMinSpeedFactor, kMaxSpeedFactor);
    const float alpha = jitter + kBaseAlpha + kSpeedAlpha * factor;

    if (colorEquals(map->terrainAt(c, r), kColorSnow) &&
        colorEquals(map->terrainAt(c + kLeftHeelDX, r), kColorSnow)) {
        footsteps.push_back(new _Footstep(px, py, alpha));
    }
    if (colorEquals(map->terrainAt(c + kRightFootDX, r), kColorSnow)) {
        footsteps.push_back(new _Footstep(map->camX + x + kRightPrintX, py, alpha));
    }
    const bool walking = keyLeft || keyRight || keyUp || keyDown;
    stepCooldown = walking ? kWalkingCooldown : kSlidingCooldown;
}

// Heavier snow wipes the prints out sooner.
float footstepFade(int flakeCount) {
    if (flakeCount > kHeavySnowFlakes) {
        return kFastestFade;
    }
    return std::max(static_cast<float>(flakeCount / kFlakesPerStep * kFadePerThousand),
                    kSlowestFade);
}

void _Santa::fadeFootsteps(int flakeCount) {
    const float fade = footstepFade(flakeCount);
    for (auto it = footsteps.begin(); it != footsteps.end();) {
        _Footstep* step = *it;
        // Never below zero: a print that would is only removed.
        if (step->alpha - fade > 0) {
            step->alpha -= fade;
        }
        if (step->alpha < kVanishAlpha) {
            delete step;
            it = footsteps.erase(it);
        } else {
            ++it;
        }
    }
}

// The blender set here stays for Santa and the rest of the scene, until the
// snow sets its own.
void _Santa::drawFootsteps(_Map* map) {
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    al_hold_bitmap_drawing(true);
    for (const _Footstep* step : footsteps) {
        al_draw_tinted_bitmap(images[kSlotFootstep], al_map_rgba_f(1, 1, 1, step->alpha),
                              step->x - map->camX, step->y - map->camY, 0);
    }
    al_hold_bitmap_drawing(false);
}
