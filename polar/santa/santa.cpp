#include "santa/santa.h"

#include <algorithm>
#include <cstdio>

#include "map/colors.h"
#include "map/map.h"
#include "platform/game_log.h"
#include "santa/footstep.h"

_Santa* pSanta = nullptr;

namespace {

constexpr int kIdleFrames = 5;
constexpr int kRunFrames = 4;

// One image that loadGfx checks on its own, in the order it loads them.
struct SingleImage {
    int slot;
    const char* file;
    int status;
    const char* message;
};
constexpr SingleImage kSingleImages[] = {
    // slot  file                               status  message when missing
    {9, "gfx/santa/footstep_snow_01.png", 37, "Error loading gfx/santa/footstep_snow_01.png"},
    {12, "gfx/santa/santa_frozen.png", 36, "Unable to load gfx/santa/santa_frozen.png"},
    {13, "gfx/santa/santa_fish.png", 36, "Unable to load gfx/santa/santa_fish.png"},
    {14, "gfx/dolphin_main.png", 36, "Unable to load gfx/dolphin_main.png"},
    {15, "gfx/dolphin_reflect.png", 36, "Unable to load gfx/dolphin_reflect.png"},
    {16, "gfx/radar_bg.png", 36, "Unable to load gfx/radar_bg.png"},
    {17, "gfx/radar_bar.png", 36, "Unable to load gfx/radar_bar.png"},
};
constexpr const char* kIdleFiles[kIdleFrames] = {
    "gfx/santa/santa_idle_01.png", "gfx/santa/santa_idle_02.png", "gfx/santa/santa_idle_03.png",
    "gfx/santa/santa_idle_04.png", "gfx/santa/santa_idle_05.png"};
constexpr const char* kRunFiles[kRunFrames] = {
    "gfx/santa/santa_run_01.png", "gfx/santa/santa_run_02.png", "gfx/santa/santa_run_03.png",
    "gfx/santa/santa_run_04.png"};
constexpr int kStatusMissingFrames = 19;
constexpr int kStatusMissingIconSanta = 919;
constexpr int kStatusMissingIconFish = 918;

// Animation: a frame advances when its tick counter passes these.
constexpr int kIdleTicksPerFrame = 8;
constexpr int kRunTicksPerFrame = 4;
// Even on slick ice an arrow key gets at least this much grip.
constexpr double kMinDriveTraction = 0.4;

// Probe geometry relative to the sprite's top-left corner in level pixels.
constexpr float kProbeOffsetX = 18;  // left end of the feet
constexpr float kProbeOffsetY = 53;  // top row of the feet
constexpr int kFeetWidth = 29;       // columns c0 .. c0 + 28
constexpr int kFeetDepth = 4;        // rows r0 .. r0 + 4 (the band below is r0 + 4)
constexpr int kGroundProbeX = 14;
constexpr int kGroundProbeY = 3;
constexpr int kSideProbeLeft = -4;
constexpr int kSideProbeRight = 31;
constexpr int kSideProbeCount = 3;

// The camera's dead zone and the farthest Santa walks over the screen once
// the camera has stopped at a level edge.
constexpr float kZoneLeft = 600;
constexpr float kZoneRight = 660;
constexpr float kZoneTop = 320;
constexpr float kZoneBottom = 340;
constexpr float kScreenMinX = -80;
constexpr float kScreenMaxX = 1280;
constexpr float kScreenMinY = 5;
constexpr float kScreenMaxY = 720;

// The fish pose is drawn this far right of (or left of, flipped) the others.
constexpr float kFishOffsetRight = 11;
constexpr float kFishOffsetLeft = -13;

// Counter texts hold 8 characters: "x" and the number, cut to fit.
void writeCounter(char* text, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "x%i", value);
    std::snprintf(text, 8, "%.7s", buffer);
}

// One axis of the camera: keeps Santa inside the dead zone and scrolls the
// camera otherwise, until it reaches an edge of the level.
struct AxisLimits {
    float zoneLow, zoneHigh;      // dead zone on the screen
    float screenLow, screenHigh;  // how far Santa walks once the camera stops
    float camMax;
};

