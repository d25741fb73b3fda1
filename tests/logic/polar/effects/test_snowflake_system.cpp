/*
 * Checks how the snowfall counts, moves, recycles, sizes and draws its flakes. The fixture builds
 * a fresh snow system for each test in a scratch folder, and the tests then set its fields
 * directly to reach the state they need. Time passes only through tickClocks; update then acts on
 * the clocks, stepping the flake count towards maxFlakes and switching that target when its period
 * is over, and it also moves the flakes. draw works from the flakes and the sizeBias that update
 * leaves behind.
 */
#include <allegro5/allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "effects/snowflake_system.h"
#include "platform/game_random.h"
#include "map/map.h"

namespace {

constexpr float kEpsilon = 1e-4f;

bool isStep(float value, float first, float step) {
    const float steps = (value - first) / step;
    return std::fabs(steps - std::round(steps)) < kEpsilon;
}

// A snowfall whose clocks stand still: each test says when they have ticked.
class SnowflakeSystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }

    // Each test runs in an empty folder of its own: other suites of this
    // program write stand-in art into the shared working directory.
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char folder[] = "/tmp/snowfall_test.XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        ASSERT_NE(getcwd(previousFolder, sizeof previousFolder), nullptr);
        ASSERT_EQ(chdir(folder), 0);
        scratchFolder = folder;
        // The system already holds its random flakes when its constructor returns, so the seed has
        // to come first for a run to be repeatable.
        gameSrand(1);
        snow = std::make_unique<_SnowflakeSystem>();
    }

    void TearDown() override {
        snow.reset();
        // Leave the folder before it is removed: the next SetUp calls getcwd, which fails in a
        // directory that no longer exists.
        ASSERT_EQ(chdir(previousFolder), 0);
        // rmdir removes only an empty folder, so the log has to go first.
        std::remove((scratchFolder + "/GameLog.txt").c_str());
        rmdir(scratchFolder.c_str());
    }

    char previousFolder[4096] = {};
    std::string scratchFolder;

    // One tick is enough for the count to move by one flake. It advances the clock of the target
    // too, but the shortest period is 895 ticks, so the 300 ticks of the longest walk below never
    // switch the target.
    void shiftTicked() { snow->tickClocks(); }

    // Replaces the flakes with count flakes high in the window that cannot
    // reach the bottom in a few ticks.
    void keepFlakesAloft(int count) {
        snow->flakes.clear();
        for (int i = 0; i < count; ++i) {
            snow->flakes.push_back(std::make_unique<_Snowflake>(100.0f, 10.0f, 4.0f));
        }
    }

    _Map map;
    std::unique_ptr<_SnowflakeSystem> snow;
};

// 15 to 29 whole seconds, in ticks of the game.
void expectChangePeriod(int ticks) {
    bool whole = false;
    for (int seconds = 15; seconds <= 29; ++seconds) {
        // Adding 0.5 before the cast rounds to the nearest tick: 15 seconds are 894.63 ticks and
        // give 895, 29 seconds are 1729.62 and give 1730.
        whole = whole || ticks == static_cast<int>(seconds / 0.016766666666666666 + 0.5);
    }
    EXPECT_TRUE(whole) << ticks << " ticks is not 15 to 29 whole seconds";
}

// The height range is a parameter because the first flakes start inside the window, while later
// ones start above it. Sideways the range reaches 600 pixels past both edges of the 1280 pixel
// window.
void expectNewFlake(const _Snowflake& flake, float lowestY, float highestY) {
    EXPECT_GE(flake.x, -600);
    EXPECT_LE(flake.x, 1879);
    EXPECT_GE(flake.y, lowestY);
    EXPECT_LE(flake.y, highestY);
    EXPECT_GE(flake.size, 4);
    EXPECT_LE(flake.size, 11);
    EXPECT_GE(flake.fallSpeed, 2.0f - kEpsilon);
    EXPECT_LE(flake.fallSpeed, 5.0f + kEpsilon);
    EXPECT_TRUE(isStep(flake.fallSpeed, 2.0f, 0.2f));
    // Each move changes the drift by 0.01, so a whole number also shows that the flake has not
    // been moved yet.
    EXPECT_TRUE(flake.drift == -2 || flake.drift == -1 || flake.drift == 0 || flake.drift == 1);
    EXPECT_EQ(flake.swayDir, 1);
}

TEST_F(SnowflakeSystemTest, StartsWith400FlakesOverTheWindowAgainstLightSnow) {
    EXPECT_EQ(snow->flakeCount(), 400);
    EXPECT_EQ(snow->maxFlakes, 100);
    EXPECT_EQ(snow->sizeBias, 0);
    for (const auto& flake : snow->flakes) {
        expectNewFlake(*flake, 0, 719);
    }
    expectChangePeriod(snow->changePeriodTicks);
    EXPECT_EQ(snow->shiftTicks, 0);
    EXPECT_EQ(snow->changeTicks, 0);
}

