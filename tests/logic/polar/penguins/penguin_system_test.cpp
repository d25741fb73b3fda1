/*
 * Checks how penguins are spawned from a level's object layer, walk their patrols, notice Santa or
 * his footprints, take light slots and are drawn. Spawn codes 20 to 25 go into the map,
 * spawnPenguins turns them into penguins in scan order, and updatePenguins then moves each by one
 * tick per call. An alarm sets one penguin to mode 10 and records the place and kind of alert in
 * the system that they share, until resetPenguins sends the penguins home. The last cases remove
 * image files and expect the constructor to end the process, so they run it in a child.
 */
#include "penguins/penguin_system.h"

#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "map/level_data.h"
#include "map/map.h"
#include "polar_test_support.h"
#include "santa/footstep.h"
#include "santa/santa.h"

namespace {

class PenguinTest : public ::testing::Test {
protected:
    // The art has to be on disk before SetUp builds a _PenguinSystem, whose constructor loads the
    // frames and ends the process when one is missing.
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    void SetUp() override {
        initAllegroForTests();
        system = std::make_unique<_PenguinSystem>();
        santa = std::make_unique<_Santa>();
        map = makeBlankMap();
    }
    // Puts a penguin straight into the list, without a map or a light slot search. Its walk of 352
    // to the right and wait of 100 are those of kind 0. The list holds the raw pointer, so a test
    // that deletes the penguin itself must also clear the list.
    _Penguin* add(float x, float y, int kind = 0) {
        auto* p = new _Penguin(x, y, x + 352, y, 100, kind);
        system->penguins.push_back(p);
        return p;
    }
    void addStep(float x, float y) { santa->footsteps.push_back(new _Footstep(x, y, 0.9f)); }
    // Santa's top-left corner at this level point, through a moved camera.
    void placeSanta(float lx, float ly) {
        // Santa's position is relative to the screen and the penguins' to the level, so the camera
        // is moved off zero to catch a check that forgets to add it. Level x 1100 becomes santa->x
        // 800.
        map->camX = 300;
        map->camY = 100;
        santa->x = lx - map->camX;
        santa->y = ly - map->camY;
    }
    void spawnFrom(const FixtureLevel& level) {
        // The fixture's object codes replace the whole layer at once, so the two arrays must have
        // the same layout.
        std::memcpy(map->objectLayer[0], level.objects, sizeof level.objects);
        system->spawnPenguins(map.get());
    }