void followAxis(const AxisLimits& lim, float* pos, float* speed, float* cam, float* scroll) {
    const float u = *pos + *speed;
    const float r = *cam + *speed;
    if (lim.camMax <= 0) {
        // A level no larger than the window on this axis: the camera stays,
        // and Santa walks the whole screen, as he does where it has stopped.
        if (u <= lim.screenLow) {
            *pos = lim.screenLow;
            *speed = 0;
        } else if (u >= lim.screenHigh) {
            *pos = lim.screenHigh;
            *speed = 0;
        } else {
            *pos = u;
        }
        return;
    }
    auto cameraStep = [&]() {
        if (r > 0 && r < lim.camMax) {
            *cam = r;
            *scroll = *speed;
        } else if (r <= 0) {
            *cam = 0;
        } else {
            *cam = lim.camMax;
        }
    };
    if (*cam == 0) {
        if (u > lim.screenLow && u < lim.zoneHigh) {
            *pos = u;
        } else if (u <= lim.screenLow) {
            *pos = lim.screenLow;
            *speed = 0;
        } else {
            *cam += *speed;
            *scroll = *speed;
        }
    } else if (*cam == lim.camMax) {
        if (u > lim.zoneLow && u < lim.screenHigh) {
            *pos = u;
        } else if (u <= lim.zoneLow) {
            *cam += *speed;
            *scroll = *speed;
        } else {
            *pos = lim.screenHigh;
            *speed = 0;
        }
    } else {
        if (u > lim.zoneLow && u < lim.zoneHigh) {
            *pos = u;
        } else if (u <= lim.zoneLow) {
            *pos = lim.zoneLow;
            cameraStep();
        } else {
            *pos = lim.zoneHigh;
            cameraStep();
        }
    }
}

}  // namespace

_Santa::_Santa() {
    writeCounter(livesText, lives);
    writeCounter(fishText, fish);
    images[kSlotIconSanta] = al_load_bitmap("gfx/icon_santa.png");
    images[kSlotIconFish] = al_load_bitmap("gfx/icon_fish.png");
    // Both are loaded before either is checked: the Santa icon is reported first.
    if (images[kSlotIconSanta] == nullptr) {
        writeLog("Unable to load gfx/icon_santa.png", kStatusMissingIconSanta);
    }
    if (images[kSlotIconFish] == nullptr) {
        writeLog("Unable to load gfx/icon_fish.png", kStatusMissingIconFish);
    }
}

void _Santa::loadGfx() {
    for (int i = 0; i < kIdleFrames; ++i) {
        images[kSlotIdle + i] = al_load_bitmap(kIdleFiles[i]);
    }
    for (int i = 0; i < kIdleFrames; ++i) {
        if (images[kSlotIdle + i] == nullptr) {
            writeLog("Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png",
                     kStatusMissingFrames);
        }
    }
    for (int i = 0; i < kRunFrames; ++i) {
        images[kSlotRun + i] = al_load_bitmap(kRunFiles[i]);
    }
    for (int i = 0; i < kRunFrames; ++i) {
        if (images[kSlotRun + i] == nullptr) {
            writeLog("Error loading one of gfx/santa/santa_run_01/02/03/04.png",
                     kStatusMissingFrames);
        }
    }
    for (const SingleImage& image : kSingleImages) {
        images[image.slot] = al_load_bitmap(image.file);
        if (images[image.slot] == nullptr) {
            writeLog(image.message, image.status);
        }
    }
}

_Santa::~_Santa() {
    for (int slot = 0; slot <= kSlotIconFish; ++slot) {
        if (images[slot] != nullptr) {
            al_destroy_bitmap(images[slot]);
            images[slot] = nullptr;
        }
    }
    clearFootsteps();
    for (int slot = kSlotFrozen; slot < kSantaImageCount; ++slot) {
        if (images[slot] != nullptr) {
            al_destroy_bitmap(images[slot]);
            images[slot] = nullptr;
        }
    }
    writeLog("Santa cleaned successfully", 0);
}

