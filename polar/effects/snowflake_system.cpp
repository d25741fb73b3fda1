#include "effects/snowflake_system.h"

#include <cmath>
#include <cstdlib>

#include "map/map.h"
#include "platform/game_log.h"
#include "platform/game_random.h"
#include "platform/tick_length.h"
#include "platform/window_size.h"

_SnowflakeSystem* pSnowflakeSystem = nullptr;

namespace {

constexpr const char* kSnowflakeImage = "gfx/snowflake.png";

constexpr int kLightSnow = 100;
constexpr int kHeavySnow = 1050;
constexpr int kStartFlakes = 400;

constexpr int kChangeMinSeconds = 15;  // target switch, 15..29 s
constexpr int kChangeSpreadSeconds = 15;

// New and recycled flakes start anywhere from 600 pixels left of the window
// to 600 right of it, so sideways drift and camera drag never leave a gap.
constexpr int kSpawnSpreadX = 2480;
constexpr int kSpawnLeftX = 600;
constexpr int kRespawnBand = 360;  // recycled flakes restart above the window

constexpr int kNewSizeSpread = 8;        // new flakes: size 4..11
constexpr int kRecycledSizeSpread = 16;  // recycled flakes: size 4..19
constexpr int kMinSize = 4;

constexpr int kNewSpeedSteps = 16;      // 2.0..5.0
constexpr int kRecycledSpeedSteps = 8;  // 2.0..3.4
constexpr float kSpeedStep = 0.2f;
constexpr float kMinSpeed = 2.0f;

constexpr int kDriftSpread = 4;  // -2..1
constexpr int kDriftLeft = 2;
constexpr float kSwayStep = 0.01f;
constexpr float kSwayLimit = 1.0f;
constexpr int kSwayGrowing = 1;
constexpr int kSwayShrinking = 2;

// sizeBias = count * 10 / 1050 in whole pixels: 0 in light snow, 10 at most.
constexpr unsigned kBiasScale = 10;

// The flake's picture in the image.
constexpr float kSourceWidth = 16;
constexpr float kSourceHeight = 15;

float randomSpawnX() {
    return static_cast<float>(gameRand() % kSpawnSpreadX - kSpawnLeftX);
}

int randomChangeTicks() {
    return secondsInTicks(gameRand() % kChangeSpreadSeconds + kChangeMinSeconds);
}

// A damaged picture that Allegro starts to decode into a video bitmap leaves
// that bitmap behind, locked, and the display's teardown then deadlocks
// converting it. Decoded into memory first, a failed load leaves nothing the
// display knows of; a good one is copied into a bitmap made as the game makes
// every other.
ALLEGRO_BITMAP* loadThroughMemory(const char* path) {
    const int gameFlags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* decoded = al_load_bitmap(path);
    al_set_new_bitmap_flags(gameFlags);
    if (decoded == nullptr) {
        return nullptr;
    }
    ALLEGRO_BITMAP* made = al_clone_bitmap(decoded);
    al_destroy_bitmap(decoded);
    return made;
}

}  // namespace

_Snowflake::_Snowflake(float startX, float startY, float startSize)
    : x(startX), y(startY), size(startSize), swayDir(kSwayGrowing) {
    fallSpeed = static_cast<float>(gameRand() % kNewSpeedSteps) * kSpeedStep + kMinSpeed;
    drift = static_cast<float>(gameRand() % kDriftSpread - kDriftLeft);
}

int secondsInTicks(int seconds) {
    return static_cast<int>(std::lround(seconds / kTickSeconds));
}

_SnowflakeSystem::_SnowflakeSystem()
    : maxFlakes(kLightSnow),
      sizeBias(0),
      imgSnowflake(nullptr),
      shiftTicks(0),
      changeTicks(0),
      changePeriodTicks(0),
      clocksRunning(true),
      changes(0) {
    imgSnowflake = loadThroughMemory(kSnowflakeImage);
    if (imgSnowflake == nullptr) {
        // The snow is decoration: without its picture the game still plays,
        // and the flake count still sets the night and the footprints.
        writeLog("Unable to load gfx/snowflake.png, the snow is not drawn", 0);
    }
    changePeriodTicks = randomChangeTicks();
    flakes.reserve(kHeavySnow + 1);
    makeFirstFlakes();
}

void _SnowflakeSystem::makeFirstFlakes() {
    for (int i = 0; i < kStartFlakes; ++i) {
        // Separate statements: the draws must come in this order.
        const float x = randomSpawnX();
        const float y = static_cast<float>(gameRand() % kWindowHeight);
        const float size = static_cast<float>(gameRand() % kNewSizeSpread + kMinSize);
        flakes.push_back(std::make_unique<_Snowflake>(x, y, size));
    }
}

