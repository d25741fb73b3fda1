#include "hud.h"

#include <gtest/gtest.h>

namespace {

// The radar bar's visible width grows with the reading, up to the bar's full
// 118 pixels.
TEST(HudTest, RadarBarWidthFollowsTheReading) {
    struct Case {
        double reading;
        float width;
    };
    const Case cases[] = {
        // reading  width in pixels
        {0.0, 0.0f},    // nothing shows
        {0.3, 35.4f},   // far zone
        {0.6, 70.8f},   // near zone
        {1.0, 118.0f},  // on the feeding spot: the whole bar
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(radarBarWidth(c.reading), c.width, 1e-4) << "reading " << c.reading;
    }
}

}  // namespace
