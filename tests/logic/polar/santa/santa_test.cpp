/*
 * Drives _Santa through key events, update ticks, drawing and image loading, and compares its
 * fields, the map's camera and drawn pixels with worked values. The fixture hands each test a
 * fresh _Santa and a blank _Map, and the movement tables build a new _Santa per row so that one
 * row cannot affect the next. Speeds, positions and key flags are set straight on the fields;
 * walls, ice and water are painted into the collision map at offsets from a probe origin made of
 * camera plus position. Drawing lands on an off-screen bitmap, and the missing-image cases run in
 * a child process because they end the program.
 */
#include "santa/santa.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "map/colors.h"
#include "map/map.h"
#include "polar_test_support.h"

namespace {

// ALLEGRO_EVENT is a union whose members begin with the same type field, so both type assignments
// write the same value to the same place.
ALLEGRO_EVENT keyEvent(ALLEGRO_EVENT_TYPE type, int key) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.type = type;
    event.keyboard.keycode = key;
    return event;
}
ALLEGRO_EVENT down(int key) {
    return keyEvent(ALLEGRO_EVENT_KEY_DOWN, key);
}
ALLEGRO_EVENT up(int key) {
    return keyEvent(ALLEGRO_EVENT_KEY_UP, key);
}

class SantaTest : public ::testing::Test {
protected:
    // Runs once for the suite, before any _Santa exists. The constructor already loads some
    // images, so the art has to be on disk by then.
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    void SetUp() override {
        initAllegroForTests();
        santa = std::make_unique<_Santa>();
        map = makeBlankMap();
    }
    void paintCollision(int x, int y, MapColor color) { map->collisionMap[y][x] = color; }
    // Probe origin for the current position.
    int c0() const { return static_cast<int>(map->camX + santa->x + 18); }
    // Row counterpart of c0. At the position most tests use, camera (640, 260) and Santa (630,
    // 330), c0 is 640 + 630 + 18 = 1288 and r0 is 260 + 330 + 53 = 643. Both drop fractions, so a
    // probe pixel changes only when the sum crosses a whole number.
    int r0() const { return static_cast<int>(map->camY + santa->y + 53); }
    // With playing false, update leaves position, speed, animation and scroll values as they are;
    // the tests below that pass false depend on this.
    void tick(bool playing = true) { santa->update(map.get(), 400, playing); }

    std::unique_ptr<_Santa> santa;
    std::unique_ptr<_Map> map;
};

TEST_F(SantaTest, StartsWithTheDesignedValues) {
    EXPECT_EQ(santa->x, 500);
    EXPECT_EQ(santa->y, 180);
    EXPECT_EQ(santa->maxSpeed, 4.0f);
    EXPECT_EQ(santa->acceleration, 0.1f);
    EXPECT_EQ(santa->pose, 1);
    EXPECT_EQ(santa->lives, 3);
    EXPECT_EQ(santa->fish, 3);
    EXPECT_STREQ(santa->livesText, "x3");
    EXPECT_STREQ(santa->fishText, "x3");
    EXPECT_EQ(santa->traction, 1.0);
    // The constructor alone fills slots 10 and 11, while slot 0 stays null until loadGfx runs.
    // Code that draws Santa therefore has to call loadGfx first.
    EXPECT_NE(santa->images[10], nullptr);
    EXPECT_NE(santa->images[11], nullptr);
    EXPECT_EQ(santa->images[0], nullptr);  // loadGfx brings the rest
}

TEST_F(SantaTest, CountersRewriteTheirTexts) {
    santa->loseLife();
    santa->loseFish();
    santa->loseFish();
    EXPECT_STREQ(santa->livesText, "x2");
    EXPECT_STREQ(santa->fishText, "x1");
    santa->addFish();
    EXPECT_STREQ(santa->fishText, "x2");
    // The fish count is not held at zero: losing one from 0 gives -1, and the text follows with
    // its minus sign.
    santa->setFish(0);
    santa->loseFish();
    EXPECT_EQ(santa->fish, -1);
    EXPECT_STREQ(santa->fishText, "x-1");
    santa->setLives(3);
    EXPECT_STREQ(santa->livesText, "x3");
}

// handleKey: a sequence of events from a fresh Santa, then the flags and pose.
struct KeyCase {
    const char* name;
    std::vector<ALLEGRO_EVENT> events;
    // Expected flags after the last event, in the order left, right, up, down.
    bool left, right, upFlag, downFlag;
    // Pose 1 is idle, 2 is running and 3 is holding out the fish; flip is 1 when Santa faces left.
    int pose, flip;
    // Set before the events are sent. It has a default so that rows which do not need it can leave
    // it out.
    bool dolphinFed = false;
};