    std::unique_ptr<_PenguinSystem> system;
    std::unique_ptr<_Santa> santa;
    std::unique_ptr<_Map> map;
};

// Offsets of Santa (or a print) from the penguin at (1000, 600).
struct NearCase {
    float dx, dy;
    bool near;
};

TEST_F(PenguinTest, SightBoundaries) {
    // Sight is an open box around the penguin: dx between -110 and 100, dy between -80 and 60,
    // limits excluded. Both must hold, which is why (99, 60) and (100, 59) each fail on one axis
    // alone.
    const NearCase cases[] = {
        // dx     dy    seen
        {100, 0, false}, {99.9f, 0, true}, {99, 0, true},      {-110, 0, false},
        {-109, 0, true}, {0, 60, false},   {0, 59, true},      {0, -80, false},
        {0, -79, true},  {0, 0, true},     {99, 59, true},     {-109, -79, true},
        {99, 60, false}, {100, 59, false}, {-110, -79, false}, {-109, -80, false},
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        system->penguins.clear();
        _Penguin* p = add(1000, 600);
        // The system outlives the loop's penguins, so the alert of a seen case would otherwise
        // still be there in the next unseen one.
        system->alertKind = 0;
        placeSanta(1000 + c.dx, 600 + c.dy);
        EXPECT_EQ(santa->seenByPenguin(map.get(), system.get()), c.near);
        EXPECT_EQ(p->mode, c.near ? 10 : 0);
        EXPECT_EQ(p->animState, c.near ? 2 : 1);
        EXPECT_EQ(system->alertKind, c.near ? 1 : 0);
        if (c.near) {
            // The alert lies 20 right of and 24 below the penguin's corner, the middle of a 40 x
            // 48 frame, wherever Santa himself stands.
            EXPECT_EQ(system->alertX, 1020);
            EXPECT_EQ(system->alertY, 624);
        }
        delete p;
    }
    // The last penguin is already deleted, so its pointer must leave the list before the fixture
    // destroys the system.
    system->penguins.clear();
}

TEST_F(PenguinTest, FootprintBoundaries) {
    // Prints have a smaller box than Santa, the same on both axes: more than -60 and less than 50.
    const NearCase cases[] = {
        // dx    dy    spotted
        {50, 0, false},    {49.9f, 0, true}, {0, 0, true},     {-60, 0, false},
        {-59.9f, 0, true}, {0, 50, false},   {0, 49.9f, true}, {0, -60, false},
        {0, -59.9f, true}, {49, -59, true},  {50, -59, false}, {-59, 50, false},
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        system->penguins.clear();
        // A near print left by an earlier case would raise the alarm in a later case that expects
        // none.
        santa->clearFootsteps();
        _Penguin* p = add(1000, 600);
        system->alertKind = 0;
        // With this print in front, a search that gave up after the first print would fail the
        // near cases.
        addStep(1500, 100);  // far away, first in the list
        addStep(1000 + c.dx, 600 + c.dy);
        EXPECT_EQ(system->spotFootsteps(santa.get()), c.near);
        EXPECT_EQ(p->mode, c.near ? 10 : 0);
        EXPECT_EQ(system->alertKind, c.near ? 2 : 0);
        delete p;
    }
    system->penguins.clear();
}

TEST_F(PenguinTest, NoFootprintsNoAlarm) {
    _Penguin* p = add(1000, 600);
    EXPECT_FALSE(system->spotFootsteps(santa.get()));
    EXPECT_EQ(p->mode, 0);
}

TEST_F(PenguinTest, FirstInListRaisesTheAlarm) {
    // Santa at x 1005 is 105 to the right of this penguin, past the limit of 100, so the search
    // has to go on to the next one.
    add(900, 600);  // does not see
    _Penguin* first = add(1000, 600);
    _Penguin* second = add(1010, 610);
    placeSanta(1005, 605);
    ASSERT_TRUE(santa->seenByPenguin(map.get(), system.get()));
    EXPECT_EQ(first->mode, 10);
    EXPECT_EQ(second->mode, 0);
    EXPECT_EQ(system->alertX, 1020);
    EXPECT_EQ(system->alertY, 624);

    // Brings the first penguin back from mode 10, so that the prints below are what alarms it
    // again.
    system->resetPenguins();
    // Prints: the outer loop is over penguins, so the second print near the
    // first penguin wins over the first print near the second penguin.
    addStep(1040, 655);  // near the second penguin only
    addStep(995, 590);   // near both
    ASSERT_TRUE(system->spotFootsteps(santa.get()));
    EXPECT_EQ(first->mode, 10);
    EXPECT_EQ(second->mode, 0);
    EXPECT_EQ(system->alertX, 1020);
    EXPECT_EQ(system->alertKind, 2);
}

// Kind 23 stands 50 updates, walks 320 pixels in 160, stands 50 and walks back.
TEST_F(PenguinTest, Kind23PatrolTimeline) {
    FixtureLevel level;
    // A cell is 32 pixels wide and high, so column 10, row 5 puts the penguin at (320, 160).
    level.setCode(10, 5, 23);
    spawnFrom(level);
    ASSERT_EQ(system->penguins.size(), 1u);
    _Penguin* p = system->penguins[0];
    const float home = 320;
    struct Expect {
        int update;  // after this many updates
        float x;
        int mode, animState, flip;
    };
    // Mode 0 stands at home, 1 walks out, 2 stands at the far end and 3 walks back; animState is 1
    // standing and 2 walking. The mode changes in the update that arrives or ends the wait, and a
    // wait's last update takes no step: at 50 the penguin is still home, at 51 it has moved 2. A
    // round is 50 + 160 + 50 + 160 = 420 updates. Flip is set when a walk begins, so it stays 1
    // through the wait at home until update 471.
    const Expect timeline[] = {
        // update  x            mode anim flip
        {50, home, 0, 1, 0},        {51, home + 2, 1, 2, 0},    {130, home + 160, 1, 2, 0},
        {209, home + 318, 1, 2, 0}, {210, home + 320, 2, 1, 0}, {260, home + 320, 2, 1, 0},
        {261, home + 318, 3, 2, 1}, {419, home + 2, 3, 2, 1},   {420, home, 0, 1, 1},
        {470, home, 0, 1, 1},       {471, home + 2, 1, 2, 0},
    };
    // Counts on from row to row, so the rows must be in rising order of update.
    int done = 0;
    for (const Expect& e : timeline) {
        while (done < e.update) {
            system->updatePenguins();
            ++done;
            EXPECT_EQ(p->y, 160);
        }
        SCOPED_TRACE(testing::Message() << "after update " << e.update);
        EXPECT_EQ(p->x, e.x);
        EXPECT_EQ(p->mode, e.mode);
        EXPECT_EQ(p->animState, e.animState);
        EXPECT_EQ(p->flip, e.flip);
    }
}

TEST_F(PenguinTest, AnimationsRunInEveryMode) {
    _Penguin* p = add(0, 0);
    // An alarmed penguin takes no steps, yet both its idle and its running counters must go on,
    // whichever of the two is shown.
    p->mode = 10;
    for (int i = 0; i < 33; ++i) {
        system->updatePenguins();
    }
    EXPECT_EQ(p->idleFrame, 1);  // an idle frame lasts 33 ticks
    EXPECT_EQ(p->idleTicks, 0);
    EXPECT_EQ(p->runFrame, 2);  // 33 = 6 * 5 + 3
    EXPECT_EQ(p->runTicks, 3);
    EXPECT_EQ(p->x, 0);  // alarmed: no step
    // The total is now 106 ticks. Idle has used 3 x 33 = 99 and is 7 into frame 0 again; running
    // has done 21 x 5 with 1 over, and 21 mod 4 is 1.
    for (int i = 0; i < 66 + 7; ++i) {
        system->updatePenguins();
    }
    EXPECT_EQ(p->idleFrame, 0);  // wrapped after three frames
    EXPECT_EQ(p->runFrame, 1);   // 106 ticks = 21 frames, 4 to a round
}

TEST_F(PenguinTest, VerticalPatrolsKeepFlip) {
    FixtureLevel level;
    level.setCode(3, 2, 24);
    level.setCode(5, 2, 25);
    spawnFrom(level);
    ASSERT_EQ(system->penguins.size(), 2u);
    // Only a walk to the side may set flip. A start value of 1 shows that vertical walks leave it
    // alone and don't merely clear it.
    system->penguins[1]->flip = 1;  // as if it once faced left
    for (int i = 0; i < 1000; ++i) {
        system->updatePenguins();
        EXPECT_EQ(system->penguins[0]->flip, 0);
        EXPECT_EQ(system->penguins[1]->flip, 1);
        EXPECT_EQ(system->penguins[0]->x, 96);
    }
    // Kind 24: 120 standing, 112 walking down, 120 standing, 112 back: 464.
    // After 1000 updates it is 72 into its third round: standing at home.
    EXPECT_EQ(system->penguins[0]->y, 64);
    // The walk back must not overwrite the target, or the next round would have nowhere to go.
    EXPECT_EQ(system->penguins[0]->targetY, 64 + 224);
}

TEST_F(PenguinTest, ResetFromEveryMode) {
    FixtureLevel level;
    level.setCode(10, 5, 23);
    spawnFrom(level);
    _Penguin* p = system->penguins[0];
    // Updates that leave the penguin in each mode: 0, 1, 2, 3, and alarmed.
    const int updates[] = {20, 100, 230, 300, 300};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        system->resetPenguins();
        for (int u = 0; u < updates[i]; ++u) {
            system->updatePenguins();
        }
        if (i == 4) {
            system->raiseAlarm(p, 1);
        }
        const int expectedMode[] = {0, 1, 2, 3, 10};
        EXPECT_EQ(p->mode, expectedMode[i]);
        // Reset puts back place, mode and wait but keeps the facing and the animation counters, so
        // they are noted beforehand to compare.
        const int flip = p->flip;
        const int idleTicks = p->idleTicks;
        const int runFrame = p->runFrame;
        system->resetPenguins();
        EXPECT_EQ(p->mode, 0);
        EXPECT_EQ(p->animState, 1);
        EXPECT_EQ(p->x, 320);
        EXPECT_EQ(p->y, 160);
        EXPECT_EQ(p->waitTicks, 0);
        EXPECT_EQ(p->flip, flip);
        EXPECT_EQ(p->idleTicks, idleTicks);
        EXPECT_EQ(p->runFrame, runFrame);
        // It then stands its full wait again.
        for (int u = 0; u < 50; ++u) {
            // Wait ticks left from before the reset would show here: with 20 kept, the penguin
            // would leave after 30 updates.
            system->updatePenguins();
        }
        EXPECT_EQ(p->x, 320);
        system->updatePenguins();
        EXPECT_EQ(p->x, 322);
    }
}