void _Santa::handleKey(const ALLEGRO_EVENT& event) {
    // A fed dolphin holds the player's attention: keys are ignored and the
    // direction flags keep their values.
    if (dolphinFed) {
        return;
    }
    const int key = event.keyboard.keycode;
    if (event.type == ALLEGRO_EVENT_KEY_DOWN) {
        if (key == ALLEGRO_KEY_SPACE) {
            keyLeft = keyRight = keyUp = keyDown = false;
            pose = kPoseFish;
        } else if (pose != kPoseFish) {
            // Arrows pressed while the fish is held out are not remembered.
            switch (key) {
                case ALLEGRO_KEY_RIGHT:
                    keyRight = true;
                    keyLeft = false;
                    pose = kPoseRunning;
                    flip = 0;
                    break;
                case ALLEGRO_KEY_LEFT:
                    keyLeft = true;
                    keyRight = false;
                    pose = kPoseRunning;
                    flip = ALLEGRO_FLIP_HORIZONTAL;
                    break;
                case ALLEGRO_KEY_UP:
                    keyUp = true;
                    keyDown = false;
                    pose = kPoseRunning;
                    break;
                case ALLEGRO_KEY_DOWN:
                    keyDown = true;
                    keyUp = false;
                    pose = kPoseRunning;
                    break;
                default:
                    break;
            }
        }
    } else if (event.type == ALLEGRO_EVENT_KEY_UP) {
        switch (key) {
            case ALLEGRO_KEY_RIGHT:
                keyRight = false;
                break;
            case ALLEGRO_KEY_LEFT:
                keyLeft = false;
                break;
            case ALLEGRO_KEY_UP:
                keyUp = false;
                break;
            case ALLEGRO_KEY_DOWN:
                keyDown = false;
                break;
            case ALLEGRO_KEY_SPACE:
                pose = kPoseIdle;
                break;
            default:
                break;
        }
    } else {
        return;
    }
    if (!keyLeft && !keyRight && !keyUp && !keyDown && pose != kPoseFish) {
        pose = kPoseIdle;
    }
}

// One axis of speed: a held direction accelerates (with a minimum grip even on
// ice), none lets friction bring the speed to exactly zero. The limit is
// tested before the step, so the speed may end one step beyond it.
void _Santa::accelerate(bool positive, bool negative, float* speed) const {
    const double drive = acceleration * std::max(traction, kMinDriveTraction);
    if (positive) {
        if (*speed < maxSpeed) {
            *speed = static_cast<float>(*speed + drive);
        }
    } else if (negative) {
        if (*speed > -maxSpeed) {
            *speed = static_cast<float>(*speed - drive);
        }
    } else {
        const double friction = acceleration * traction;
        if (*speed > 0) {
            *speed = *speed - friction <= 0 ? 0.0f : static_cast<float>(*speed - friction);
        } else if (*speed < 0) {
            *speed = *speed + friction >= 0 ? 0.0f : static_cast<float>(*speed + friction);
        }
    }
}

void _Santa::update(_Map* map, int flakeCount, bool playing) {
    if (playing) {
        if (++idleTick > kIdleTicksPerFrame) {
            idleTick = 0;
            idleFrame = (idleFrame + 1) % kIdleFrames;
        }
        if (++runTick > kRunTicksPerFrame) {
            runTick = 0;
            runFrame = (runFrame + 1) % kRunFrames;
        }
        // The grip used here is the one the ground probe found last tick.
        accelerate(keyRight, keyLeft, &speedX);
        accelerate(keyDown, keyUp, &speedY);

        const int c0 = static_cast<int>(map->camX + x + kProbeOffsetX);
        const int r0 = static_cast<int>(map->camY + y + kProbeOffsetY);
        const MapColor ground = map->collisionAt(c0 + kGroundProbeX, r0 + kGroundProbeY);
        if (colorEquals(ground, kColorWater)) {
            inSea = true;
        }
        traction = colorEquals(ground, kColorSlickIce) ? kTractionIce : kTractionGround;

        probeWalls(map);
        followCamera(map);
        layFootsteps(map);
    }
    if (stepCooldown > 0) {
        --stepCooldown;
    }
    fadeFootsteps(flakeCount);
    updateRadar(map);
}