TEST_F(SantaTest, KeyTable) {
    // The two axes are separate: Left then Up holds both. Within an axis the later press wins, and
    // the earlier one does not come back: Left, Right, then Right released ends idle although Left
    // was never let go. Space drops the held direction and switches to pose 3, and arrows pressed
    // during that pose leave no flag behind for when Space is released.
    const KeyCase cases[] = {
        {"right", {down(ALLEGRO_KEY_RIGHT)}, false, true, false, false, 2, 0},
        {"left", {down(ALLEGRO_KEY_LEFT)}, true, false, false, false, 2, 1},
        {"up keeps facing",
         {down(ALLEGRO_KEY_LEFT), down(ALLEGRO_KEY_UP)},
         true,
         false,
         true,
         false,
         2,
         1},
        {"down clears up",
         {down(ALLEGRO_KEY_UP), down(ALLEGRO_KEY_DOWN)},
         false,
         false,
         false,
         true,
         2,
         0},
        {"release to idle",
         {down(ALLEGRO_KEY_RIGHT), up(ALLEGRO_KEY_RIGHT)},
         false,
         false,
         false,
         false,
         1,
         0},
        {"space while running",
         {down(ALLEGRO_KEY_RIGHT), down(ALLEGRO_KEY_SPACE)},
         false,
         false,
         false,
         false,
         3,
         0},
        {"arrows ignored while the fish is out",
         {down(ALLEGRO_KEY_SPACE), down(ALLEGRO_KEY_LEFT)},
         false,
         false,
         false,
         false,
         3,
         0},
        {"and not remembered",
         {down(ALLEGRO_KEY_SPACE), down(ALLEGRO_KEY_LEFT), up(ALLEGRO_KEY_SPACE)},
         false,
         false,
         false,
         false,
         1,
         0},
        {"left then right, right released",
         {down(ALLEGRO_KEY_LEFT), down(ALLEGRO_KEY_RIGHT), up(ALLEGRO_KEY_RIGHT)},
         false,
         false,
         false,
         false,
         1,
         0},
        {"release of an unheld arrow",
         {down(ALLEGRO_KEY_UP), up(ALLEGRO_KEY_DOWN)},
         false,
         false,
         true,
         false,
         2,
         0},
        {"other key up settles the pose", {up(ALLEGRO_KEY_A)}, false, false, false, false, 1, 0},
        {"escape is not Santa's",
         {down(ALLEGRO_KEY_RIGHT), down(ALLEGRO_KEY_ESCAPE)},
         false,
         true,
         false,
         false,
         2,
         0},
        {"fed dolphin ignores all",
         {down(ALLEGRO_KEY_RIGHT), down(ALLEGRO_KEY_SPACE)},
         false,
         false,
         false,
         false,
         1,
         0,
         true},
    };
    for (const KeyCase& c : cases) {
        _Santa s;
        // Must come before the events: the row expects them to change nothing, so the flags and
        // pose stay as the constructor left them.
        s.dolphinFed = c.dolphinFed;
        for (const ALLEGRO_EVENT& e : c.events) {
            s.handleKey(e);
        }
        EXPECT_EQ(s.keyLeft, c.left) << c.name;
        EXPECT_EQ(s.keyRight, c.right) << c.name;
        EXPECT_EQ(s.keyUp, c.upFlag) << c.name;
        EXPECT_EQ(s.keyDown, c.downFlag) << c.name;
        EXPECT_EQ(s.pose, c.pose) << c.name;
        EXPECT_EQ(s.flip, c.flip) << c.name;
    }
}

// The release is ignored as well as the press, so a direction held when the dolphin is fed stays
// set and the running pose stays with it. The table row above feeds it before any key and so
// cannot show this.
TEST_F(SantaTest, FedDolphinKeepsTheFlagsAsTheyWere) {
    santa->handleKey(down(ALLEGRO_KEY_LEFT));
    santa->dolphinFed = true;
    santa->handleKey(up(ALLEGRO_KEY_LEFT));
    EXPECT_TRUE(santa->keyLeft);
    EXPECT_EQ(santa->pose, 2);
}