TEST_F(SnowflakeSystemTest, WithoutItsImageTheSnowIsNotDrawnAndTheGameGoesOn) {
    // The scratch directory has no gfx/snowflake.png.
    EXPECT_EQ(snow->imgSnowflake, nullptr);
    // The image is null here, so this call passes only if draw copes without it.
    snow->draw();
    std::ifstream log("GameLog.txt");
    std::string line;
    int found = 0;
    while (std::getline(log, line)) {
        // The comparison adds 0 or 1, and the whole line has to match, down to the two spaces
        // after the colon.
        found += line == "Log:  Unable to load gfx/snowflake.png, the snow is not drawn";
    }
    EXPECT_GE(found, 1);
}

TEST_F(SnowflakeSystemTest, CountWalksUpOneNewFlakePerCallOnlyWhenTheClockTicked) {
    snow->maxFlakes = 1050;
    keepFlakesAloft(400);
    snow->update(&map);
    EXPECT_EQ(snow->flakeCount(), 400) << "no tick, no flake";
    for (int call = 1; call <= 300; ++call) {
        shiftTicked();
        snow->update(&map);
        ASSERT_EQ(snow->flakeCount(), 400 + call);
        EXPECT_EQ(snow->shiftTicks, 0);
        // Born above the window, then moved once by the next call at most.
        expectNewFlake(*snow->flakes.back(), -360, -1);
        for (auto& flake : snow->flakes) {
            flake->y = 10;  // keep them all from the bottom
        }
    }
    // At the target the count stays, and the clock is left as it was.
    keepFlakesAloft(1050);
    // The clock is reset only by a call that changes the count, so this tick is still there after
    // the update.
    shiftTicked();
    snow->update(&map);
    EXPECT_EQ(snow->flakeCount(), 1050);
    EXPECT_EQ(snow->shiftTicks, 1);
}

TEST_F(SnowflakeSystemTest, OnlyTheFirstFlakeAtTheBottomIsRemovedPerCall) {
    ASSERT_EQ(snow->maxFlakes, 100);
    keepFlakesAloft(400);
    // Three neighbours, one in the middle and the last one: a loop that skips or repeats a flake
    // after the removal would show at 6, and one that runs past the shortened list at 399.
    const size_t bottom[] = {5, 6, 7, 200, 399};
    for (size_t i : bottom) {
        // A fall of 2 takes the flake from the last row, 719, to 721. The drift of 0.5 and
        // direction 2 are values no new flake has, so a sway that was drawn afresh would be
        // noticed.
        snow->flakes[i]->y = 719;
        snow->flakes[i]->fallSpeed = 2;
        snow->flakes[i]->drift = 0.5f;
        snow->flakes[i]->swayDir = 2;
    }
    // The update destroys this flake, so afterwards the pointer may only be compared, not
    // followed.
    const _Snowflake* first = snow->flakes[5].get();
    const _Snowflake* next = snow->flakes[6].get();
    shiftTicked();
    snow->update(&map);

    EXPECT_EQ(snow->flakeCount(), 399);
    EXPECT_EQ(snow->shiftTicks, 0);
    for (const auto& flake : snow->flakes) {
        EXPECT_NE(flake.get(), first);
    }
    // The flake behind the removed one was handled once, like every other:
    // it went past the bottom and was recycled at the top.
    ASSERT_EQ(snow->flakes[5].get(), next);
    // The flakes that were at 6, 7, 200 and 399 have each moved down one place.
    for (size_t i : {size_t{5}, size_t{6}, size_t{199}, size_t{398}}) {
        SCOPED_TRACE(i);
        const _Snowflake& flake = *snow->flakes[i];
        EXPECT_GE(flake.x, -600);
        EXPECT_LE(flake.x, 1879);
        EXPECT_GE(flake.y, -360);
        EXPECT_LE(flake.y, -1);
        EXPECT_GE(flake.size, 4);
        // Recycling draws from other ranges than a new flake gets: sizes up to 19 instead of 11,
        // and speeds up to 3.4 instead of 5.
        EXPECT_LE(flake.size, 19);
        EXPECT_GE(flake.fallSpeed, 2.0f - kEpsilon);
        EXPECT_LE(flake.fallSpeed, 3.4f + kEpsilon);
        EXPECT_TRUE(isStep(flake.fallSpeed, 2.0f, 0.2f));
        // Recycling keeps the sway where it was.
        EXPECT_FLOAT_EQ(flake.drift, 0.49f);
        EXPECT_EQ(flake.swayDir, 2);
    }
    // The others moved by one tick only.
    EXPECT_FLOAT_EQ(snow->flakes[0]->y, 10 + snow->flakes[0]->fallSpeed);

    // Without a tick nothing is removed: all at the bottom are recycled.
    snow->flakes[0]->y = 719;
    snow->update(&map);
    EXPECT_EQ(snow->flakeCount(), 399);
    EXPECT_LT(snow->flakes[0]->y, 0);
}