TEST_F(PenguinTest, ShippedLevelSpawnOrderAndLightSlots) {
    std::memcpy(map->objectLayer[0], levelData[0], sizeof levelData[0]);
    system->spawnPenguins(map.get());
    // These codes follow the order in which the shipped level places its penguins, so moving one
    // there can change both tables.
    const int codes[] = {22, 21, 23, 20, 25, 24};
    const int waits[] = {200, 100, 50, 100, 70, 120};
    ASSERT_EQ(system->penguins.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const _Penguin* p = system->penguins[i];
        EXPECT_EQ(p->lightIndex, codes[i] - 20);
        // Each code occurs once in this level, so each penguin gets the slot with its own number
        // and needs no spare.
        EXPECT_EQ(p->lightSlot, codes[i]);
        EXPECT_EQ(p->waitTime, waits[i]);
        EXPECT_EQ(std::string(p->lightXName), "lightX[" + std::to_string(codes[i]) + "]");
        EXPECT_EQ(map->objectCode(cellOf(p->x), cellOf(p->y)), codes[i]);
        if (i > 0) {  // scan order: rows first, then columns
            const _Penguin* q = system->penguins[i - 1];
            EXPECT_TRUE(q->y < p->y || (q->y == p->y && q->x < p->x));
        }
    }
}

