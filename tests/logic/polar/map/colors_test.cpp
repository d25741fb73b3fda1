/*
 * Checks the bit test, which numbers bits from one, and the colour comparison, which looks at red,
 * green and blue only, against small tables of matches and near misses.
 */
#include "map/colors.h"

#include <gtest/gtest.h>

namespace {

TEST(Colors, IsBitSetCountsBitsFromOne) {
    struct Case {
        int value, bit;
        bool set;
    };
    // 5 is binary 101, so bits 1 and 3 are set. In 0x0F04, bit 9 is the lowest bit of the high
    // byte.
    const Case cases[] = {{5, 1, true},  {5, 2, false},     {5, 3, true},     {5, 4, false},
                          {15, 4, true}, {8, 4, true},      {8, 3, false},    {0, 1, false},
                          {-1, 8, true}, {0x0F04, 3, true}, {0x0F04, 9, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(isBitSet(c.value, c.bit), c.set) << c.value << " bit " << c.bit;
    }
}

TEST(Colors, ColorEqualsComparesRedGreenBlueExactlyAndIgnoresAlpha) {
    EXPECT_TRUE(colorEquals(al_map_rgba(0, 0, 255, 255), al_map_rgba(0, 0, 255, 0)));
    // A difference of 1 in a single channel is enough to fail.
    EXPECT_FALSE(colorEquals(al_map_rgb(0, 0, 255), al_map_rgb(0, 0, 254)));
    EXPECT_FALSE(colorEquals(al_map_rgb(1, 0, 0), al_map_rgb(0, 0, 0)));
    EXPECT_FALSE(colorEquals(al_map_rgb(0, 1, 0), al_map_rgb(0, 0, 0)));
    EXPECT_TRUE(colorEquals(kColorSnow, MapColor{167, 185, 194}));
    EXPECT_FALSE(colorEquals(kColorSnow, MapColor{167, 185, 195}));
    EXPECT_TRUE(colorEquals(kColorSlickIce, al_map_rgba(220, 228, 233, 10)));
    EXPECT_FALSE(colorEquals(kColorWater, al_map_rgb(0, 1, 255)));
}

}  // namespace
