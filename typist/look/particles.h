// Pools of textured particles: every accepted letter throws a rain burst,
// and the game keeps its pool alive once a frame with Particle_Upkeep.
#pragma once
#include <raylib.h>

constexpr int kMaxParticles = 255;
// The area a particle may roam: the window plus 128 pixels right and below.
constexpr float kParticleAreaRight = 928.0f;
constexpr float kParticleAreaBottom = 728.0f;

struct Particle {
    Vector2 position;    // where the texture's bottom-right corner lands
    Vector2 speed;       // pixels per frame
    Color color;         // tint; its alpha is replaced by `alpha` when drawn
    float alpha;         // 0 to 1
    float size;          // texture scale
    float rotation;      // degrees
    int life;            // frames left; 0 or less means the slot is free
    bool active;         // drawn when set
    Texture2D* texture;  // a slot of the texture table, or none
};

// A new pool of count slots (at most 255). Every pool holds 255 slots in
// memory so that a burst's search over 255 never leaves the allocation.
Particle* Particle_Init(int count);
void Particle_Set(Particle* p, Vector2 position, Vector2 speed, Color color, float alpha,
                  float size, float rotation, int life, int textureSlot, bool active);
void Particle_Update(Particle* p);
Particle* Particle_GetFreeSlot(Particle* pool, int count);
void Particle_Rain(Particle* pool, int x, int y, int count, int life, int textureSlot);
void Particle_Explosion(Particle* pool, int x, int y, int spread, int count, int life,
                        int textureSlot);
// The game's once-a-frame upkeep of all 255 slots: revive, expire, move.
void Particle_Upkeep(Particle* pool);
// Whether Particle_Draw would draw the slot.
bool Particle_IsDrawn(const Particle* p);
void Particle_Draw(const Particle* p);
