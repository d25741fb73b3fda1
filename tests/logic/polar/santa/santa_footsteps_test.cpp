/*
 * Moves a Santa over a blank map tick by tick and checks when footprints are laid, on what ground,
 * how opaque they start, how they fade and how they are drawn. Each test gets a new Santa and map
 * from the fixture, then paints snow and presses keys, sets speeds or puts prints straight into
 * the list. One update moves Santa, lays prints and fades them, so expected places and opacities
 * already include that tick's movement and fade. Opacity has a random part, so the test that
 * checks it seeds the game's random numbers just before the tick.
 */
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "map/colors.h"
#include "map/map.h"
#include "platform/game_random.h"
#include "polar_test_support.h"
#include "santa/footstep.h"
#include "santa/santa.h"

namespace {

// ALLEGRO_EVENT is a union whose members begin with the type, so both type assignments write the
// same field.
ALLEGRO_EVENT keyDown(int key) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = key;
    return event;
}

class FootstepTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    // Tests that loop over cases also call this by hand, so that no print, speed or cooldown
    // carries over from one case to the next.
    void SetUp() override {
        initAllegroForTests();
        santa = std::make_unique<_Santa>();
        map = makeBlankMap();
    }
    void paintSnowEverywhere() {
        for (int y = 0; y < kLevelHeight; ++y) {
            for (int x = 0; x < kLevelWidth; ++x) {
                map->terrainMap[y][x] = kColorSnow;
            }
        }
    }
    void tick(int flakes = 0, bool playing = true) { santa->update(map.get(), flakes, playing); }
    // The rand value the next draw gives, without disturbing the sequence.
    static float jitterAfterSeed(unsigned seed, int skip = 0) {
        gameSrand(seed);
        for (int i = 0; i < skip; ++i) {
            gameRand();
        }
        // The jitter runs from 0 to 0.199 in steps of 0.001.
        const float j = static_cast<float>(gameRand() % 200) / 1000;
        // Seeding again rewinds the sequence, so with no skip the coming tick draws the very value
        // returned here.
        gameSrand(seed);
        return j;
    }

    std::unique_ptr<_Santa> santa;
    std::unique_ptr<_Map> map;
};

// Ticks (from 1) on which the list grew, over the given number of ticks.
std::vector<int> layingTicks(_Santa* santa, _Map* map, int ticks) {
    std::vector<int> laid;
    for (int t = 1; t <= ticks; ++t) {
        // Growth shows a laying only while no print is removed in the same tick. Even the weakest,
        // 0.48, takes about 280 ticks to fade to 0.2 without snowfall, far longer than these runs.
        const size_t before = santa->footsteps.size();
        santa->update(map, 0, true);
        if (santa->footsteps.size() > before) {
            EXPECT_EQ(santa->footsteps.size() - before, 2u);
            laid.push_back(t);
        }
    }
    return laid;
}

TEST_F(FootstepTest, WalkingLaysAPairEverySixthTick) {
    paintSnowEverywhere();
    santa->handleKey(keyDown(ALLEGRO_KEY_RIGHT));
    EXPECT_EQ(layingTicks(santa.get(), map.get(), 20), (std::vector<int>{1, 7, 13, 19}));
}

TEST_F(FootstepTest, SlidingLaysAPairEveryFourthTick) {
    paintSnowEverywhere();
    santa->speedY = 1.5f;  // no key held: friction of 0.1 a tick, 15 ticks to rest
    // The next pair would be due on tick 17, but by then Santa has come to rest.
    EXPECT_EQ(layingTicks(santa.get(), map.get(), 20), (std::vector<int>{1, 5, 9, 13}));
    EXPECT_EQ(santa->speedY, 0);
}

TEST_F(FootstepTest, StandingStillLaysNothingEvenPushingAWall) {
    paintSnowEverywhere();
    EXPECT_TRUE(layingTicks(santa.get(), map.get(), 10).empty());
    // A wall right beside the feet: the side probe zeroes the speed.
    const int col = static_cast<int>(map->camX + santa->x + 18 + 31);
    for (int y = 0; y < kLevelHeight; ++y) {
        map->collisionMap[y][col] = kColorWall;
    }
    santa->handleKey(keyDown(ALLEGRO_KEY_RIGHT));
    EXPECT_TRUE(layingTicks(santa.get(), map.get(), 10).empty());
}