TEST_F(PenguinTest, PatrolTableAndLightNames) {
    FixtureLevel level;
    for (int kind = 0; kind < 6; ++kind) {
        // One row with rising columns makes the scan order equal the kind, so penguins[kind] can
        // be used below.
        level.setCode(2 * kind, 3, 20 + kind);
    }
    spawnFrom(level);
    // Kinds 0 to 3 walk sideways and 4 and 5 walk down. The distances are multiples of the speed
    // 2, so a walk ends exactly on its target.
    const float dx[] = {352, 448, 256, 320, 0, 0};
    const float dy[] = {0, 0, 0, 0, 224, 224};
    ASSERT_EQ(system->penguins.size(), 6u);
    for (int kind = 0; kind < 6; ++kind) {
        const _Penguin* p = system->penguins[kind];
        EXPECT_EQ(p->x, 64 * kind);
        EXPECT_EQ(p->y, 96);
        EXPECT_EQ(p->targetX, 64 * kind + dx[kind]);
        EXPECT_EQ(p->targetY, 96 + dy[kind]);
        EXPECT_EQ(p->speed, 2);
        const std::string n = std::to_string(20 + kind);
        EXPECT_EQ(std::string(p->lightYName), "lightY[" + n + "]");
        EXPECT_EQ(std::string(p->lightPowerName), "lightPower[" + n + "]");
        EXPECT_EQ(std::string(p->lightDiffuseName), "lightDiffuse[" + n + "]");
        EXPECT_EQ(std::string(p->lightAliveName), "lightAlive[" + n + "]");
    }
}

// A second penguin of a kind gets a spare slot of its own; past the spares
// it carries no light rather than share one.
TEST_F(PenguinTest, PenguinsOfOneKindDoNotShareALight) {
    FixtureLevel level;
    for (int i = 0; i < 8; ++i) {
        level.setCode(i, 0, 23);
    }
    level.setCode(0, 1, 20);
    spawnFrom(level);
    // The first penguin of kind 23 takes slot 23, the next six take the spares 26 to 31 and the
    // eighth gets none. The code 20 in the following row still gets slot 20, since spares running
    // out doesn't affect a kind's own slot.
    const int slots[] = {23, 26, 27, 28, 29, 30, 31, kNoLightSlot, 20};
    ASSERT_EQ(system->penguins.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(system->penguins[i]->lightSlot, slots[i]) << i;
        // The light index follows the kind and not the slot, so all eight share index 3, even the
        // one without a light.
        EXPECT_EQ(system->penguins[i]->lightIndex, i < 8 ? 3 : 0);
    }
    EXPECT_STREQ(system->penguins[1]->lightAliveName, "lightAlive[26]");
    EXPECT_STREQ(system->penguins[7]->lightXName, "");
}