// Speed per tick on an empty field (no walls, no water).
struct SpeedCase {
    const char* name;
    // Right comes before left here, the reverse of KeyCase, so rows must not be copied between the
    // two tables.
    bool right, left, down, up;
    double traction;
    // Speeds before the tick; the next pair is what one update must turn them into.
    float speedX, speedY;
    float expectX, expectY;
};

// A held key adds 0.1 on ground and 0.1 * 0.4 = 0.04 on ice, while friction takes 0.1 on ground
// and 0.02 on ice. Friction stops at zero instead of crossing it: 0.05 is less than 0.1, so the
// result is 0 and not -0.05. The limit of 4 is compared before adding, so 3.95 may still grow to
// 4.05, but 4.0 gets no further step.
TEST_F(SantaTest, SpeedTable) {
    const SpeedCase cases[] = {
        {"ground accelerates", true, false, false, false, 1.0, 0, 0, 0.1f, 0},
        {"ice accelerates at 0.4 grip", true, false, false, false, 0.2, 0, 0, 0.04f, 0},
        {"left on ground", false, true, false, false, 1.0, 0, 0, -0.1f, 0},
        {"down on ice", false, false, true, false, 0.2, 0, 1, 0, 1.04f},
        {"up on ground", false, false, false, true, 1.0, 0, 0, 0, -0.1f},
        {"friction on ground", false, false, false, false, 1.0, 1, -1, 0.9f, -0.9f},
        {"friction on ice", false, false, false, false, 0.2, 1, -1, 0.98f, -0.98f},
        {"0.05 stops on ground, right", false, false, false, false, 1.0, 0.05f, 0, 0, 0},
        {"0.05 stops on ground, left", false, false, false, false, 1.0, -0.05f, 0, 0, 0},
        {"0.05 stops on ground, down", false, false, false, false, 1.0, 0, 0.05f, 0, 0},
        {"0.05 stops on ground, up", false, false, false, false, 1.0, 0, -0.05f, 0, 0},
        {"limit tested before the step", true, false, true, false, 1.0, 3.95f, 3.95f, 4.05f, 4.05f},
        {"no step past the limit", true, false, false, true, 1.0, 4.0f, -4.0f, 4.0f, -4.0f},
        {"right wins over left", true, true, false, false, 1.0, 0, 0, 0.1f, 0},
    };
    for (const SpeedCase& c : cases) {
        _Santa s;
        s.x = 630;  // inside the dead zone, far from the level's edges
        s.y = 330;
        map->camX = 640;
        map->camY = 260;
        s.keyRight = c.right;
        s.keyLeft = c.left;
        s.keyDown = c.down;
        s.keyUp = c.up;
        s.traction = c.traction;
        if (c.traction != 1.0) {
            // Keep the grip for the next tick too: ice under the probe.
            for (int dy = -8; dy <= 8; ++dy) {
                for (int dx = -8; dx <= 8; ++dx) {
                    // Rows come first in collisionMap. The centre, row 260 + 330 + 56 = 646 and
                    // column 640 + 630 + 32 = 1302, is the ground probe at r0 + 3 and c0 + 14; the
                    // 17 by 17 patch keeps it on ice whichever way Santa moves in this tick.
                    map->collisionMap[260 + 330 + 56 + dy][640 + 630 + 32 + dx] = kColorSlickIce;
                }
            }
        }
        s.speedX = c.speedX;
        s.speedY = c.speedY;
        s.update(map.get(), 400, true);
        EXPECT_NEAR(s.speedX, c.expectX, 1e-6) << c.name;
        EXPECT_NEAR(s.speedY, c.expectY, 1e-6) << c.name;
        if (c.expectX == 0) {
            // The tolerance above would accept a tiny leftover speed, which would keep Santa
            // creeping, so zero is compared exactly.
            EXPECT_EQ(s.speedX, 0.0f) << c.name << ": exactly zero";
        }
        // The ice and the camera position belong to this row; without a new map the next row would
        // start on them.
        map = makeBlankMap();
    }
}