_SnowflakeSystem::~_SnowflakeSystem() {
    if (imgSnowflake != nullptr) {
        al_destroy_bitmap(imgSnowflake);
    }
    flakes.clear();
    writeLog("Snowflake system cleaned successfully", 0);
}

void _SnowflakeSystem::restart() {
    flakes.clear();
    maxFlakes = kLightSnow;
    shiftTicks = 0;
    changeTicks = 0;
    changePeriodTicks = randomChangeTicks();
    makeFirstFlakes();
    sizeBias = 0;
}

void _SnowflakeSystem::tickClocks() {
    if (!clocksRunning) {
        return;
    }
    // Bounded: a clock left due through a long phase must not overflow.
    if (shiftTicks < kShiftTicks) {
        shiftTicks += 1;
    }
    if (changeTicks < changePeriodTicks) {
        changeTicks += 1;
    }
}

int _SnowflakeSystem::flakeCount() const {
    return static_cast<int>(flakes.size());
}

void _SnowflakeSystem::update(_Map* map) {
    // Read once: one removal or addition per call at most.
    bool shiftDue = shiftTicks >= kShiftTicks;

    for (size_t i = 0; i < flakes.size();) {
        _Snowflake& flake = *flakes[i];
        if (flake.swayDir == kSwayGrowing) {
            flake.drift += kSwayStep;
            if (flake.drift >= kSwayLimit) {
                flake.swayDir = kSwayShrinking;
            }
        } else if (flake.swayDir == kSwayShrinking) {
            flake.drift -= kSwayStep;
            if (flake.drift <= -kSwayLimit) {
                flake.swayDir = kSwayGrowing;
            }
        }
        flake.y += flake.fallSpeed;
        flake.x += flake.drift;
        // The snow hangs over the view: it moves against the camera.
        if (map->scrollDY != 0) {
            flake.y -= map->scrollDY;
        }
        if (map->scrollDX != 0) {
            flake.x -= map->scrollDX;
        }

        if (flake.y > kWindowHeight) {
            if (flakeCount() > maxFlakes && shiftDue) {
                flakes.erase(flakes.begin() + static_cast<std::ptrdiff_t>(i));
                shiftTicks = 0;
                shiftDue = false;
                continue;  // the next flake now sits at index i
            }
            flake.x = randomSpawnX();
            flake.y = static_cast<float>(gameRand() % kRespawnBand - kRespawnBand);
            flake.size = static_cast<float>(gameRand() % kRecycledSizeSpread + kMinSize);
            flake.fallSpeed =
                static_cast<float>(gameRand() % kRecycledSpeedSteps) * kSpeedStep + kMinSpeed;
        }
        ++i;
    }

    if (shiftDue && flakeCount() < maxFlakes) {
        const float x = randomSpawnX();
        const float y = static_cast<float>(gameRand() % kRespawnBand - kRespawnBand);
        const float size = static_cast<float>(gameRand() % kNewSizeSpread + kMinSize);
        flakes.push_back(std::make_unique<_Snowflake>(x, y, size));
        shiftTicks = 0;
    }

    if (changeTicks >= changePeriodTicks) {
        changePeriodTicks = randomChangeTicks();
        maxFlakes = maxFlakes < kHeavySnow ? kHeavySnow : kLightSnow;
        changeTicks = 0;
        changes += 1;
    }

    // Whole pixels on purpose: the bias steps up by one every 105 flakes.
    // NOLINTNEXTLINE(bugprone-integer-division)
    sizeBias = static_cast<float>(static_cast<unsigned>(flakeCount()) * kBiasScale /
                                  static_cast<unsigned>(kHeavySnow));
}

bool _SnowflakeSystem::isOnScreen(const _Snowflake& flake) {
    return flake.x > 0 && flake.x < kWindowWidth && flake.y > 0 && flake.y < kWindowHeight;
}

float _SnowflakeSystem::drawnSize(const _Snowflake& flake) const {
    return 2 * flake.size + sizeBias;
}

void _SnowflakeSystem::draw() {
    if (imgSnowflake == nullptr) {
        return;
    }
    // Premultiplied alpha, the library's default; it stays set for the HUD
    // and the messages drawn after the snow.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    const bool plain = flakeProgram.use();
    al_hold_bitmap_drawing(true);
    for (const auto& flake : flakes) {
        if (!isOnScreen(*flake)) {
            continue;
        }
        const float side = drawnSize(*flake);
        al_draw_scaled_bitmap(imgSnowflake, 0, 0, kSourceWidth, kSourceHeight, flake->x, flake->y,
                              side, side, 0);
    }
    al_hold_bitmap_drawing(false);
    if (plain) {
        PlainProgram::done();
    }
}

void _SnowflakeSystem::stopClocks() {
    clocksRunning = false;
}

void _SnowflakeSystem::resumeClocks() {
    clocksRunning = true;
}