TEST_F(PenguinTest, DrawsEachFrameFlippedAndThenItsOverlays) {
    // Frames of distinct colours, the right half white, 40 x 48.
    const MapColor colors[7] = {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0},
                                {50, 0, 0}, {60, 0, 0}, {70, 0, 0}};
    for (int i = 0; i < 7; ++i) {
        // The system loaded this frame itself, so it is freed before its pointer is replaced.
        al_destroy_bitmap(system->frames[i]);
        system->frames[i] = makeSolidBitmap(40, 48, colors[i]);
        ALLEGRO_BITMAP* old = al_get_target_bitmap();
        al_set_target_bitmap(system->frames[i]);
        al_draw_filled_rectangle(20, 0, 40, 48, al_map_rgb(255, 255, 255));
        al_set_target_bitmap(old);
    }
    map->camX = 100;
    map->camY = 50;
    // One overlay, in the cell of the standing penguin's reference point.
    for (int& code : map->overlayCodes) {
        // No entry but the first may answer to code 50, or another image could be drawn in the
        // cell.
        code = 99;
    }
    map->overlayCodes[0] = 50;
    map->overlayImages[0] = makeSolidBitmap(32, 32, MapColor{0, 200, 0});
    // The overlay code sits above the low 8 bits of a cell. Row 4, column 5 begins at level (160,
    // 128), which the camera puts at (60, 78) on the screen.
    map->objectLayer[4][5] = 50 << 8;
    _Penguin* standing = add(150, 100);
    standing->idleFrame = 2;
    _Penguin* running = add(300, 100);
    running->animState = 2;
    running->runFrame = 1;
    running->flip = ALLEGRO_FLIP_HORIZONTAL;
    ALLEGRO_BITMAP* target = makeSolidBitmap(400, 200, MapColor{0, 0, 99});
    al_set_target_bitmap(target);
    system->drawPenguins(map.get());
    EXPECT_TRUE(colorEquals(pixelAt(target, 50 + 5, 50 + 5), colors[2]));  // unflipped: colour left
    EXPECT_TRUE(colorEquals(pixelAt(target, 50 + 35, 50 + 5), MapColor{255, 255, 255}));
    EXPECT_TRUE(colorEquals(pixelAt(target, 200 + 5, 50 + 5), MapColor{255, 255, 255}));  // flipped
    // Frames 0 to 2 are idle and 3 to 6 running, so runFrame 1 is frame 4. Mirrored, its coloured
    // half lies on the right.
    EXPECT_TRUE(colorEquals(pixelAt(target, 200 + 35, 50 + 5), colors[4]));
    EXPECT_TRUE(colorEquals(pixelAt(target, 49, 50), MapColor{0, 0, 99}));
    // The overlay at cell (5, 4) went over the standing penguin.
    EXPECT_TRUE(colorEquals(pixelAt(target, 65, 85), MapColor{0, 200, 0}));
    // Left of and above the overlay's corner at (60, 78), so the penguin must still show here.
    EXPECT_TRUE(colorEquals(pixelAt(target, 55, 77), colors[2]));
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(target);
}

TEST_F(PenguinTest, DestructorLogsItsLine) {
    // Destroys the system now, so that its line is in the log before the log is read.
    system.reset();
    EXPECT_EQ(lastLine("GameLog.txt"), "Log:  PenguinSystem deleted succussfully");
}

class PenguinMissingImageTest : public ::testing::TestWithParam<const char*> {};

TEST_P(PenguinMissingImageTest, EndsTheGameNamingTheFirstMissingFile) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const std::string file = GetParam();
    // The threadsafe style runs the test again from its start in the child, so both processes work
    // out the folder's name from the parameter.
    const std::string dir =
        "penguin_missing_" + std::to_string(std::hash<std::string>()(file) % 100000);
    // The child changes into the folder with the missing image and builds a system there, which
    // must exit by itself: reaching exit(0) fails the case. A parent sees only the low 8 bits of a
    // status, so 977 arrives as 977 - 3 x 256 = 209.
    EXPECT_EXIT(
        {
            initAllegroForTests();
            mkdir(dir.c_str(), 0755);
            writeGameArtExcept(dir, file);
            if (file == "gfx/penguin/penguin_idle_02.png") {
                // A later one missing as well: the first is the one named.
                std::remove((dir + "/gfx/penguin/penguin_running_03.png").c_str());
            }
            if (chdir(dir.c_str()) != 0) {
                // A status other than 209, so a folder that can't be entered fails the case too.
                std::exit(1);
            }
            _PenguinSystem s;
            std::exit(0);
        },
        ::testing::ExitedWithCode(977 & 0xFF), "");
    // The parent never changed folder, so it reads the child's log through dir.
    EXPECT_EQ(lastLine(dir + "/GameLog.txt"), "FATAL:  Unable to load " + file);
}

INSTANTIATE_TEST_SUITE_P(Frames, PenguinMissingImageTest,
                         ::testing::Values("gfx/penguin/penguin_idle_01.png",
                                           "gfx/penguin/penguin_idle_02.png",
                                           "gfx/penguin/penguin_running_04.png"));

}  // namespace