TEST_F(SantaTest, GripChangesOneTickAfterTheProbeCrossesOntoIce) {
    santa->x = 630;
    santa->y = 330;
    map->camX = 640;
    map->camY = 260;
    santa->keyRight = true;
    // Ice from a little ahead of the ground probe onward.
    const int probeX = c0() + 14;
    for (int y = 0; y < kLevelHeight; ++y) {
        // The probe starts on column 1302, so ice begins at 1303 and the first tick still reads
        // ground. The probe moves over once x reaches 631, well short of 660 where the camera
        // would start to scroll.
        for (int x = probeX + 1; x < kLevelWidth; ++x) {
            map->collisionMap[y][x] = kColorSlickIce;
        }
    }
    tick();  // speed 0.1, moves 0.1: probe still on ground
    EXPECT_NEAR(santa->speedX, 0.1, 1e-6);
    EXPECT_EQ(santa->traction, 1.0);
    // Speeds of 0.1, 0.2 and 0.3 add up to a move of 0.6, so the probe stays on its first column
    // for three ticks and leaves it shortly after. The loop waits for the column instead of
    // counting ticks, which keeps it independent of float rounding.
    while (c0() + 14 <= probeX) {
        const float before = santa->speedX;
        tick();
        // Until the probe is on the ice, full grip.
        if (c0() + 14 <= probeX) {
            EXPECT_NEAR(santa->speedX - before, 0.1, 1e-6);
        }
    }
    // The probe is read before Santa moves: the tick that carried him onto the
    // ice still found ground.
    EXPECT_EQ(santa->traction, 1.0);
    float before = santa->speedX;
    tick();  // accelerates with last tick's grip, then finds the ice
    EXPECT_NEAR(santa->speedX - before, 0.1, 1e-6);
    // Traction was replaced during this tick, but too late for its acceleration, which is why the
    // gain above is still 0.1. The next tick is the first to gain 0.04.
    EXPECT_EQ(santa->traction, 0.2);
    before = santa->speedX;
    tick();
    EXPECT_NEAR(santa->speedX - before, 0.04, 1e-6);
}

TEST_F(SantaTest, AnimationRunsInEveryPoseOnlyWhilePlaying) {
    santa->x = 630;
    santa->y = 330;
    map->camX = 640;
    map->camY = 260;
    // Both animations count although the pose is idle. Nine ticks complete one idle frame of 9;
    // for running they complete one frame of 5 and leave 4 over, hence runTick 4.
    for (int i = 0; i < 9; ++i) {
        tick();
    }
    EXPECT_EQ(santa->idleFrame, 1);  // 9 ticks a frame
    EXPECT_EQ(santa->runFrame, 1);   // 5 ticks a frame
    EXPECT_EQ(santa->runTick, 4);
    // 9 + 36 = 45 ticks are five idle frames of 9, so the frame number has gone through 0 to 4 and
    // wrapped.
    for (int i = 0; i < 36; ++i) {
        tick();
    }
    EXPECT_EQ(santa->idleFrame, 0);  // after 4 comes 0
    // The idle counter has just returned to 0; had this tick counted, it would be 1.
    tick(false);
    EXPECT_EQ(santa->idleTick, 0);
}

// Walls and water under and beside the feet.
TEST_F(SantaTest, VerticalProbeCoversTheWholeWidthOfTheFeet) {
    struct Case {
        const char* name;
        float speedY;
        int dx;    // column of the black pixel from c0
        int dyFn;  // 0: r0 + 4 + speed (down), 1: r0 + speed (up)
        bool stops;
    };
    // The feet span 29 columns, c0 to c0 + 28. Columns -1 and 29 are the first ones outside, so
    // they catch a range that is one too wide.
    const Case cases[] = {
        {"down, left end", 2, 0, 0, true},        {"down, right end", 2, 28, 0, true},
        {"down, past the feet", 2, 29, 0, false}, {"down, left of the feet", 2, -1, 0, false},
        {"up, middle", -2, 14, 1, true},          {"up, right end", -2, 28, 1, true},
    };
    for (const Case& c : cases) {
        map = makeBlankMap();
        _Santa s;
        s.x = 630;
        s.y = 330;
        map->camX = 640;
        map->camY = 260;
        s.speedY = c.speedY;
        // The key has to be held in the direction of travel, otherwise friction would slow Santa
        // to 1.9 and the row computed below would be based on the wrong speed.
        s.keyDown = c.speedY > 0;
        s.keyUp = c.speedY < 0;
        // Worked out by hand because c0() and r0() read the fixture's santa, not the local s.
        const int cx = static_cast<int>(640 + 630 + 18);
        const int ry = static_cast<int>(260 + 330 + 53);
        // The speed after this tick's acceleration decides the row.
        const float speed = c.speedY + (c.speedY > 0 ? 0.1f : -0.1f);
        // Going down, 643 + 4 + 2.1 gives row 649; going up, 643 - 2.1 = 640.9 gives row 640. One
        // painted pixel in that row is enough to stop him.
        const int row =
            c.dyFn == 0 ? static_cast<int>(ry + 4 + speed) : static_cast<int>(ry + speed);
        map->collisionMap[row][cx + c.dx] = kColorWall;
        s.update(map.get(), 400, true);
        // A wall sets the speed to exactly zero; without one it would be 2.1 or -2.1 here.
        EXPECT_EQ(s.speedY == 0, c.stops) << c.name;
    }
}