// The vertical probe looks ahead by the speed across the whole width of the
// feet; the sideways probes stand at fixed places beside them.
void _Santa::probeWalls(const _Map* map) {
    const int c0 = static_cast<int>(map->camX + x + kProbeOffsetX);
    const int r0 = static_cast<int>(map->camY + y + kProbeOffsetY);
    if (speedY != 0) {
        const int row =
            speedY < 0 ? static_cast<int>(r0 + speedY) : static_cast<int>(r0 + kFeetDepth + speedY);
        for (int i = 0; i < kFeetWidth; ++i) {
            if (colorEquals(map->collisionAt(c0 + i, row), kColorWall)) {
                speedY = 0;
                break;
            }
        }
    }
    if (speedX != 0) {
        const int col = c0 + (speedX < 0 ? kSideProbeLeft : kSideProbeRight);
        for (int i = 0; i < kSideProbeCount; ++i) {
            if (colorEquals(map->collisionAt(col, r0 + 1 + i), kColorWall)) {
                speedX = 0;
                break;
            }
        }
    }
}

void _Santa::followCamera(_Map* map) {
    map->scrollDX = 0;
    map->scrollDY = 0;
    const AxisLimits horizontal{kZoneLeft, kZoneRight, kScreenMinX, kScreenMaxX,
                                static_cast<float>(map->maxCamX)};
    const AxisLimits vertical{kZoneTop, kZoneBottom, kScreenMinY, kScreenMaxY,
                              static_cast<float>(map->maxCamY)};
    followAxis(horizontal, &x, &speedX, &map->camX, &map->scrollDX);
    followAxis(vertical, &y, &speedY, &map->camY, &map->scrollDY);
}

void _Santa::draw() {
    if (sinkLevel != 0) {
        // He sinks below the water line at y + 58 while the frozen look fades
        // in over the first half of the sinking.
        const float h = (1 - sinkLevel) * kSantaHeight;
        const float top = y + kSantaHeight - h;
        al_draw_bitmap_region(images[kSlotIdle], 0, 0, kSantaWidth, h, x, top, flip);
        al_draw_tinted_bitmap_region(images[kSlotFrozen], al_map_rgba_f(1, 1, 1, 2 * sinkLevel), 0,
                                     0, kSantaWidth, h, x, top, flip);
    } else if (pose == kPoseIdle) {
        al_draw_bitmap(images[kSlotIdle + idleFrame], x, y, flip);
    } else if (pose == kPoseRunning) {
        al_draw_bitmap(images[kSlotRun + runFrame], x, y, flip);
    } else if (pose == kPoseFish) {
        if (flip == 0) {
            al_draw_bitmap(images[kSlotFish], x + kFishOffsetRight, y, 0);
        } else {
            al_draw_bitmap(images[kSlotFish], x + kFishOffsetLeft, y, ALLEGRO_FLIP_HORIZONTAL);
        }
    }
    if (dolphinFed) {
        drawDolphin();
    }
}

void _Santa::clearFootsteps() {
    for (_Footstep* step : footsteps) {
        delete step;
    }
    footsteps.clear();
}

void _Santa::addFish() {
    ++fish;
    writeCounter(fishText, fish);
}

void _Santa::loseFish() {
    --fish;
    writeCounter(fishText, fish);
}

void _Santa::loseLife() {
    --lives;
    writeCounter(livesText, lives);
}

void _Santa::setLives(int n) {
    lives = n;
    writeCounter(livesText, lives);
}

void _Santa::setFish(int n) {
    fish = n;
    writeCounter(fishText, fish);
}
