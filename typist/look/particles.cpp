/*
 * Fills, moves and draws fixed pools of particles in which life alone decides whether a slot is
 * free. The rain and explosion bursts claim slots through Particle_GetFreeSlot and fill them with
 * Particle_Set; Particle_Upkeep then ages and moves the whole pool, and Particle_Draw shows a slot
 * while it is active. The random values come from raylib's one generator, so adding or reordering
 * draws changes what a given seed produces.
 */
#include "look/particles.h"

#include "look/resources.h"

namespace {
constexpr int kRainMaxSpread = 75;
constexpr int kRainMaxLife = 450;
constexpr int kExplosionMaxLife = 50;
constexpr int kUpkeepMaxLife = 850;
constexpr double kSpinPerFrame = 0.9;  // degrees

unsigned char RandomChannel() {
    return static_cast<unsigned char>(GetRandomValue(0, 255));
}
// Red, green, blue, then alpha, drawn in that order (braced lists evaluate
// left to right).
Color RandomColor() {
    return Color{RandomChannel(), RandomChannel(), RandomChannel(), RandomChannel()};
}
// 0 to 1.5 in steps of 0.05; a draw of 0 gives a particle with no visible area.
float RandomSize() {
    return GetRandomValue(0, 30) / 20.0f;
}
float RandomRotation() {
    return GetRandomValue(0, 3600) / 10.0f;
}
}  // namespace

// The caller owns the array and frees it with delete[]. Slots past count stay zeroed, and their
// life of 0 marks them free too.
Particle* Particle_Init(int count) {
    if (count > kMaxParticles) {
        count = kMaxParticles;
    }
    Particle* pool = new Particle[kMaxParticles]();
    for (int i = 0; i < count; ++i) {
        Particle& p = pool[i];
        p.position = {0, 0};
        p.speed = {0, 0};
        p.color.r = RandomChannel();
        p.color.g = RandomChannel();
        p.color.b = RandomChannel();
        p.color.a = 0;
        p.alpha = 1.0f;
        p.size = RandomSize();
        p.rotation = RandomRotation();
        p.life = 0;
        p.active = false;
        p.texture = nullptr;
    }
    // cppcheck-suppress uninitStructMember ; new Particle[n]() zero-fills every slot
    return pool;
}

void Particle_Set(Particle* p, Vector2 position, Vector2 speed, Color color, float alpha,
                  float size, float rotation, int life, int textureSlot, bool active) {
    p->position = position;
    p->speed = speed;
    p->color = color;
    p->alpha = alpha;
    p->size = size;
    p->rotation = rotation;
    p->life = life;
    p->texture = Resources_GetTexture(textureSlot);
    p->active = active;
}

// Active follows life after the decrement: a particle at life 1 drops to 0 and is no longer drawn.
// The spin completes a turn in 400 frames.
void Particle_Update(Particle* p) {
    p->position.x += p->speed.x;
    p->position.y += p->speed.y;
    p->rotation = static_cast<float>(p->rotation + kSpinPerFrame);
    p->life -= 1;
    p->active = p->life > 0;
}

// Returns the lowest free slot without reserving it: until a positive life is written, the next
// search finds the same one.
Particle* Particle_GetFreeSlot(Particle* pool, int count) {
    for (int i = 0; i < count; ++i) {
        if (pool[i].life <= 0) {
            return &pool[i];
        }
    }
    return nullptr;
}

// The spread is itself random for each particle, which crowds the burst near x: at the full 75 it
// reaches from x - 37 to x + 38. Speeds run from -0.5 to 2.5 on both axes, so the drift leans
// right and down.
void Particle_Rain(Particle* pool, int x, int y, int count, int life, int textureSlot) {
    for (int n = 0; n < count; ++n) {
        Particle* slot = Particle_GetFreeSlot(pool, kMaxParticles);
        int spread = GetRandomValue(0, kRainMaxSpread);  // drawn even without a slot
        if (slot == nullptr) {
            continue;
        }
        int px = x + GetRandomValue(0, spread) - spread / 2;  // integer division on purpose
        Vector2 position = {static_cast<float>(px), static_cast<float>(y)};
        Color color = RandomColor();
        float size = RandomSize();
        Vector2 speed;
        speed.x = GetRandomValue(0, 300) / 100.0f - 0.5f;
        speed.y = GetRandomValue(0, 300) / 100.0f - 0.5f;
        float rotation = RandomRotation();
        int particleLife = life != 0 ? life : GetRandomValue(0, kRainMaxLife);
        Particle_Set(slot, position, speed, color, 1.0f, size, rotation, particleLife, textureSlot,
                     true);
    }
}

// Here the spread is fixed and applies to both axes, so 10 places particles up to 5 pixels either
// side of the centre. Speeds lie between -0.5 and 0.5, favouring no direction.
void Particle_Explosion(Particle* pool, int x, int y, int spread, int count, int life,
                        int textureSlot) {
    for (int n = 0; n < count; ++n) {
        Particle* slot = Particle_GetFreeSlot(pool, kMaxParticles);
        if (slot == nullptr) {
            continue;
        }
        int px = x + GetRandomValue(0, spread) - spread / 2;  // integer division on purpose
        int py = y + GetRandomValue(0, spread) - spread / 2;
        Vector2 position = {static_cast<float>(px), static_cast<float>(py)};
        Color color = RandomColor();
        float size = RandomSize();
        Vector2 speed;
        speed.x = GetRandomValue(0, 100) / 100.0f - 0.5f;
        speed.y = GetRandomValue(0, 100) / 100.0f - 0.5f;
        float rotation = RandomRotation();
        // A life of 0 asks for a random one, which may itself be 0 and leave the slot free.
        int particleLife = life != 0 ? life : GetRandomValue(0, kExplosionMaxLife);
        Particle_Set(slot, position, speed, color, 1.0f, size, rotation, particleLife, textureSlot,
                     true);
    }
}

// A life that reached 0 in the last pass leaves the slot open to a burst until this one; if none
// took it, the particle revives with its old position, speed and texture.
void Particle_Upkeep(Particle* pool) {
    for (int i = 0; i < kMaxParticles; ++i) {
        Particle* p = &pool[i];
        // A particle runs until it leaves the area; only a new life of exactly
        // 0 lets its update push it to -1, where it stays free.
        if (p->life == 0) {
            p->life = GetRandomValue(0, kUpkeepMaxLife);
        }
        // No limit above the window: particles leaving upwards keep reviving.
        if (p->position.x < 0 || p->position.x > kParticleAreaRight ||
            p->position.y > kParticleAreaBottom) {
            p->life = 0;
        }
        Particle_Update(p);
    }
}

bool Particle_IsDrawn(const Particle* p) {
    return p->texture != nullptr && p->active;
}

void Particle_Draw(const Particle* p) {
    if (!Particle_IsDrawn(p)) {
        return;
    }
    const Texture2D& texture = *p->texture;
    float w = static_cast<float>(texture.width);
    float h = static_cast<float>(texture.height);
    Rectangle source = {0, 0, w, h};
    Rectangle dest = {p->position.x, p->position.y, w * p->size, h * p->size};
    // With the origin at the scaled size, the texture also turns about its bottom-right corner,
    // not its centre.
    Vector2 origin = {w * p->size, h * p->size};
    DrawTexturePro(texture, source, dest, origin, p->rotation, Fade(p->color, p->alpha));
}