TEST_F(SantaTest, SidewaysOnlyTheThreeProbePixelsCount) {
    struct Case {
        const char* name;
        float speedX;
        int dx, dy;  // from (c0, r0)
        bool stops;
    };
    // At this speed the column that counts is c0 + 31 to the right and c0 - 4 to the left. Going
    // right, rows r0 + 1 to r0 + 3 stop him and the rows just above and below do not, so a wall
    // pixel level with r0 itself is passed.
    const Case cases[] = {
        {"right, first", 2, 31, 1, true},       {"right, last", 2, 31, 3, true},
        {"right, below", 2, 31, 4, false},      {"right, above", 2, 31, 0, false},
        {"right, one nearer", 2, 30, 2, false}, {"left", -2, -4, 2, true},
        {"left, one nearer", -2, -3, 2, false},
    };
    for (const Case& c : cases) {
        map = makeBlankMap();
        _Santa s;
        s.x = 630;
        s.y = 330;
        map->camX = 640;
        map->camY = 260;
        s.speedX = c.speedX;
        s.keyRight = c.speedX > 0;
        s.keyLeft = c.speedX < 0;
        map->collisionMap[260 + 330 + 53 + c.dy][640 + 630 + 18 + c.dx] = kColorWall;
        s.update(map.get(), 400, true);
        EXPECT_EQ(s.speedX == 0, c.stops) << c.name;
    }
}

TEST_F(SantaTest, FallsIntoTheSeaByTheOneProbePixel) {
    struct Case {
        int dx, dy;
        bool falls;
    };
    // The first pixel is the one that also decides the grip, column 1302 and row 646. The other
    // four are its direct neighbours, so a probe off by one in any direction fails.
    const Case cases[] = {
        {14, 3, true}, {13, 3, false}, {15, 3, false}, {14, 2, false}, {14, 4, false}};
    for (const Case& c : cases) {
        map = makeBlankMap();
        _Santa s;
        s.x = 630;
        s.y = 330;
        map->camX = 640;
        map->camY = 260;
        map->collisionMap[260 + 330 + 53 + c.dy][640 + 630 + 18 + c.dx] = kColorWater;
        s.update(map.get(), 400, true);
        EXPECT_EQ(s.inSea, c.falls) << c.dx << "," << c.dy;
        s.update(map.get(), 400, false);  // not while the world only runs on
    }
    // Sea all around but not under the probe pixel: he stays up.
    map = makeBlankMap();
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            map->collisionMap[y][x] = kColorWater;
        }
    }
    santa->x = 630;
    santa->y = 330;
    map->camX = 640;
    map->camY = 260;
    // Has to follow the position and camera settings, since c0() and r0() are computed from them.
    map->collisionMap[r0() + 3][c0() + 14] = kColorSlickIce;
    tick();
    EXPECT_FALSE(santa->inSea);
    tick(false);
}

// The camera follows Santa out of a dead zone and stops at the level's edges.
struct CameraCase {
    const char* name;
    // At 4, the maximum, a held key adds nothing and friction does not apply, so each row moves by
    // exactly 4 unless an edge or the zone cuts it short.
    float camX, x, speedX;  // horizontal: key held at full speed
    float camY, y, speedY;
    // The scroll value is what update reports in scrollDX, which is not the same as the change in
    // camX: see the rows that stop at a limit.
    float expCamX, expX, expSpeedX, expScrollDX;
    float expCamY, expY, expSpeedY, expScrollDY;
};