TEST_F(SnowflakeSystemTest, RecycledFlakesCoverTheirWholeRanges) {
    std::set<float> sizes;
    std::set<float> speeds;
    keepFlakesAloft(100);
    for (int round = 0; round < 20; ++round) {
        for (auto& flake : snow->flakes) {
            // Already below the window, so each update recycles all 100 flakes: 2000 draws in 20
            // rounds, enough to meet each of the 16 sizes and 8 speeds with this seed.
            flake->y = 721;
        }
        snow->update(&map);
        for (const auto& flake : snow->flakes) {
            sizes.insert(flake->size);
            // Rounded to one decimal so that float noise cannot enter the same speed into the set
            // twice.
            speeds.insert(std::round(flake->fallSpeed * 10) / 10);
        }
    }
    EXPECT_EQ(sizes.size(), 16u);
    EXPECT_EQ(*sizes.begin(), 4);
    EXPECT_EQ(*sizes.rbegin(), 19);
    EXPECT_EQ(speeds.size(), 8u);
    EXPECT_FLOAT_EQ(*speeds.begin(), 2.0f);
    EXPECT_FLOAT_EQ(*speeds.rbegin(), 3.4f);
}

TEST_F(SnowflakeSystemTest, AFlakeSwaysBetweenMinusOneAndOne) {
    // Equal to the number of flakes, so the count has no reason to change and the reference below
    // stays valid.
    snow->maxFlakes = 1;
    snow->flakes.clear();
    snow->flakes.push_back(std::make_unique<_Snowflake>(500.0f, 100.0f, 4.0f));
    _Snowflake& flake = *snow->flakes[0];
    flake.drift = -2;
    // Without a fall the flake stays at height 100 and is not recycled during the hundreds of
    // updates.
    flake.fallSpeed = 0;

    snow->update(&map);
    EXPECT_FLOAT_EQ(flake.drift, -1.99f);
    // The drift changes first and then moves the flake: x gets -1.99, not the old -2.
    EXPECT_FLOAT_EQ(flake.x, 500 - 1.99f);

    // From -2 up to 1 takes 300 ticks, give or take one for rounding.
    int ticks = 1;
    // The limit of 400 ends the loop if the direction never turns.
    while (flake.swayDir == 1 && ticks < 400) {
        snow->update(&map);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 300, 1);
    EXPECT_GE(flake.drift, 1.0f - kEpsilon);
    // Then down to -1 in about 200 ticks, and back up again.
    ticks = 0;
    while (flake.swayDir == 2 && ticks < 400) {
        snow->update(&map);
        ++ticks;
    }
    EXPECT_NEAR(ticks, 200, 1);
    EXPECT_LE(flake.drift, -1.0f + kEpsilon);
}

TEST_F(SnowflakeSystemTest, TheCameraDragsTheSnowAgainstItsMovement) {
    struct Case {
        float scrollDX;
        float scrollDY;
    };
    const Case cases[] = {{4, 0}, {0, -3}, {-2.5f, 6}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scrollDX << "," << c.scrollDY);
        keepFlakesAloft(3);
        for (auto& flake : snow->flakes) {
            flake->y = 300;
        }
        map.scrollDX = c.scrollDX;
        map.scrollDY = c.scrollDY;
        const _Snowflake& flake = *snow->flakes[1];
        const float oldDrift = flake.drift;
        snow->update(&map);
        const float drift = flake.drift;
        EXPECT_NEAR(drift, oldDrift + 0.01f, kEpsilon);
        // When the camera goes right by 4, the flake goes left by 4 on top of its own drift: a
        // drift of 0.01 takes it from 100 to 96.01.
        EXPECT_NEAR(flake.x, 100 + drift - c.scrollDX, kEpsilon);
        EXPECT_NEAR(flake.y, 300 + flake.fallSpeed - c.scrollDY, kEpsilon);
    }
}

