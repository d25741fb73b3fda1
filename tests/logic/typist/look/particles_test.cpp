// The particle pool: bursts, the free-slot search, one frame of a particle,
// the game's upkeep and which slots are drawn.
#include "look/particles.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "look/resources.h"

namespace {
// Seeds before creating the pool, so any random values in the new slots are the same on each run.
Particle* FreshPool() {
    std::srand(11);
    return Particle_Init(kMaxParticles);
}

TEST(Particles, InitGivesStillInvisibleSlotsAndCapsAt255) {
    Particle* pool = FreshPool();
    for (int i = 0; i < kMaxParticles; ++i) {
        const Particle& p = pool[i];
        ASSERT_EQ(p.position.x, 0);
        ASSERT_EQ(p.speed.y, 0);
        // The slot is invisible because of the colour's own alpha, not the separate alpha field,
        // which starts at 1.
        ASSERT_EQ(p.color.a, 0);
        ASSERT_EQ(p.alpha, 1.0f);
        ASSERT_GE(p.size, 0.0f);
        ASSERT_LE(p.size, 1.5f);
        ASSERT_GE(p.rotation, 0.0f);
        ASSERT_LE(p.rotation, 360.0f);
        ASSERT_EQ(p.life, 0);
        ASSERT_FALSE(p.active);
        ASSERT_EQ(p.texture, nullptr);
    }
    Particle* big = Particle_Init(1000);  // 255 slots, which the search may use
    EXPECT_EQ(Particle_GetFreeSlot(big, kMaxParticles), &big[0]);
}

TEST(Particles, RainAt400x300LandsOnTheLineWithinEachSpread) {
    Particle* pool = FreshPool();
    std::srand(5);
    Particle_Rain(pool, 400, 300, 200, 100, 0);
    for (int i = 0; i < 200; ++i) {
        const Particle& p = pool[i];
        ASSERT_EQ(p.position.y, 300.0f) << i;
        // The widest spread is 75, and half of it is 37 in whole numbers. That gives 400 + 0 - 37
        // = 363 at the left and 400 + 75 - 37 = 438 at the right.
        ASSERT_GE(p.position.x, 363.0f) << i;
        ASSERT_LE(p.position.x, 438.0f) << i;
        // The speed comes from a whole number from 0 to 300: 0 / 100 - 0.5 = -0.5 and 300 / 100 -
        // 0.5 = 2.5.
        ASSERT_GE(p.speed.x, -0.5f);
        ASSERT_LE(p.speed.x, 2.5f);
        ASSERT_GE(p.speed.y, -0.5f);
        ASSERT_LE(p.speed.y, 2.5f);
        ASSERT_EQ(p.life, 100);
        ASSERT_TRUE(p.active);
        ASSERT_EQ(p.alpha, 1.0f);
        ASSERT_EQ(p.texture, Resources_GetTexture(0));
    }
    EXPECT_EQ(pool[200].texture, nullptr) << "only 200 were asked for";
}

TEST(Particles, RainDrawsInTheDocumentedOrder) {
    Particle* pool = FreshPool();
    // The same seed is set before the burst and before the replay below, so both see the same
    // numbers. One extra, missing or swapped draw in Particle_Rain shifts the values that follow.
    std::srand(9);
    Particle_Rain(pool, 100, 50, 1, 0, 0);
    std::srand(9);
    // Both ends are included: draw(0, 75) is rand() % 76.
    auto draw = [](int lo, int hi) { return std::rand() % (hi - lo + 1) + lo; };
    // The first draw sets the upper limit of the second. A spread of 10 would put x between 95 and
    // 105.
    int spread = draw(0, 75);
    int x = 100 + draw(0, spread) - spread / 2;
    // Declarators are evaluated from left to right, so the channels are drawn in this order;
    // function arguments would not promise that.
    int r = draw(0, 255), g = draw(0, 255), b = draw(0, 255), a = draw(0, 255);
    float size = draw(0, 30) / 20.0f;
    float sx = draw(0, 300) / 100.0f - 0.5f;
    float sy = draw(0, 300) / 100.0f - 0.5f;
    float rotation = draw(0, 3600) / 10.0f;
    // The range includes 0, so a random life can leave the slot free at once.
    int life = draw(0, 450);  // given life 0: a random one
    const Particle& p = pool[0];
    EXPECT_EQ(p.position.x, static_cast<float>(x));
    EXPECT_EQ(p.color.r, r);
    EXPECT_EQ(p.color.g, g);
    EXPECT_EQ(p.color.b, b);
    EXPECT_EQ(p.color.a, a);
    EXPECT_EQ(p.size, size);
    EXPECT_EQ(p.speed.x, sx);
    EXPECT_EQ(p.speed.y, sy);
    EXPECT_EQ(p.rotation, rotation);
    EXPECT_EQ(p.life, life);
}

TEST(Particles, FreeSlotSearchTakesTheFirstSpentSlotOrNone) {
    Particle pool[4] = {};
    const struct {
        int lives[4];
        int expected;  // index, -1 for none
    } cases[] = {
        {{5, 0, 0, 0}, 1},
        {{5, 3, -1, 0}, 2},  // a negative life is free too
        {{1, 1, 1, 1}, -1},
        {{0, 1, 1, 1}, 0},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i) {
            // Only the life is set, so the search cannot rely on the active flag or the texture.
            pool[i].life = c.lives[i];
        }
        Particle* slot = Particle_GetFreeSlot(pool, 4);
        EXPECT_EQ(slot, c.expected < 0 ? nullptr : &pool[c.expected]);
    }
}