TEST_F(SantaTest, CameraTable) {
    // While the camera can move, Santa stays between 600 and 660 across and 320 and 340 down, and
    // the camera takes over beyond that. With the camera at a limit he walks on towards that edge
    // until -80, 5, 1280 or 720, where his speed becomes 0. When less than a full step is left, as
    // from 1278 to 1280, the camera moves the remaining 2, Santa moves the other 2 and the scroll
    // value is 0.
    const CameraCase cases[] = {
        // name                         camX  x    sX   camY y   sY    camX' x'   sX' dX
        {"inside the dead zone", 640, 630, 4, 260, 330, 4, 640, 634, 4, 0, 260, 334, 4, 0},
        {"right edge of the zone", 640, 658, 4, 260, 338, 4, 644, 660, 4, 4, 264, 340, 4, 4},
        {"left edge of the zone", 640, 602, -4, 260, 322, -4, 636, 600, -4, -4, 256, 320, -4, -4},
        {"camera at 0: free walk", 0, 300, -4, 0, 100, -4, 0, 296, -4, 0, 0, 96, -4, 0},
        {"camera at 0: stops at -80 and 5", 0, -78, -4, 0, 7, -4, 0, -80, 0, 0, 0, 5, 0, 0},
        {"camera at 0: scrolls at 660 and 340", 0, 658, 4, 0, 338, 4, 4, 658, 4, 4, 4, 338, 4, 4},
        {"camera at max: free walk", 1280, 1000, 4, 520, 600, 4, 1280, 1004, 4, 0, 520, 604, 4, 0},
        {"camera at max: stops at 1280 and 720", 1280, 1278, 4, 520, 718, 4, 1280, 1280, 0, 0, 520,
         720, 0, 0},
        {"camera at max: scrolls back", 1280, 602, -4, 520, 322, -4, 1276, 602, -4, -4, 516, 322,
         -4, -4},
        {"step stops exactly at max", 1278, 658, 4, 518, 338, 4, 1280, 660, 4, 0, 520, 340, 4, 0},
        {"step stops exactly at 0", 2, 602, -4, 2, 322, -4, 0, 600, -4, 0, 0, 320, -4, 0},
    };
    for (const CameraCase& c : cases) {
        map = makeBlankMap();
        _Santa s;
        map->camX = c.camX;
        map->camY = c.camY;
        s.x = c.x;
        s.y = c.y;
        s.speedX = c.speedX;
        s.speedY = c.speedY;
        s.keyRight = c.speedX > 0;
        s.keyLeft = c.speedX < 0;
        s.keyDown = c.speedY > 0;
        s.keyUp = c.speedY < 0;
        map->scrollDX = 99;  // cleared every playing tick
        map->scrollDY = 99;
        s.update(map.get(), 400, true);
        EXPECT_FLOAT_EQ(map->camX, c.expCamX) << c.name;
        EXPECT_FLOAT_EQ(s.x, c.expX) << c.name;
        EXPECT_FLOAT_EQ(s.speedX, c.expSpeedX) << c.name;
        EXPECT_FLOAT_EQ(map->scrollDX, c.expScrollDX) << c.name;
        EXPECT_FLOAT_EQ(map->camY, c.expCamY) << c.name;
        EXPECT_FLOAT_EQ(s.y, c.expY) << c.name;
        EXPECT_FLOAT_EQ(s.speedY, c.expSpeedY) << c.name;
        EXPECT_FLOAT_EQ(map->scrollDY, c.expScrollDY) << c.name;
    }
}

// A level of one window has no room to scroll: before, the camera at 0 was
// taken for the left edge alone, and Santa stopped in the middle of the
// screen, never reaching the level's right or bottom part.
TEST_F(SantaTest, OnALevelOfOneWindowHeWalksTheWholeScreen) {
    // With a maximum of 0 the camera is at both its limits at once, so both free-walk rules must
    // apply together.
    map->maxCamX = 0;
    map->maxCamY = 0;
    santa->x = 600;
    santa->y = 300;
    santa->keyRight = true;
    santa->keyDown = true;
    // From 600 to 1280 is 680 pixels. Reaching full speed takes about 40 ticks and 82 pixels, the
    // rest goes at 4 a tick, so about 190 ticks suffice and 400 leaves room.
    for (int i = 0; i < 400; ++i) {
        tick();
        // ASSERT ends the test at the first tick that scrolls, instead of repeating the failure
        // for the ticks that follow.
        ASSERT_EQ(map->camX, 0) << "tick " << i;
        ASSERT_EQ(map->camY, 0) << "tick " << i;
    }
    EXPECT_FLOAT_EQ(santa->x, 1280);
    EXPECT_FLOAT_EQ(santa->y, 720);
    // The old keys must be cleared first: with both held, right wins over left and he would never
    // turn back.
    santa->keyRight = false;
    santa->keyDown = false;
    santa->keyLeft = true;
    santa->keyUp = true;
    // The way back is 1280 + 80 = 1360 pixels, about 360 ticks, and the loop again allows more
    // than twice that.
    for (int i = 0; i < 800; ++i) {
        tick();
    }
    EXPECT_FLOAT_EQ(santa->x, -80);
    EXPECT_FLOAT_EQ(santa->y, 5);
    EXPECT_EQ(map->camX, 0);
    EXPECT_EQ(map->camY, 0);
}

