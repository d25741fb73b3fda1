/*
 * Checks how Santa finds, feeds and raises the two dolphins, by setting his fields and calling one
 * step at a time. Each test starts with a new Santa and a blank map whose camera is off the
 * origin. An object code is written into the cell under his foot point, and update or checkFeeding
 * reads it for the radar level or the feeding count. His position must be set before the code is
 * placed, since the cell is worked out from it. The last test draws a half-risen dolphin from
 * marked bitmaps and reads single pixels.
 */
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <memory>

#include "map/colors.h"
#include "map/map.h"
#include "polar_test_support.h"
#include "santa/santa.h"

namespace {

class DolphinTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initAllegroForTests();
        // The art has to be on disk before the first Santa is made, since his constructor already
        // loads images.
        writeGameArt();
    }
    void SetUp() override {
        initAllegroForTests();
        santa = std::make_unique<_Santa>();
        map = makeBlankMap();
        map->camX = 300;
        map->camY = 200;
    }
    // Puts an object code into the cell under Santa's foot point.
    void codeUnderFoot(int code) {
        const int col = cellOf(map->camX + santa->x + 32);
        const int row = cellOf(map->camY + santa->y + 59);
        // The code sits in the upper byte of the cell: 10 is stored as 2560, and the largest used
        // here, 105, as 26880, which still fits an int16_t.
        map->objectLayer[row][col] = static_cast<int16_t>(code << 8);
    }
    // Not playing keeps Santa in place while the radar is still read, so the cell stays the one
    // just written.
    void readRadar() { santa->update(map.get(), 0, false); }

    std::unique_ptr<_Santa> santa;
    std::unique_ptr<_Map> map;
};

TEST_F(DolphinTest, RadarAcrossTheZonesForEachDolphin) {
    const int codes[] = {0, 5, 6, 10, 7, 8, 11, 20, 105};
    const double expected[3][9] = {
        // 0   5    6    10   7    8    11   20 105
        {0, 0.3, 0.6, 1.0, 0, 0, 0, 0, 0},  // looking for the first
        {0, 0, 0, 0, 0.3, 0.6, 1.0, 0, 0},  // looking for the second
        {0, 0, 0, 0, 0, 0, 0, 0, 0},        // both saved
    };
    for (int index = 0; index < 3; ++index) {
        santa->dolphinIndex = index;
        for (int i = 0; i < 9; ++i) {
            codeUnderFoot(codes[i]);
            // A value that no code gives, so a radar left untouched shows up even where 0 is
            // expected.
            santa->radarLevel = 0.77;
            readRadar();
            EXPECT_EQ(santa->radarLevel, expected[index][i])
                << "dolphin " << index << " code " << codes[i];
        }
    }
}

// The foot point decides: a code one pixel above it does not count.
TEST_F(DolphinTest, RadarReadsTheFootPointCell) {
    santa->x = 500;
    santa->y = 189;  // foot point 200 + 189 + 59 = 448: a cell's top row
    codeUnderFoot(10);
    readRadar();
    EXPECT_EQ(santa->radarLevel, 1.0);
    santa->y -= 1;  // one pixel up: the cell above
    readRadar();
    EXPECT_EQ(santa->radarLevel, 0);
}

TEST_F(DolphinTest, FeedingNeedsTheSpotTheFacingAndTheFish) {
    struct Case {
        int index, code, flip, pose;
        bool counts;
    };
    // The first dolphin is fed at code 10 with flip 1, the second at code 11 with flip 0, both in
    // pose 3. With index 2 nothing counts any more.
    const Case cases[] = {
        // index code flip pose  counts
        {0, 10, 1, 3, true},  {0, 10, 0, 3, false}, {0, 10, 1, 1, false}, {0, 10, 1, 2, false},
        {0, 6, 1, 3, false},  {0, 11, 0, 3, false}, {0, 11, 1, 3, false}, {1, 11, 0, 3, true},
        {1, 11, 1, 3, false}, {1, 10, 1, 3, false}, {1, 8, 0, 3, false},  {2, 11, 0, 3, false},
        {2, 10, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.index << " " << c.code << " " << c.flip << " " << c.pose);
        // checkFeeding adds to the count, so each row has to start from 0.
        santa->feedTicks = 0;
        santa->dolphinIndex = c.index;
        santa->flip = c.flip;
        santa->pose = c.pose;
        codeUnderFoot(c.code);
        santa->checkFeeding(map.get());
        EXPECT_EQ(santa->feedTicks, c.counts ? 1 : 0);
    }
}