TEST(Particles, BurstLargerThanTheFreeSlotsPlacesWhatFits) {
    Particle* pool = FreshPool();
    for (int i = 0; i < kMaxParticles; ++i) {
        // Slots from 250 on are free, which leaves five places for a burst of twenty.
        pool[i].life = i < 250 ? 10 : 0;
    }
    Particle_Rain(pool, 10, 10, 20, 30, 0);
    int taken = 0;
    for (int i = 0; i < kMaxParticles; ++i) {
        // The new particles are told apart by their life of 30; the occupied ones have 10.
        taken += pool[i].life == 30 ? 1 : 0;
    }
    EXPECT_EQ(taken, 5);
}

TEST(Particles, UpdateMovesSpinsAndCountsDownEvenWhenFree) {
    const struct {
        int life;
        int lifeAfter;
        bool activeAfter;
    } cases[] = {{10, 9, true}, {1, 0, false}, {0, -1, false}, {-1, -2, false}};
    for (const auto& c : cases) {
        Particle p{};
        p.position = {10, 20};
        p.speed = {1.5f, -0.5f};
        p.rotation = 359.5f;
        p.life = c.life;
        Particle_Update(&p);
        EXPECT_EQ(p.position.x, 11.5f);
        EXPECT_EQ(p.position.y, 19.5f);
        // The angle does not wrap at 360: 359.5 + 0.9 gives 360.4. The sum is made in double and
        // then narrowed, and the expected value is built the same way to match exactly.
        EXPECT_EQ(p.rotation, static_cast<float>(359.5 + 0.9));
        EXPECT_EQ(p.life, c.lifeAfter);
        EXPECT_EQ(p.active, c.activeAfter);
    }
}

// The area runs from 0 to 928 across and down to 728, with the bounds included.
TEST(Particles, UpkeepExpiresOutsideTheAreaAndRevivesInside) {
    const struct {
        float x, y;
        int life;
        bool stopped;  // life set to 0 before the update
    } cases[] = {
        {0.0f, 100.0f, 5, false},   {928.0f, 100.0f, 5, false},  // bounds are inside
        {100.0f, 728.0f, 5, false}, {-0.5f, 100.0f, 5, true},     {928.5f, 100.0f, 5, true},
        {100.0f, 728.5f, 5, true},  {100.0f, -5000.0f, 5, false},  // no limit above the window
    };
    for (const auto& c : cases) {
        Particle* pool = FreshPool();
        for (int i = 0; i < kMaxParticles; ++i) {
            pool[i].life = 7;  // keep the others from drawing random numbers
        }
        pool[3].position = {c.x, c.y};
        pool[3].life = c.life;
        Particle_Upkeep(pool);
        // Outside, the life is set to 0 and the update in the same call takes it to -1. Inside, 5
        // simply becomes 4.
        EXPECT_EQ(pool[3].life, c.stopped ? -1 : c.life - 1) << c.x << "," << c.y;
        EXPECT_EQ(pool[3].active, !c.stopped);
    }
}

// Only a life of exactly 0 is renewed. The -1 left by going outside therefore keeps that slot free
// for the next burst.
TEST(Particles, UpkeepGivesASpentSlotANewLifeFromTheGenerator) {
    Particle* pool = FreshPool();
    for (int i = 0; i < kMaxParticles; ++i) {
        pool[i].life = 7;
    }
    pool[2].position = {100, 100};
    pool[2].life = 0;
    pool[4].life = -1;  // left the area earlier: never revived
    std::srand(21);
    // Takes the number that the upkeep will draw, from 0 to 850, and then seeds again so that the
    // upkeep gets the same one.
    int revived = std::rand() % 851;
    std::srand(21);
    Particle_Upkeep(pool);
    // One less than the number drawn, because the slot is revived before the update counts down in
    // the same call.
    EXPECT_EQ(pool[2].life, revived - 1);
    EXPECT_EQ(pool[4].life, -2);
}

TEST(Particles, OnlyActiveSlotsWithATextureAreDrawn) {
    Texture2D* empty = Resources_GetTexture(3);
    ASSERT_NE(empty, nullptr);
    // The slot exists, so the pointer is valid although its texture id is 0. Numbers outside the
    // table, as below, give null.
    EXPECT_EQ(empty->id, 0u) << "slot 3 is never loaded";
    EXPECT_EQ(Resources_GetTexture(255), nullptr);
    EXPECT_EQ(Resources_GetTexture(-1), nullptr);

    Particle p{};
    // No value of life makes up for a missing texture, even with the active flag set.
    for (int life : {-5, 0, 100}) {
        p.life = life;
        p.active = true;
        p.texture = nullptr;
        EXPECT_FALSE(Particle_IsDrawn(&p)) << "no texture, life " << life;
    }
    p.texture = empty;
    p.active = false;
    EXPECT_FALSE(Particle_IsDrawn(&p));
    p.active = true;
    // The check looks at the pointer and the active flag, not at the texture id, which is 0 here.
    EXPECT_TRUE(Particle_IsDrawn(&p));
}
}  // namespace