TEST_F(SantaTest, StandsStillWhenNotPlaying) {
    santa->keyRight = true;
    santa->speedX = 2;
    map->scrollDX = 3;
    tick(false);
    EXPECT_EQ(santa->x, 500);
    EXPECT_EQ(santa->speedX, 2);
    EXPECT_EQ(map->scrollDX, 3);  // only a playing tick rewrites it
}

// Drawing: every image slot has a colour of its own, with its right half white
// so that a flipped draw shows.
class SantaDrawTest : public SantaTest {
protected:
    // The base SetUp creates santa, so it has to run before loadGfx. Drawing uses x and y as
    // target coordinates, so (100, 100) leaves room on the bitmap to look at the pixels around the
    // sprite.
    void SetUp() override {
        SantaTest::SetUp();
        santa->loadGfx();
        target = makeSolidBitmap(400, 300, kBackground);
        al_set_target_bitmap(target);
        santa->x = 100;
        santa->y = 100;
    }
    void TearDown() override { al_destroy_bitmap(target); }
    // Clears first, so that pixels of an earlier pose cannot pass for the current one.
    void redraw() {
        al_set_target_bitmap(target);
        al_clear_to_color(toAllegro(kBackground));
        santa->draw();
    }
    bool is(int x, int y, MapColor c) { return colorEquals(pixelAt(target, x, y), c); }
    const MapColor kBackground{1, 2, 3};
    const MapColor kWhite{255, 255, 255};
    ALLEGRO_BITMAP* target = nullptr;
};

TEST_F(SantaDrawTest, PosesAtTheirPositions) {
    struct Case {
        const char* name;
        int pose, flip, idleFrame, runFrame;
        // Idle frames use slots 0 to 4 and running frames start at 5, so runFrame 2 is slot 7. The
        // fish pose uses slot 13 and is shifted: 11 to the right of x when facing right, 13 to the
        // left of it when flipped.
        int slot, left;  // image and its left edge on the target
    };
    const Case cases[] = {
        {"idle", 1, 0, 3, 0, 3, 100},
        {"idle flipped", 1, 1, 0, 2, 0, 100},
        {"running", 2, 0, 0, 2, 7, 100},
        {"running flipped", 2, 1, 4, 3, 8, 100},
        {"fish facing right", 3, 0, 0, 0, 13, 111},
        {"fish facing left", 3, 1, 0, 0, 13, 87},
    };
    for (const Case& c : cases) {
        santa->pose = c.pose;
        santa->flip = c.flip;
        santa->idleFrame = c.idleFrame;
        santa->runFrame = c.runFrame;
        redraw();
        const MapColor colour = santaSlotColor(c.slot);
        // The coloured half is on the left unless flipped.
        const int colourX = c.flip == 0 ? c.left : c.left + 65;
        const int whiteX = c.flip == 0 ? c.left + 65 : c.left;
        EXPECT_TRUE(is(colourX, 100, colour)) << c.name;
        // The sprite is 66 by 58 pixels, so from 100 its last row is 157 and its last column is
        // left + 65.
        EXPECT_TRUE(is(colourX, 157, colour)) << c.name;
        EXPECT_TRUE(is(whiteX, 157, kWhite)) << c.name;
        // The four checks here look one pixel beyond each side, which fixes the size and place and
        // not just the colour.
        EXPECT_TRUE(is(c.left - 1, 120, kBackground)) << c.name;
        EXPECT_TRUE(is(c.left + 66, 120, kBackground)) << c.name;
        EXPECT_TRUE(is(colourX, 99, kBackground)) << c.name;
        EXPECT_TRUE(is(colourX, 158, kBackground)) << c.name;
    }
}

TEST_F(SantaDrawTest, SinkingShowsTheUpperPartFrozenBelowTheWaterLine) {
    santa->pose = 3;  // drawn sinking even with the fish held out
    santa->sinkLevel = 0.5f;
    redraw();
    // h = 29 rows of the sprite's top, placed to end at the water line y + 58.
    EXPECT_TRUE(is(110, 128, kBackground));
    EXPECT_TRUE(is(110, 129, santaSlotColor(12)));  // frozen, tint alpha 1
    EXPECT_TRUE(is(110, 157, santaSlotColor(12)));
    EXPECT_TRUE(is(110, 158, kBackground));
    EXPECT_TRUE(is(165, 140, kWhite));
    santa->flip = 1;
    redraw();
    EXPECT_TRUE(is(100, 140, kWhite));
    EXPECT_TRUE(is(165, 140, santaSlotColor(12)));
    // Nearly sunk: only the top row or two show, at the water line.
    santa->sinkLevel = 0.98f;
    redraw();
    // 58 * 0.02 is 1.16 rows, so row 157 is covered and row 156 is already clear.
    EXPECT_TRUE(is(110, 156, kBackground));
    EXPECT_FALSE(is(110, 157, kBackground));
}