TEST_F(SnowflakeSystemTest, HeavierSnowDrawsEveryFlakeBigger) {
    struct Case {
        int flakes;
        float bias;
        float drawnSizeOfSize4;
    };
    // The cases sit on both sides of a step: the bias is the whole part of flakes / 105, so 104
    // gives 0, 105 gives 1 and 1049 still gives 9. The drawn size is twice the flake's size plus
    // the bias, as in 2 * 4 + 9 = 17.
    const Case cases[] = {
        {100, 0, 8}, {104, 0, 8}, {105, 1, 9}, {1049, 9, 17}, {1050, 10, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flakes);
        keepFlakesAloft(c.flakes);
        snow->maxFlakes = c.flakes;
        snow->update(&map);
        ASSERT_EQ(snow->flakeCount(), c.flakes);
        EXPECT_EQ(snow->sizeBias, c.bias);
        const _Snowflake size4(0, 0, 4);
        EXPECT_EQ(snow->drawnSize(size4), c.drawnSizeOfSize4);
    }
}

TEST_F(SnowflakeSystemTest, TheTargetSwitchesBetweenLightAndHeavyWhenItsClockTicks) {
    keepFlakesAloft(100);
    const int expected[] = {1050, 100, 1050};
    for (int target : expected) {
        // Read again in each round, because every switch draws a new period.
        const int period = snow->changePeriodTicks;
        for (int tick = 1; tick < period; ++tick) {
            snow->tickClocks();
        }
        snow->update(&map);
        ASSERT_NE(snow->maxFlakes, target) << "a tick early";
        snow->tickClocks();
        snow->update(&map);
        EXPECT_EQ(snow->maxFlakes, target);
        EXPECT_EQ(snow->changeTicks, 0);
        expectChangePeriod(snow->changePeriodTicks);
    }
    snow->update(&map);
    EXPECT_EQ(snow->maxFlakes, 1050) << "no tick, no switch";
}

TEST_F(SnowflakeSystemTest, OnlyFlakesWhoseCornerIsInsideTheWindowAreDrawn) {
    struct Case {
        float x;
        float y;
        bool drawn;
    };
    // Both edges are strict: 0 is outside and 1279.5 inside, while 1280 across or 720 down is
    // outside again.
    const Case cases[] = {
        {0, 10, false},          {10, 0, false},    {-5, 300, false}, {1, 1, true},
        {1279.5f, 719.5f, true}, {1280, 10, false}, {10, 720, false}, {640, -0.5f, false},
    };
    for (const Case& c : cases) {
        const _Snowflake flake(c.x, c.y, 4);
        EXPECT_EQ(_SnowflakeSystem::isOnScreen(flake), c.drawn) << c.x << "," << c.y;
    }
}

TEST_F(SnowflakeSystemTest, DrawsScaledFlakesOnlyInsideTheWindow) {
    // Software drawing into a memory picture of the window; no display.
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP* window = al_create_bitmap(1280, 720);
    snow->imgSnowflake = al_create_bitmap(16, 15);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(snow->imgSnowflake, nullptr);
    al_set_target_bitmap(snow->imgSnowflake);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    // draw paints on the current target, so the window has to be the target again after the flake
    // image was filled.
    al_set_target_bitmap(window);
    al_clear_to_color(al_map_rgb(0, 0, 0));

    snow->flakes.clear();
    snow->flakes.push_back(std::make_unique<_Snowflake>(100.0f, 100.0f, 4.0f));
    // Its right part would show, but its corner is left of the window.
    snow->flakes.push_back(std::make_unique<_Snowflake>(-2.0f, 300.0f, 10.0f));
    snow->flakes.push_back(std::make_unique<_Snowflake>(300.0f, 0.0f, 10.0f));
    // Set by hand because no update runs here to work it out.
    snow->sizeBias = 10;
    snow->draw();

    auto lit = [&](int x, int y) {
        unsigned char r = 0;
        unsigned char g = 0;
        unsigned char b = 0;
        al_unmap_rgb(al_get_pixel(window, x, y), &r, &g, &b);
        return r > 128;
    };
    // 2 * 4 + 10 = 18 pixels square from (100, 100).
    EXPECT_TRUE(lit(100, 100));
    EXPECT_TRUE(lit(117, 117));
    EXPECT_FALSE(lit(118, 100));
    EXPECT_FALSE(lit(100, 118));
    // This flake would be 2 * 10 + 10 = 30 pixels wide and cover columns up to 27, so the pixel
    // stays dark only if the flake is skipped whole. The same holds for the next check, with the
    // flake at height 0.
    EXPECT_FALSE(lit(5, 305));
    EXPECT_FALSE(lit(305, 5));
    // Allegro must not be left with a destroyed bitmap as its target.
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(window);
    // The flags stay in force for later bitmaps, so they are put back for the tests that follow.
    al_set_new_bitmap_flags(0);
}

}  // namespace
