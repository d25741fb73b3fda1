// The backgrounds: the palette, known pixels, and the fast frame computation
// against the formulas evaluated pixel by pixel.
#include "look/fx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// The frame size of the comparison tests. Pixels are stored row by row, so (x, y) is at y * kW +
// x.
constexpr int kW = 800;
constexpr int kH = 600;

// Color is a plain C struct without a comparison of its own, so the four channels are compared one
// by one.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The table is flat: 256 red entries, then 256 green from index 256, then 256 blue from index 512.
TEST(FxPalette, FuzzyColorsKnownEntries) {
    Palette p = Fx_FuzzyColors();
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(p.colors[i], 1) << "R[" << i << "]";
        ASSERT_EQ(p.colors[512 + i], 254) << "B[" << i << "]";
    }
    // Green values go far beyond 255, and no single factor fits them: entries 1 to 4 are 64 * (i +
    // 1), as in 4 -> 320, while 125, 127 and 254 are 64 * i, as in 125 -> 8000.
    const int g[][2] = {{0, 0},   {1, 128},    {2, 192},    {3, 256},
                        {4, 320}, {125, 8000}, {127, 8128}, {254, 16256}};
    for (const auto& entry : g) {
        EXPECT_EQ(p.colors[256 + entry[0]], entry[1]) << "G[" << entry[0] << "]";
    }
}

TEST(FxLavaLamp, PhaseZeroPixelZeroAndOnlyFourColours) {
    Palette p = Fx_FuzzyColors();
    Color c = Fx_LavaLampPixel(p, 0.0, 0, 0);
    EXPECT_TRUE(Same(c, Color{1, 192, 192, 255}));
    const Color allowed[] = {
        {1, 0, 0, 255}, {1, 192, 192, 255}, {1, 128, 128, 255}, {64, 254, 254, 255}};
    std::vector<Color> frame(kW * kH);
    bool seen[4] = {false, false, false, false};
    // The colours are collected over all three frames, so a single phase need not show the four of
    // them.
    for (double f : {0.0, 0.5, 37.0}) {
        Fx_LavaLampCompute(p, f, kW, kH, frame.data());
        for (const Color& px : frame) {
            // Stays -1 if no allowed colour matches, which the assertion below turns into a
            // failure.
            int which = -1;
            for (int k = 0; k < 4; ++k) {
                which = Same(px, allowed[k]) ? k : which;
            }
            ASSERT_GE(which, 0);
            seen[which] = true;
        }
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
}

TEST(FxPlasma, TimeZeroPixelZeroAndBrightestValue) {
    Color c = Fx_PlasmaPixel(0.0f, 0, 0);
    EXPECT_TRUE(Same(c, Color{89, 178, 166, 255}));
    // A 3-4-5 triangle has an exact result, so plain equality works, and swapping the points must
    // not change it.
    EXPECT_EQ(fx_calc_dist(0, 0, 3, 4), 5.0);
    EXPECT_EQ(fx_calc_dist(3, 4, 0, 0), 5.0);
}

TEST(FxFrames, ZeroSizeWritesNothing) {
    Palette p = Fx_FuzzyColors();
    Color guard{7, 7, 7, 7};
    // Four pixels are enough because nothing may be written. One zero side at a time is tried,
    // with the other at full size.
    std::vector<Color> frame(4, guard);
    Fx_LavaLampCompute(p, 0.0, 0, 600, frame.data());
    Fx_LavaLampCompute(p, 0.0, 800, 0, frame.data());
    Fx_PlasmaCompute(0.0f, 0, 600, frame.data());
    Fx_PlasmaCompute(0.0f, 800, 0, frame.data());
    for (const Color& px : frame) {
        EXPECT_TRUE(Same(px, guard));
    }
}

// Every pixel of the fast path against the formulas, over phases chosen to
// move the rings and the plasma around, far-out phases included.
TEST(FxFrames, LavaLampFastPathEqualsTheFormulasEverywhere) {
    Palette p = Fx_FuzzyColors();
    std::vector<Color> frame(kW * kH);
    for (double f : {0.0, 0.5, 1.0, 17.5, 123.0, 4000.5, 216000.0}) {
        Fx_LavaLampCompute(p, f, kW, kH, frame.data());
        // Differences are counted and checked once a frame; a check for each of the 480000 pixels
        // could flood the output.
        long mismatches = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                mismatches += Same(frame[y * kW + x], Fx_LavaLampPixel(p, f, x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0) << "phase " << f;
    }
}

TEST(FxFrames, PlasmaFastPathEqualsTheFormulasEverywhere) {
    std::vector<Color> frame(kW * kH);
    for (float t : {0.0f, 0.016f, 1.0f, 7.25f, 61.3f, 600.0f}) {
        Fx_PlasmaCompute(t, kW, kH, frame.data());
        long mismatches = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // The comparison is exact, so a faster computation has to round to the same
                // channel values as the formula.
                mismatches += Same(frame[y * kW + x], Fx_PlasmaPixel(t, x, y)) ? 0 : 1;
            }
        }
        EXPECT_EQ(mismatches, 0) << "t " << t;
    }
}

TEST(FxFrames, OddSizesAreComputedToo) {
    Palette p = Fx_FuzzyColors();
    // An odd width and height catch code that assumes 800 x 600 or handles pixels in even groups
    // without dealing with the remainder.
    const int w = 37, h = 5;
    std::vector<Color> frame(w * h);
    Fx_LavaLampCompute(p, 2.5, w, h, frame.data());
    for (int i = 0; i < w * h; ++i) {
        // Turns the index back into a position: with a width of 37, index 40 is x = 3, y = 1.
        ASSERT_TRUE(Same(frame[i], Fx_LavaLampPixel(p, 2.5, i % w, i / w))) << i;
    }
    Fx_PlasmaCompute(3.0f, w, h, frame.data());
    for (int i = 0; i < w * h; ++i) {
        ASSERT_TRUE(Same(frame[i], Fx_PlasmaPixel(3.0f, i % w, i / w))) << i;
    }
}
}  // namespace