TEST_F(DolphinTest, InterruptedFeedingAddsUp) {
    santa->flip = 1;
    santa->pose = kPoseFish;
    codeUnderFoot(10);
    for (int i = 0; i < 150; ++i) {
        santa->checkFeeding(map.get());
    }
    santa->pose = kPoseIdle;  // steps away
    for (int i = 0; i < 40; ++i) {
        santa->checkFeeding(map.get());
    }
    // The 40 idle ticks neither add nor reset. With 49 more the count is 199, still short, and the
    // next one reaches 200.
    EXPECT_EQ(santa->feedTicks, 150);
    santa->pose = kPoseFish;
    for (int i = 0; i < 49; ++i) {
        santa->checkFeeding(map.get());
    }
    EXPECT_FALSE(santa->dolphinFed);
    santa->checkFeeding(map.get());
    EXPECT_EQ(santa->feedTicks, 200);
    EXPECT_TRUE(santa->dolphinFed);
}

TEST_F(DolphinTest, TheRiseTakesExactly300Ticks) {
    for (int t = 1; t <= 299; ++t) {
        santa->updateDolphinRise();
        ASSERT_FALSE(santa->dolphinGone) << t;
    }
    EXPECT_LT(santa->dolphinRise, 1.0);
    EXPECT_GT(santa->dolphinRise, 0.985);
    // The 300th call ends the rise: it sets the rise to exactly 1.0 and puts the tick count back
    // to 0.
    santa->updateDolphinRise();
    EXPECT_TRUE(santa->dolphinGone);
    EXPECT_EQ(santa->dolphinRise, 1.0);
    EXPECT_EQ(santa->riseTick, 0);
}

TEST_F(DolphinTest, CountersAndTheirTexts) {
    santa->loseFish();
    santa->loseFish();
    EXPECT_STREQ(santa->fishText, "x1");
    santa->addFish();
    EXPECT_STREQ(santa->fishText, "x2");
    // There is no floor at 0: one more loss gives -1, and the text follows.
    santa->setFish(0);
    santa->loseFish();
    EXPECT_EQ(santa->fish, -1);
    EXPECT_STREQ(santa->fishText, "x-1");
    santa->loseLife();
    EXPECT_STREQ(santa->livesText, "x2");
    santa->setLives(3);
    EXPECT_STREQ(santa->livesText, "x3");
}

// Rows of distinct colour: row i of the dolphin is (10 + i, 0, 0), row i of
// the reflection (0, 10 + i, 0); the right half of each is white.
ALLEGRO_BITMAP* rowImage(bool reflection) {
    ALLEGRO_BITMAP* bitmap = al_create_bitmap(59, 28);
    ALLEGRO_BITMAP* old = al_get_target_bitmap();
    al_set_target_bitmap(bitmap);
    for (int i = 0; i < 28; ++i) {
        const auto v = static_cast<unsigned char>(10 + i);
        al_draw_filled_rectangle(0, i, 59, i + 1,
                                 reflection ? al_map_rgb(0, v, 0) : al_map_rgb(v, 0, 0));
    }
    al_draw_filled_rectangle(30, 0, 59, 28, al_map_rgb(255, 255, 255));
    al_set_target_bitmap(old);
    return bitmap;
}

TEST_F(DolphinTest, HalfRisenShowsTopRowsAboveAndReflectionBelowTheWaterLine) {
    // This fills the image slots, so it has to come before the two dolphin images are swapped for
    // the marked ones.
    santa->loadGfx();
    al_destroy_bitmap(santa->images[kSlotDolphin]);
    al_destroy_bitmap(santa->images[kSlotDolphinReflect]);
    santa->images[kSlotDolphin] = rowImage(false);
    santa->images[kSlotDolphinReflect] = rowImage(true);
    santa->dolphinFed = true;
    santa->dolphinRise = 0.5;
    santa->x = 100;
    santa->y = 50;
    const MapColor background{0, 0, 99};
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        santa->dolphinIndex = index;
        ALLEGRO_BITMAP* target = makeSolidBitmap(300, 200, background);
        al_set_target_bitmap(target);
        santa->draw();
        const int left = index == 0 ? 20 : 195;                // x - 80, or x + 95
        // The second dolphin is drawn mirrored, so the coloured and the white half change sides.
        const int colour = index == 0 ? left + 5 : left + 54;  // the unwhite side
        const int white = index == 0 ? left + 54 : left + 5;
        const int water = 118;
        // Half of 28 rows is 14. Above the water stand the dolphin's rows 0 to 13, red 10 to 23,
        // and below it the reflection's rows 14 to 27, green 24 to 37.
        EXPECT_TRUE(colorEquals(pixelAt(target, colour, water - 14), MapColor{10, 0, 0}));
        EXPECT_TRUE(colorEquals(pixelAt(target, colour, water - 1), MapColor{23, 0, 0}));
        EXPECT_TRUE(colorEquals(pixelAt(target, colour, water), MapColor{0, 24, 0}));
        EXPECT_TRUE(colorEquals(pixelAt(target, colour, water + 13), MapColor{0, 37, 0}));
        EXPECT_TRUE(colorEquals(pixelAt(target, colour, water - 15), background));
        EXPECT_TRUE(colorEquals(pixelAt(target, colour, water + 14), background));
        EXPECT_TRUE(colorEquals(pixelAt(target, white, water - 5), MapColor{255, 255, 255}));
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(target);
    }
}

}  // namespace