// Missing images end the game with the slot's status and message.
struct MissingImage {
    const char* file;
    // The full number the game exits with. Only the low 8 bits reach the parent, so 919 is seen as
    // 919 - 768 = 151 and 918 as 150.
    int status;
    const char* message;
    // Also removes the fish icon. The expected result is still the one for icon_santa.png, which
    // fixes the order in which the two are checked.
    bool bothIcons = false;
};

class SantaMissingImageTest : public ::testing::TestWithParam<MissingImage> {};

// The threadsafe style starts the test program again for the child, which runs this body from the
// top. The directory name therefore depends only on the row, so that the parent finds the log the
// child wrote, and the added "2" separates the two rows that name the same file.
TEST_P(SantaMissingImageTest, EndsTheGameWithItsStatus) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const MissingImage c = GetParam();
    const std::string dir =
        "santa_missing_" +
        std::to_string(std::hash<std::string>()(std::string(c.file) + (c.bothIcons ? "2" : "")) %
                       100000);
    EXPECT_EXIT(
        {
            initAllegroForTests();
            mkdir(dir.c_str(), 0755);
            writeGameArtExcept(dir, c.file);
            if (c.bothIcons) {
                // writeGameArtExcept leaves out a single file, so the second one is deleted
                // afterwards.
                std::remove((dir + "/gfx/icon_fish.png").c_str());
            }
            if (chdir(dir.c_str()) != 0) {
                // Neither this 1 nor the 0 after loadGfx is an expected status, so a failed setup
                // or an unnoticed missing image fails the test.
                std::exit(1);
            }
            _Santa s;
            s.loadGfx();
            std::exit(0);
        },
        ::testing::ExitedWithCode(c.status & 0xFF), "");  // statuses arrive as 8 bits
    // Only the child changed directory, so the parent still reaches the log through dir.
    EXPECT_EQ(lastLine(dir + "/GameLog.txt"), std::string("FATAL:  ") + c.message);
}

// Several files share a status, 36 for most of the single images and 19 for both walk cycles, so
// the logged message is what tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Images, SantaMissingImageTest,
    ::testing::Values(
        MissingImage{"gfx/icon_santa.png", 919, "Unable to load gfx/icon_santa.png"},
        MissingImage{"gfx/icon_santa.png", 919, "Unable to load gfx/icon_santa.png", true},
        MissingImage{"gfx/icon_fish.png", 918, "Unable to load gfx/icon_fish.png"},
        MissingImage{"gfx/santa/santa_idle_03.png", 19,
                     "Error loading one of gfx/santa/santa_idle_01/02/03/04/05.png"},
        MissingImage{"gfx/santa/santa_run_04.png", 19,
                     "Error loading one of gfx/santa/santa_run_01/02/03/04.png"},
        MissingImage{"gfx/santa/footstep_snow_01.png", 37,
                     "Error loading gfx/santa/footstep_snow_01.png"},
        MissingImage{"gfx/santa/santa_frozen.png", 36, "Unable to load gfx/santa/santa_frozen.png"},
        MissingImage{"gfx/santa/santa_fish.png", 36, "Unable to load gfx/santa/santa_fish.png"},
        MissingImage{"gfx/dolphin_main.png", 36, "Unable to load gfx/dolphin_main.png"},
        MissingImage{"gfx/dolphin_reflect.png", 36, "Unable to load gfx/dolphin_reflect.png"},
        MissingImage{"gfx/radar_bg.png", 36, "Unable to load gfx/radar_bg.png"},
        MissingImage{"gfx/radar_bar.png", 36, "Unable to load gfx/radar_bar.png"}));

TEST_F(SantaTest, DestructorLogsItsLine) {
    // Destroys Santa inside the test body; the fixture would do so only after the check below.
    santa.reset();
    EXPECT_EQ(lastLine("GameLog.txt"), "Log:  Santa cleaned successfully");
}

}  // namespace
