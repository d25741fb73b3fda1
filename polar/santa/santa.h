#pragma once

#include <allegro5/allegro.h>

#include <list>

class _Footstep;
class _Map;
class _PenguinSystem;

constexpr int kSantaImageCount = 18;

// Image slots of _Santa::images.
constexpr int kSlotIdle = 0;  // 0..4, five idle frames
constexpr int kSlotRun = 5;   // 5..8, four running frames
constexpr int kSlotFootstep = 9;
constexpr int kSlotIconSanta = 10;
constexpr int kSlotIconFish = 11;
constexpr int kSlotFrozen = 12;
constexpr int kSlotFish = 13;
constexpr int kSlotDolphin = 14;
constexpr int kSlotDolphinReflect = 15;
constexpr int kSlotRadarBackground = 16;
constexpr int kSlotRadarBar = 17;
constexpr float kSantaStartX = 500;  // screen position Santa starts from
constexpr float kSantaStartY = 180;
constexpr int kSantaWidth = 66;  // sprite size in pixels
constexpr int kSantaHeight = 58;

// Poses, as pose holds them.
constexpr int kPoseIdle = 1;
constexpr int kPoseRunning = 2;
constexpr int kPoseFish = 3;

// Grip of the ground under Santa.
constexpr double kTractionGround = 1.0;
constexpr double kTractionIce = 0.2;

// The player character: controls, movement with its collision tests and the
// camera that follows him, his counters, footprints and dolphins.
// Created by main right after _System, deleted right after it.
class _Santa {
public:
    float x = kSantaStartX;  // screen position of the sprite's top-left corner
    float y = kSantaStartY;
    float speedX = 0;
    float speedY = 0;
    float maxSpeed = 4.0f;
    float acceleration = 0.1f;
    int idleTick = 0;
    int idleFrame = 0;
    int runTick = 0;
    int runFrame = 0;
    int pose = kPoseIdle;
    int flip = 0;
    bool keyLeft = false;
    bool keyRight = false;
    bool keyUp = false;
    bool keyDown = false;
    int stepCooldown = 0;
    int lives = 3;
    int fish = 3;
    char livesText[8] = {};
    char fishText[8] = {};
    bool inSea = false;
    float sinkLevel = 0;
    int feedTicks = 0;
    int dolphinIndex = 0;
    bool dolphinFed = false;
    int riseTick = 0;
    double dolphinRise = 0;
    bool dolphinGone = false;
    double radarLevel = 0;
    double traction = kTractionGround;
    ALLEGRO_BITMAP* images[kSantaImageCount] = {};
    std::list<_Footstep*> footsteps;

    _Santa();
    _Santa(const _Santa&) = delete;
    _Santa& operator=(const _Santa&) = delete;
    virtual ~_Santa();

    void loadGfx();
    void handleKey(const ALLEGRO_EVENT& event);
    void update(_Map* map, int flakeCount, bool playing);
    void draw();

    // Footprints.
    void drawFootsteps(_Map* map);
    void clearFootsteps();
    // Dolphins, radar and counters.
    void checkFeeding(_Map* map);
    void updateDolphinRise();
    void addFish();
    void loseFish();
    void loseLife();
    void setLives(int n);
    void setFish(int n);
    // Whether a penguin is near enough to see Santa; raises its alarm if so.
    bool seenByPenguin(_Map* map, _PenguinSystem* penguins);
    // The fed dolphin beside Santa, risen as far as dolphinRise says; part
    // of draw, open so that the dolphin's shape can be drawn on its own.
    void drawDolphin();

private:
    void accelerate(bool positive, bool negative, float* speed) const;
    void probeWalls(const _Map* map);
    void followCamera(_Map* map);
    void layFootsteps(_Map* map);
    void fadeFootsteps(int flakeCount);
    void updateRadar(_Map* map);
};

// How much every footprint fades per tick with this many snowflakes falling.
float footstepFade(int flakeCount);

extern _Santa* pSanta;