TEST_F(FootstepTest, PrintsOnlyOnSnowOneFootWithoutTheOther) {
    struct Case {
        bool atC, atC10, atC18;
        bool left, right;
    };
    // The left print needs snow at both c and c+10, the right one only at c+18. So snow at c and
    // c+18 alone gives just the right print, and snow at c+10 alone gives none.
    const Case cases[] = {
        // snow at c, c+10, c+18   left  right
        {true, true, true, true, true},     {true, true, false, true, false},
        {false, false, true, false, true},  {true, false, true, false, true},
        {false, true, false, false, false},
    };
    for (const Case& k : cases) {
        SetUp();
        santa->speedX = 2;
        santa->keyRight = true;
        // Laying reads this tick's position: Santa moves 2.1 to the right first.
        const float lx = map->camX + santa->x + 2 + 18;
        const float ly = map->camY + santa->y + 56;
        const int c = static_cast<int>(lx);
        const int r = static_cast<int>(ly);
        MapColor other{167, 185, 195};  // one step off the snow colour
        map->terrainMap[r][c] = k.atC ? kColorSnow : other;
        map->terrainMap[r][c + 10] = k.atC10 ? kColorSnow : other;
        map->terrainMap[r][c + 18] = k.atC18 ? kColorSnow : other;
        tick();
        SCOPED_TRACE(testing::Message() << k.atC << k.atC10 << k.atC18);
        ASSERT_EQ(santa->footsteps.size(), static_cast<size_t>(k.left + k.right));
        auto it = santa->footsteps.begin();
        if (k.left) {
            EXPECT_EQ((*it)->x, map->camX + santa->x + 18);
            EXPECT_EQ((*it)->y, ly);
            ++it;
        }
        if (k.right) {
            EXPECT_EQ((*it)->x, map->camX + santa->x + 36);
            EXPECT_EQ((*it)->y, ly);
        }
        // This holds in the case without prints too: an attempt on bare ground starts the same
        // wait as a successful one.
        EXPECT_EQ(santa->stepCooldown, 5);  // 6, less this tick's count-down
    }
}

TEST_F(FootstepTest, AlphaFollowsTheSpeedFactor) {
    struct Case {
        float speedX, speedY;
        bool keysHeld;
        float alpha;  // less the jitter, before the fade
    };
    // Alpha is 0.4 + 0.4 * factor. The factor is speed / 4 when moving straight and the product of
    // both speeds / 16 on a diagonal, with 0.2 as its floor; the speed is the one left after this
    // tick's push or friction. Diagonal 3 and 3 gives 9 / 16 = 0.5625, so 0.4 + 0.225 = 0.625.
    const Case cases[] = {
        // speedX speedY  keys   alpha
        {4, 0, true, 0.8f},           // straight at 4: factor 1
        {4, 4, true, 0.8f},           // diagonal 4 and 4: 16 / 16, factor 1
        {0.6f, 0, false, 0.48f},      // slides to 0.5: 0.125 raised to 0.2
        {2.1f, 0, false, 0.6f},       // slides to 2: factor 0.5
        {0, -2.1f, false, 0.6f},      // the magnitude counts
        {2.1f, 2.1f, false, 0.5f},    // diagonal 2 and 2: factor 0.25
        {3.1f, 3.1f, false, 0.625f},  // diagonal 3 and 3: factor 0.5625
        {1.1f, 0, true, 0.52f},       // walking, 1.1 + 0.1: factor 0.3
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        const Case& k = cases[i];
        SetUp();
        paintSnowEverywhere();
        santa->speedX = k.speedX;
        santa->speedY = k.speedY;
        // A key is held only along an axis that already moves; otherwise it would start a second
        // movement and turn a straight case into a diagonal one.
        santa->keyRight = k.keysHeld && k.speedX != 0;
        santa->keyDown = k.keysHeld && k.speedY != 0;
        const float j = jitterAfterSeed(static_cast<unsigned>(11 + i));
        tick(0);
        SCOPED_TRACE(testing::Message() << "case " << i);
        ASSERT_EQ(santa->footsteps.size(), 2u);
        // The 0.001 is the fade without snowfall, which a print already undergoes in the tick that
        // lays it.
        EXPECT_NEAR(santa->footsteps.front()->alpha, j + k.alpha - 0.001f, 1e-5);
        // Both feet share a single draw of the jitter.
        EXPECT_EQ(santa->footsteps.front()->alpha, santa->footsteps.back()->alpha);
    }
}

// Every attempt draws from the game's rand, also when no snow takes a print.
TEST_F(FootstepTest, RandIsDrawnOnEveryAttempt) {
    santa->handleKey(keyDown(ALLEGRO_KEY_LEFT));
    gameSrand(5);
    for (int t = 0; t < 13; ++t) {  // attempts on ticks 1, 7 and 13
        tick();
    }
    EXPECT_TRUE(santa->footsteps.empty());
    // Three attempts should have used up three values, so this must be the fourth after seed 5.
    const int next = gameRand();
    gameSrand(5);
    gameRand();
    gameRand();
    gameRand();
    EXPECT_EQ(next, gameRand());
}

TEST_F(FootstepTest, FadeRatesBySnowfall) {
    struct Case {
        int flakes;
        float fade;
    };
    // The fade is flakes / 100000, held between 0.001 and 0.01: 50 flakes would give 0.0005 and
    // are raised, 1050 would give 0.0105 and are capped.
    const Case cases[] = {{0, 0.001f},   {50, 0.001f},    {100, 0.001f}, {101, 0.00101f},
                          {500, 0.005f}, {999, 0.00999f}, {1000, 0.01f}, {1050, 0.01f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flakes);
        EXPECT_FLOAT_EQ(footstepFade(k.flakes), k.fade);
        santa->clearFootsteps();
        santa->footsteps.push_back(new _Footstep(10, 10, 0.9f));
        tick(k.flakes, false);  // the prints fade also while Santa is not playing
        EXPECT_FLOAT_EQ(santa->footsteps.front()->alpha, 0.9f - k.fade);
    }
}

TEST_F(FootstepTest, RemovalStillFadesTheNextPrintInTheSameTick) {
    santa->footsteps.push_back(new _Footstep(1, 1, 0.7f));
    santa->footsteps.push_back(new _Footstep(2, 2, 0.2005f));  // goes below 0.2 now
    santa->footsteps.push_back(new _Footstep(3, 3, 0.5f));
    santa->footsteps.push_back(new _Footstep(4, 4, 0.2009f));  // goes too, last in the list
    santa->footsteps.push_back(new _Footstep(5, 5, 0.6f));
    tick(0, false);
    ASSERT_EQ(santa->footsteps.size(), 3u);
    std::vector<float> xs, alphas;
    for (const _Footstep* s : santa->footsteps) {
        xs.push_back(s->x);
        alphas.push_back(s->alpha);
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 3, 5}));
    EXPECT_FLOAT_EQ(alphas[0], 0.699f);
    // This print follows a removed one. If removal made the loop step over its neighbour, it would
    // still stand at 0.5.
    EXPECT_FLOAT_EQ(alphas[1], 0.499f);
    EXPECT_FLOAT_EQ(alphas[2], 0.599f);
}

TEST_F(FootstepTest, APrintLaidAtTheWeakestLastsItsTicks) {
    // 0.48 at 1050 flakes: (0.48 - 0.2) / 0.01 = 28 ticks.
    santa->footsteps.push_back(new _Footstep(0, 0, 0.48f));
    int ticks = 0;
    // The bound ends the test with a failure, not a hang, if prints stop fading.
    while (!santa->footsteps.empty() && ticks < 100) {
        tick(1050, false);
        ++ticks;
    }
    // Repeated float subtraction can land on either side of 0.2 at the last step, hence the
    // tolerance of one tick.
    EXPECT_NEAR(ticks, 28, 1);
}

TEST_F(FootstepTest, ClearRemovesEveryPrint) {
    paintSnowEverywhere();
    santa->handleKey(keyDown(ALLEGRO_KEY_DOWN));
    layingTicks(santa.get(), map.get(), 30);
    ASSERT_FALSE(santa->footsteps.empty());
    santa->clearFootsteps();
    EXPECT_TRUE(santa->footsteps.empty());
}

TEST_F(FootstepTest, DrawsEveryPrintWithItsOpacityAndLeavesTheBlender) {
    al_destroy_bitmap(santa->images[kSlotFootstep]);
    // A solid colour of known size makes the drawn pixels predictable.
    santa->images[kSlotFootstep] = makeSolidBitmap(8, 6, MapColor{200, 100, 0});
    santa->footsteps.push_back(new _Footstep(210, 110, 1.0f));
    santa->footsteps.push_back(new _Footstep(230, 110, 0.5f));
    santa->footsteps.push_back(new _Footstep(-500, 110, 1.0f));  // off the window: still drawn
    // With this camera the prints land at 10,10 and 30,10 on the target. The first covers columns
    // 10 to 17 and rows 10 to 15, so pixel 12,12 is inside it and 9,9 just outside.
    map->camX = 200;
    map->camY = 100;
    ALLEGRO_BITMAP* target = makeSolidBitmap(64, 32, MapColor{0, 0, 0});
    al_set_target_bitmap(target);
    // A blender that differs from the one expected at the end, so the last checks prove that
    // drawing set it.
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    santa->drawFootsteps(map.get());
    EXPECT_TRUE(colorEquals(pixelAt(target, 12, 12), MapColor{200, 100, 0}));
    const MapColor half = pixelAt(target, 32, 12);
    // Half opacity over black halves each channel: 200 becomes 100 and 100 becomes 50, give or
    // take rounding.
    EXPECT_NEAR(half.r, 100, 1);
    EXPECT_NEAR(half.g, 50, 1);
    EXPECT_TRUE(colorEquals(pixelAt(target, 9, 9), MapColor{0, 0, 0}));
    int op = 0, src = 0, dst = 0;
    al_get_blender(&op, &src, &dst);
    EXPECT_EQ(op, ALLEGRO_ADD);
    EXPECT_EQ(src, ALLEGRO_ALPHA);
    EXPECT_EQ(dst, ALLEGRO_INVERSE_ALPHA);
    // The bitmap must stop being the target before it is destroyed.
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(target);
}

}  // namespace
