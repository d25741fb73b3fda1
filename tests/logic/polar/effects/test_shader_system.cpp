#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "effects/shader_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/game_log.h"
#include "polar_test_support.h"

namespace {

// A stand-in for the library's shader calls: programs are addresses in a
// table, every uniform set is kept per program, and any one call can be made
// to fail.
struct FakeShaders {
    char programs[32] = {};
    int created = 0;
    ALLEGRO_SHADER* inUse = nullptr;
    // Each use() call, in order; null for "no shader".
    std::vector<ALLEGRO_SHADER*> uses;
    // The same, each with the target it was made on.
    std::vector<std::pair<ALLEGRO_BITMAP*, ALLEGRO_SHADER*>> usesOn;
    std::map<ALLEGRO_SHADER*, std::map<std::string, std::vector<float>>> uniforms;
    int uniformSets = 0;
    std::vector<ALLEGRO_SHADER*> destroyed;
    // Regions drawn: program in use, x, y, width, height.
    struct Draw {
        ALLEGRO_SHADER* program;
        float x, y, width, height;
    };
    std::vector<Draw> draws;
    // Light map bookkeeping: sizes asked for, the bitmap handed out, the
    // target, rectangles filled (program in use, x, y, width, height) and
    // samplers set per program.
    std::vector<std::pair<int, int>> targetSizes;
    char lightMap = 0;
    bool failTarget = false;
    ALLEGRO_BITMAP* target = nullptr;
    std::vector<Draw> fills;
    std::map<ALLEGRO_SHADER*, std::map<std::string, std::pair<ALLEGRO_BITMAP*, int>>> samplers;
    std::vector<ALLEGRO_BITMAP*> destroyedBitmaps;
    // Indexes start at 0, so -1 here and in failBuild makes nothing fail.
    int failCreate = -1;     // index of the create call that fails
    // Left empty it matches no step, since a step has at least an index and a colon.
    std::string failAttach;  // "<program index>:<file>" that fails
    int failBuild = -1;      // program index whose build fails
};

// Global because the lambdas in kFakeApi capture nothing and need one place to record into.
FakeShaders fake;

// The offset into the program table. Meaningful only for a pointer that the fake's create call
// returned.
int indexOf(ALLEGRO_SHADER* shader) {
    return static_cast<int>(reinterpret_cast<char*>(shader) - fake.programs);
}

// Books the values under the program in use. A set made while none is in use lands under the null
// key, so a test that looks under the intended program finds it missing.
void keep(const char* name, std::vector<float> values) {
    fake.uniforms[fake.inUse][name] = std::move(values);
    ++fake.uniformSets;
}

const ShaderApi kFakeApi = {
    []() -> ALLEGRO_SHADER* {
        // A failing call uses up its index too, so failCreate = 1 means the second call whether or
        // not the first succeeded.
        const int index = fake.created++;
        if (index == fake.failCreate) {
            return nullptr;
        }
        return reinterpret_cast<ALLEGRO_SHADER*>(fake.programs + index);
    },
    [](ALLEGRO_SHADER* shader, ALLEGRO_SHADER_TYPE, const char* file) {
        const std::string step = std::to_string(indexOf(shader)) + ":" + file;
        // The start-up failure test runs in a child process, whose copy of the fake is lost to the
        // parent. Its stderr is what the parent can still match against.
        std::fprintf(stderr, "attach %s\n", step.c_str());
        return step != fake.failAttach;
    },
    [](ALLEGRO_SHADER*, ALLEGRO_SHADER_TYPE, const char*) { return true; },
    [](ALLEGRO_SHADER* shader) { return indexOf(shader) != fake.failBuild; },
    [](ALLEGRO_SHADER* shader) { fake.destroyed.push_back(shader); },
    [](ALLEGRO_SHADER* shader) {
        fake.uses.push_back(shader);
        fake.usesOn.push_back({fake.target, shader});
        fake.inUse = shader;
        return true;
    },
    [](const char* name, bool value) {
        keep(name, {value ? 1.0f : 0.0f});
        return true;
    },
    [](const char* name, int value) {
        keep(name, {static_cast<float>(value)});
        return true;
    },
    [](const char* name, float value) {
        keep(name, {value});
        return true;
    },
    [](const char* name, int components, const float* values, int count) {
        keep(name, std::vector<float>(values, values + components * count));
        return true;
    },
    [](const char* name, int components, const int* values, int count) {
        keep(name, std::vector<float>(values, values + components * count));
        return true;
    },
    [](ALLEGRO_BITMAP*, float x, float y, float width, float height) {
        // Stores the program in use at this moment, which lets a test tell later which build drew
        // which region.
        fake.draws.push_back({fake.inUse, x, y, width, height});
    },
    [](int width, int height) -> ALLEGRO_BITMAP* {
        fake.targetSizes.push_back({width, height});
        return fake.failTarget ? nullptr : reinterpret_cast<ALLEGRO_BITMAP*>(&fake.lightMap);
    },
    [](ALLEGRO_BITMAP* bitmap) { fake.destroyedBitmaps.push_back(bitmap); },
    [](ALLEGRO_BITMAP* bitmap) {
        ALLEGRO_BITMAP* previous = fake.target;
        fake.target = bitmap;
        return previous;
    },
    [](float x, float y, float width, float height) {
        fake.fills.push_back({fake.inUse, x, y, width, height});
    },
    [](const char* name, ALLEGRO_BITMAP* bitmap, int unit) {
        fake.samplers[fake.inUse][name] = {bitmap, unit};
        return true;
    },
    [](ALLEGRO_BITMAP*, float (&scale)[4]) {
        // A texture padded to 512 x 256, as a driver without odd sizes
        // would make it.
        scale[0] = 1.0f / 512;
        scale[1] = 0.0f;
        scale[2] = -1.0f / 256;
        scale[3] = static_cast<float>(kLightMapHeight) / 256;
    },
};

// The object code sits in the high byte of a cell, the wall bits below it.
int16_t cell(int code, int walls = 0) {
    // For example cell(75, 4) is 75 * 256 + 4 = 19204. A code of 128 or more wraps to a negative
    // cell: 151 gives 38656, which is stored as -26880.
    return static_cast<int16_t>((code << 8) | walls);
}

// The lamps of the shipped level, (col, row), in scan order.
const std::vector<std::pair<int, int>> kShippedLamps = {{66, 5},  {3, 9},   {25, 9},  {61, 15},
                                                        {34, 20}, {46, 23}, {10, 32}, {67, 35}};

// Gives each test a started shader system with its tile builds made, on a fresh fake. The record
// of use calls and the uniform count start empty, while uniforms set during start-up stay
// readable.
class ShaderSystemLogicTest : public ::testing::Test {
protected:
    // The map and the penguins the lights come from load their art from the
    // working directory: write it here rather than count on another suite.
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    void SetUp() override {
        fake = FakeShaders();
        // Has to come before initShaders, which creates and attaches its programs through this
        // table.
        shaders.api = &kFakeApi;
        shaders.initShaders();
        shaders.buildTileShaders();
        lights = shaders.shaderLights;
        // Drops what start-up recorded, so the exact lists and counts in the tests hold just their
        // own calls.
        fake.uses.clear();
        fake.uniformSets = 0;
    }
    // Reads component i of a uniform as the program last got it. A missing one is reported as a
    // failure without ending the test, and the returned -1e9 then fails the caller's comparison as
    // well.
    float uniform(ALLEGRO_SHADER* program, const std::string& name, size_t i = 0) {
        const auto& values = fake.uniforms[program];
        const auto found = values.find(name);
        if (found == values.end() || found->second.size() <= i) {
            ADD_FAILURE() << name << " never set";
            return -1e9f;
        }
        return found->second[i];
    }
    // Tells "never sent" apart from "sent as zero", which a look at the value alone could not do.
    bool isSet(ALLEGRO_SHADER* program, const std::string& name) {
        return fake.uniforms[program].count(name) > 0;
    }
    std::string slotName(const char* array, int slot) {
        return std::string(array) + "[" + std::to_string(slot) + "]";
    }

    _ShaderSystem shaders;
    ALLEGRO_SHADER* lights = nullptr;
};

// Daylight falls in a straight line, 3 - 3 * flakes / 1050: 100 flakes leave about 2.714 and 1050
// leave 0.
TEST(DaylightTest, FallsFromThreeToNothingAsSnowThickens) {
    // Columns: live snowflakes, daylight.
    const std::pair<int, float> cases[] = {
        {0, 3.0f}, {100, 3.0f - 300.0f / 1050.0f}, {400, 3.0f - 1200.0f / 1050.0f}, {1050, 0.0f}};
    for (const auto& [flakes, daylight] : cases) {
        EXPECT_FLOAT_EQ(daylightFor(flakes), daylight) << flakes << " flakes";
    }
    // A worked-out number beside the formula: 3 - 1200 / 1050 = 1.857.
    EXPECT_NEAR(daylightFor(400), 1.857f, 0.001f);
}

// Slots follow the scan, row by row and left to right within a row, so (3, 9) comes before (25, 9)
// whatever order the cells were written in.
TEST(LampCellsTest, ShippedLampsTakeSlotsOneToEightInScanOrder) {
    static int16_t layer[kLevelRows][kLevelColumns] = {};
    // Listed out of order on purpose; each lamp tops a post of 75 and 43.
    for (auto it = kShippedLamps.rbegin(); it != kShippedLamps.rend(); ++it) {
        // The wall bits are set as well, so the scan has to compare the high byte and not the
        // whole cell.
        layer[it->second][it->first] = cell(kWarmLampCode, 4);
        layer[it->second + 1][it->first] = cell(75);
        layer[it->second + 2][it->first] = cell(43);
    }
    // Neither this code nor the post cells may take a slot, or the size check below fails.
    layer[18][22] = cell(20);
    layer[0][0] = cell(-105 & 0xff);  // a code that reads negative
    const std::vector<LampLight> lamps = assignLampSlots(findLampCells(layer));
    // Fatal on a mismatch, because the loop uses the same index into both lists.
    ASSERT_EQ(lamps.size(), kShippedLamps.size());
    for (size_t i = 0; i < lamps.size(); ++i) {
        EXPECT_EQ(lamps[i].slot, static_cast<int>(i) + 1);
        // A lamp's light sits 20 pixels right of and below its cell's corner: column 66 gives 66 *
        // 32 + 20 = 2132, row 5 gives 5 * 32 + 20 = 180.
        EXPECT_EQ(lamps[i].levelX, kShippedLamps[i].first * 32 + 20.0f);
        EXPECT_EQ(lamps[i].levelY, kShippedLamps[i].second * 32 + 20.0f);
        EXPECT_EQ(lamps[i].diffuse.b, 0.9f);
    }
    EXPECT_EQ(lamps[0].levelX, 2132.0f);
    EXPECT_EQ(lamps[0].levelY, 180.0f);
}

// Of 25 lamps the first 19 get slots 1 to 19 and the other six are dropped. The lamp at index 3 is
// red, so its green and blue are down at 0.3.
TEST(LampCellsTest, RedLampsAndLampsBeyondTheNineteenth) {
    std::vector<LampCell> cells;
    for (int i = 0; i < 25; ++i) {
        cells.push_back({i, 1, i == 3 ? kRedLampCode : kWarmLampCode});
    }
    const std::vector<LampLight> lamps = assignLampSlots(cells);
    ASSERT_EQ(lamps.size(), 19u);
    EXPECT_EQ(lamps.back().slot, kLastLampSlot);
    EXPECT_EQ(lamps[3].diffuse.g, 0.3f);
    EXPECT_EQ(lamps[3].diffuse.b, 0.3f);
}

TEST(LightReachTest, TileGetsOnlyTheAliveLightsThatReachIt) {
    LightTable table{};
    const float reach = lightReach(kLampPower);
    EXPECT_GT(reach, 100.0f);
    // Columns: slot, alive, x, y. The tile is [256, 384) × [240, 360).
    const ScreenTile tile{256, 240, 384, 360};
    const struct {
        int slot;
        bool alive;
        float x, y;
        bool reaches;
    } cases[] = {
        {1, true, 300, 300, true},                                   // inside
        {2, true, 256 - reach + 1, 300, true},                       // just within reach, left
        {3, true, 256 - reach - 3, 300, false},                      // beyond reach, left
        {4, true, 384 + reach - 1, 360, true},                       // just within reach, right
        {5, false, 300, 300, false},                                 // dead
        {6, true, 384 + 0.7f * reach, 360 + 0.7f * reach, true},     // corner, inside
        {7, true, 384 + 0.72f * reach, 360 + 0.72f * reach, false},  // corner, outside
    };
    std::vector<int> expected;
    for (const auto& light : cases) {
        // The look stays empty, as what reaches a tile is expected to follow from place and power
        // alone.
        table[light.slot] = {light.alive, light.x, light.y, kLampPower, kWarmLampColour, {}};
        // The dead light in slot 5 lies inside the tile, so the flag is tested beside the distance
        // here. lightsForTile has to leave such a light out by itself.
        EXPECT_EQ(light.alive && lightReachesTile(table[light.slot], tile), light.reaches)
            << "slot " << light.slot;
        if (light.reaches) {
            expected.push_back(light.slot);
        }
    }
    // Compared in order too: ascending slots, here 1, 2, 4 and 6.
    EXPECT_EQ(lightsForTile(table, tile), expected);
}

TEST(LightReachTest, TilesCoverTheWindowOnce) {
    // 1280 / 128 = 10 columns and 720 / 120 = 6 rows make the 60 tiles.
    const std::vector<ScreenTile> tiles = screenTiles(1280, 720, 128, 120);
    EXPECT_EQ(tiles.size(), 60u);
    std::vector<int> covered(1280 * 720, 0);
    for (const ScreenTile& tile : tiles) {
        for (int y = tile.top; y < tile.bottom; ++y) {
            for (int x = tile.left; x < tile.right; ++x) {
                ++covered[y * 1280 + x];
            }
        }
    }
    // A gap leaves a pixel at 0 and an overlap takes it to 2 or more, so both lower the number of
    // ones.
    EXPECT_EQ(std::count(covered.begin(), covered.end(), 1), 1280 * 720);
    // A window that the tiles do not divide evenly gets narrower last tiles.
    const std::vector<ScreenTile> odd = screenTiles(300, 130, 128, 120);
    // Columns of 128, 128 and 44 pixels and rows of 120 and 10 make 3 * 2 tiles, the last one cut
    // off at the window's edge.
    EXPECT_EQ(odd.size(), 6u);
    EXPECT_EQ(odd.back().right, 300);
    EXPECT_EQ(odd.back().bottom, 130);
}

TEST(LightLookTest, LampsAreWarmWhiteLightsCoolAndPowerlessLightsDark) {
    const LightLook lamp = lightLook(kLampPower, kWarmLampColour);
    EXPECT_GT(lamp.core.r, lamp.core.b * 2);
    EXPECT_GT(lamp.edge.r, lamp.edge.b * 5);
    const LightLook santa = lightLook(kSantaPower, kWhiteLight);
    EXPECT_GT(santa.edge.b, santa.edge.r);
    EXPECT_LT(santa.core.r, lamp.core.r);  // Santa's own light is the soft one
    // The falloff is one over the reach squared, so a longer reach fades more slowly.
    EXPECT_FLOAT_EQ(santa.falloff, 1.0f / (lightReach(kSantaPower) * lightReach(kSantaPower)));
    const LightLook none = lightLook(0.0f, kWhiteLight);
    // Power zero has to give plain zeros: an infinity or a NaN from a division by a zero reach
    // would fail this comparison.
    EXPECT_EQ(none.core.r + none.edge.b + none.falloff, 0.0f);
}

TEST_F(ShaderSystemLogicTest, MapLampsLightUpAndLeaveTheLightingProgramInUse) {
    auto* map = new _Map();
    for (const auto& [col, row] : kShippedLamps) {
        map->objectLayer[row][col] = cell(kWarmLampCode);
    }
    shaders.initMapLights(map);
    // Unlike updateLights, which ends with no program in use, initMapLights leaves the lighting
    // program selected.
    EXPECT_EQ(fake.inUse, lights);
    for (int slot = 1; slot <= 8; ++slot) {
        EXPECT_EQ(uniform(lights, slotName("lightAlive", slot)), 1.0f);
        EXPECT_EQ(uniform(lights, slotName("lightPower", slot)), kLampPower);
        EXPECT_EQ(uniform(lights, slotName("lightDiffuse", slot), 2), 0.9f);
    }
    EXPECT_EQ(uniform(lights, "lightX[1]"), 2132.0f);
    EXPECT_EQ(uniform(lights, "lightY[1]"), 180.0f);
    // Slots without a lamp are not sent at all, rather than sent as dead.
    for (int slot = 9; slot < kLightSlots; ++slot) {
        EXPECT_FALSE(isSet(lights, slotName("lightAlive", slot))) << slot;
    }
    // The lamp follows the camera from the first tick on.
    map->camX = 1280;
    map->camY = 100;
    _PenguinSystem penguins;
    shaders.updateLights(map, &penguins);
    // Screen place is level place minus camera: 2132 - 1280 = 852 across and 180 - 100 = 80 down.
    EXPECT_EQ(uniform(lights, "lightX[1]"), 852.0f);
    EXPECT_EQ(uniform(lights, "lightY[1]"), 80.0f);
    EXPECT_EQ(fake.inUse, nullptr);
    delete map;
}

// A penguin's slot is 20 plus its kind, whatever its place in the list. The light starts at an
// offset of (25, 55) from the penguin, and each update puts it at (20, 45) less the camera. The
// second penguin, kind 1 at (100, 50), has slot 21 and goes from (125, 105) to (90, 55).
TEST_F(ShaderSystemLogicTest, PenguinsLightTheirKindsSlotAndFollowTheCamera) {
    _PenguinSystem penguins;
    // Spawn order of the shipped level: kinds 2, 1, 3, 0, 5, 4; one stray kind.
    const int kinds[] = {2, 1, 3, 0, 5, 4, 9};
    for (int i = 0; i < 7; ++i) {
        const float x = 100.0f * i;
        const float y = 50.0f * i;
        penguins.penguins.push_back(new _Penguin(x, y, x, y, 0, kinds[i]));
    }
    shaders.initPenguinLights(&penguins);
    EXPECT_EQ(fake.uses.front(), lights);
    EXPECT_EQ(fake.inUse, nullptr);
    // Stops before the seventh penguin, whose kind 9 has no slot. The loop after this one shows
    // that nothing was sent from slot 26 up.
    for (int i = 0; i < 6; ++i) {
        const int slot = 20 + kinds[i];
        EXPECT_EQ(uniform(lights, slotName("lightAlive", slot)), 1.0f);
        EXPECT_EQ(uniform(lights, slotName("lightX", slot)), 100.0f * i + 25);
        EXPECT_EQ(uniform(lights, slotName("lightY", slot)), 50.0f * i + 55);
        EXPECT_EQ(uniform(lights, slotName("lightPower", slot)), kPenguinPower);
    }
    for (int slot = 26; slot < kLightSlots; ++slot) {
        EXPECT_FALSE(isSet(lights, slotName("lightAlive", slot)));
    }

    _Map map;
    map.camX = 30;
    map.camY = 40;
    // Cleared so the count covers one tick. The 19 lamp slots are sent even though this map has no
    // lamps, which makes 38 + 12 = 50 sets.
    fake.uniformSets = 0;
    fake.uses.clear();
    shaders.updateLights(&map, &penguins);
    for (int i = 0; i < 6; ++i) {
        const int slot = 20 + kinds[i];
        EXPECT_EQ(uniform(lights, slotName("lightX", slot)), 100.0f * i + 20 - 30);
        EXPECT_EQ(uniform(lights, slotName("lightY", slot)), 50.0f * i + 45 - 40);
    }
    // Per tick: both coordinates of the 19 lamp slots and of each penguin.
    EXPECT_EQ(fake.uniformSets, 2 * 19 + 2 * 6);
    EXPECT_EQ(fake.uses, (std::vector<ALLEGRO_SHADER*>{lights, nullptr}));
}

// The setters select their own program and release it, so after one of them a caller that wants to
// draw has to select a program again.
TEST_F(ShaderSystemLogicTest, EachSetterPutsItsProgramInUseAndThenNone) {
    shaders.setLight(0, 528, 238, kSantaPower, 1, 1, 1);
    EXPECT_EQ(fake.uses, (std::vector<ALLEGRO_SHADER*>{lights, nullptr}));
    EXPECT_EQ(uniform(lights, "lightX[0]"), 528.0f);
    EXPECT_EQ(uniform(lights, "lightY[0]"), 238.0f);
    EXPECT_EQ(uniform(lights, "lightPower[0]"), 60.0f);
    EXPECT_EQ(uniform(lights, "lightDiffuse[0]", 1), 1.0f);

    fake.uses.clear();
    shaders.setDaylight(1050);
    EXPECT_EQ(fake.uses, (std::vector<ALLEGRO_SHADER*>{lights, nullptr}));
    EXPECT_EQ(uniform(lights, "daylight"), 0.0f);

    fake.uses.clear();
    shaders.setTint(0.3f);
    EXPECT_EQ(fake.uses, (std::vector<ALLEGRO_SHADER*>{shaders.shaderClear, nullptr}));
    EXPECT_EQ(uniform(shaders.shaderClear, "tint"), 0.3f);

    // enableLight works on whatever program is in use.
    fake.uses.clear();
    shaders.useShader(kLightsShader);
    // Makes no use call of its own, hence the single entry in the list. Called with no program
    // selected, its uniform would not reach the lighting program.
    shaders.enableLight(0);
    EXPECT_EQ(uniform(lights, "lightAlive[0]"), 1.0f);
    EXPECT_EQ(fake.uses, (std::vector<ALLEGRO_SHADER*>{lights}));
}

// An unknown number neither selects nor releases a program: the four calls in the loop leave no
// entry between the clear program and the final null.
TEST_F(ShaderSystemLogicTest, UseShaderSelectsOneOrTwoAndIgnoresOthers) {
    shaders.useShader(kLightsShader);
    shaders.useShader(kClearShader);
    for (int other : {0, 3, -1, 14}) {
        shaders.useShader(other);
    }
    shaders.unuseShader();
    EXPECT_EQ(fake.uses, (std::vector<ALLEGRO_SHADER*>{lights, shaders.shaderClear, nullptr}));
}

// A tile reached by n lights is drawn with build n, and one with more than kMaxTileLights falls
// back to the full lighting program. The nine lights share one spot and one power, so a tile gets
// none or all nine, which makes the fallback certain to occur.
TEST_F(ShaderSystemLogicTest, SceneIsDrawnTileByTileThroughTheBuildForItsLightCount) {
    shaders.initLampLights({{66, 5, kWarmLampCode}});
    // Nine lights on one spot: more than a tile build takes.
    for (int slot = 20; slot < 29; ++slot) {
        shaders.lights[slot] = {true,          1000,        600,
                                kPenguinPower, kWhiteLight, lightLook(kPenguinPower, kWhiteLight)};
    }
    // With the camera at 1500 the lamp's 2132 becomes 632 on the screen.
    shaders.updateLightPositions(1500, 0, {});
    shaders.useShader(kLightsShader);
    fake.uses.clear();
    shaders.drawScene(nullptr);
    // Neighbours in a row with the same lights go as one draw.
    ASSERT_LT(fake.draws.size(), 60u);
    // Each of the six tile rows needs at least one draw, so more than six shows that some row was
    // split where its lights change.
    ASSERT_GT(fake.draws.size(), 6u);
    float area = 0;
    for (const FakeShaders::Draw& draw : fake.draws) {
        area += draw.width * draw.height;
        const ScreenTile tile{static_cast<int>(draw.x), static_cast<int>(draw.y),
                              static_cast<int>(draw.x + draw.width),
                              static_cast<int>(draw.y + draw.height)};
        // A joined run can be checked like a single tile: its tiles have the same lights, so the
        // whole run is reached by just those.
        const size_t count = lightsForTile(shaders.lights, tile).size();
        if (count <= kMaxTileLights) {
            EXPECT_EQ(draw.program, shaders.tileShaders[count]);
        } else {
            EXPECT_EQ(draw.program, lights);
        }
    }
    // Exact despite the float sum, because 921600 and the partial sums are whole numbers below
    // 2^24.
    EXPECT_EQ(area, 1280.0f * 720.0f);
    // The tile under the lamp at (632, 180) gets its position and look.
    const ALLEGRO_SHADER* oneLight = shaders.tileShaders[1];
    // The one-light build serves just the tiles that the lamp alone reaches, so the last value
    // kept for it is the lamp's.
    EXPECT_EQ(uniform(shaders.tileShaders[1], "tileShape", 0), 632.0f);
    EXPECT_NE(oneLight, nullptr);
    // Drawing switches between programs and has to end on the lighting program that was selected
    // before it.
    EXPECT_EQ(fake.inUse, lights);
}

// The tile builds wait until play needs them (or the start screen has shown
// its first frame), and are made once: start-up builds only the two
// programs it cannot run without.
TEST(ShaderTileBuildTest, MadeOnceAtTheFirstSceneNotAtStartUp) {
    // Not a fixture test, since the fixture's SetUp has already made the tile builds whose absence
    // is checked here.
    fake = FakeShaders();
    _ShaderSystem shaders;
    shaders.api = &kFakeApi;
    shaders.initShaders();
    EXPECT_EQ(fake.created, 2);
    for (const ALLEGRO_SHADER* tile : shaders.tileShaders) {
        EXPECT_EQ(tile, nullptr);
    }
    shaders.drawScene(nullptr);
    // One build for each light count from 0 to kMaxTileLights, on top of the two programs made at
    // start-up.
    EXPECT_EQ(fake.created, 2 + kMaxTileLights + 1);
    for (const ALLEGRO_SHADER* tile : shaders.tileShaders) {
        EXPECT_NE(tile, nullptr);
    }
    // Neither another scene nor a direct call may build again, so the number of created programs
    // stays the same.
    shaders.drawScene(nullptr);
    shaders.buildTileShaders();
    EXPECT_EQ(fake.created, 2 + kMaxTileLights + 1);
}

// Every build a tile is drawn with holds the lighting program's uniforms as
// they are when it draws: the published ones and the game's own; after the
// first time only what changed is sent again.
TEST_F(ShaderSystemLogicTest, EveryTileBuildGetsTheLightingUniformsKeptCurrent) {
    shaders.initLampLights({{66, 5, kWarmLampCode}, {60, 15, kRedLampCode}});
    const std::vector<PenguinLight> penguins = {{penguinSlot(2), 2400, 375}};
    shaders.initPenguinLightList(penguins);
    shaders.useShader(kLightsShader);
    shaders.enableLight(kSantaLightSlot);
    const char* const perSlot[] = {"lightAlive",   "lightX",       "lightY",    "lightPower",
                                   "lightDiffuse", "lightFalloff", "lightCore", "lightEdge"};
    // The distinct programs among the recorded draws, in the order they first drew.
    auto drawnPrograms = [&]() {
        std::vector<ALLEGRO_SHADER*> programs;
        for (const FakeShaders::Draw& draw : fake.draws) {
            if (std::find(programs.begin(), programs.end(), draw.program) == programs.end()) {
                programs.push_back(draw.program);
            }
        }
        return programs;
    };
    // Columns: camera x, y; Santa's light x, y; snowflakes.
    const struct {
        float camX, camY, santaX, santaY;
        int flakes;
    } ticks[] = {{1500, 0, 328, 358, 400}, {1280, 100, 700, 520, 1050}};
    // The two ticks differ in camera, Santa's light and snowfall, so a build that kept the first
    // tick's values fails in the second.
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.camX);
        shaders.setLight(kSantaLightSlot, tick.santaX, tick.santaY, kSantaPower, 1, 1, 1);
        shaders.updateLightPositions(tick.camX, tick.camY, penguins);
        shaders.setDaylight(tick.flakes);
        // The setters above leave no program in use, and drawScene is called with the lighting
        // program selected.
        shaders.useShader(kLightsShader);
        fake.draws.clear();
        shaders.drawScene(nullptr);
        const std::vector<ALLEGRO_SHADER*> programs = drawnPrograms();
        int tileBuilds = 0;
        for (ALLEGRO_SHADER* program : programs) {
            tileBuilds += program != lights ? 1 : 0;
            for (const char* array : perSlot) {
                for (int slot = 0; slot < kLightSlots; ++slot) {
                    const std::string name = slotName(array, slot);
                    // Demands every slot in every program drawn with, including slots the lighting
                    // program itself never received. Those are expected as zeros.
                    ASSERT_TRUE(isSet(program, name)) << name;
                    const std::vector<float>& held = fake.uniforms[program][name];
                    if (isSet(lights, name)) {
                        EXPECT_EQ(held, fake.uniforms[lights][name]) << name;
                    } else {
                        // A slot the lighting program never got keeps the
                        // language's zero there.
                        EXPECT_EQ(std::count(held.begin(), held.end(), 0.0f),
                                  static_cast<long>(held.size()))
                            << name;
                    }
                }
            }
            EXPECT_EQ(uniform(program, "daylight"), daylightFor(tick.flakes));
        }
        // Guards the loop above: with few tile builds in play it would compare the lighting
        // program mostly with itself.
        EXPECT_GE(tileBuilds, 3);
    }
    // Nothing changed: a second frame sends only each tile's own lights.
    fake.uniformSets = 0;
    shaders.useShader(kLightsShader);
    fake.draws.clear();
    shaders.drawScene(nullptr);
    int tileRunsWithLights = 0;
    for (const FakeShaders::Draw& draw : fake.draws) {
        // The build for no lights has nothing to send for its tile, so its runs are left out of
        // the count.
        tileRunsWithLights += draw.program != shaders.tileShaders[0] ? 1 : 0;
    }
    // Three array sets a run, the same number for one light as for several, because a set counts
    // once however many lights it carries.
    EXPECT_EQ(fake.uniformSets, 3 * tileRunsWithLights);
}

// Through the light map: every run of tiles fills its part of the map
// through the map build for its light count (a run with more lights than a
// build takes walks all 32 slots), each build holding the lighting
// uniforms; the runs along the right and bottom edges take the map's extra
// texel; then one draw through the build that reads the map lights the
// whole scene, with the map on the second texture unit and the window's
// points placed on its texels' centres.
TEST_F(ShaderSystemLogicTest, LightMappedSceneFillsTheMapRunByRunThenLightsItInOneDraw) {
    ALLEGRO_BITMAP* const window = reinterpret_cast<ALLEGRO_BITMAP*>(&fake.programs[31]);
    ALLEGRO_BITMAP* const scene = reinterpret_cast<ALLEGRO_BITMAP*>(&fake.programs[30]);
    shaders.initLampLights({{66, 5, kWarmLampCode}});
    for (int slot = 20; slot < 29; ++slot) {
        shaders.lights[slot] = {true,          1000,        600,
                                kPenguinPower, kWhiteLight, lightLook(kPenguinPower, kWhiteLight)};
    }
    shaders.updateLightPositions(1500, 0, {});
    shaders.setDaylight(400);
    shaders.lightMapped = true;
    shaders.useShader(kLightsShader);
    fake.target = window;
    fake.usesOn.clear();
    shaders.drawScene(scene);

    ASSERT_NE(shaders.lightMap, nullptr);
    EXPECT_EQ(fake.targetSizes, (std::vector<std::pair<int, int>>{{321, 181}}));
    ASSERT_GT(fake.fills.size(), 6u);
    float area = 0;
    float right = 0;
    float bottom = 0;
    bool walkedAllSlots = false;
    for (const FakeShaders::Draw& fill : fake.fills) {
        area += fill.width * fill.height;
        right = std::max(right, fill.x + fill.width);
        bottom = std::max(bottom, fill.y + fill.height);
        // The window tile the fill stands for.
        const ScreenTile tile{static_cast<int>(fill.x) * kLightMapScale,
                              static_cast<int>(fill.y) * kLightMapScale,
                              std::min(static_cast<int>(fill.x + fill.width) * 4, kWindowWidth),
                              std::min(static_cast<int>(fill.y + fill.height) * 4, kWindowHeight)};
        const size_t count = lightsForTile(shaders.lights, tile).size();
        const size_t build = std::min<size_t>(count, kMaxTileLights + 1);
        EXPECT_EQ(fill.program, shaders.mapTileShaders[build]) << fill.x << ", " << fill.y;
        walkedAllSlots = walkedAllSlots || build == kMaxTileLights + 1;
    }
    EXPECT_TRUE(walkedAllSlots);
    EXPECT_EQ(area, 321.0f * 181.0f);
    EXPECT_EQ(right, 321.0f);
    EXPECT_EQ(bottom, 181.0f);
    for (ALLEGRO_SHADER* build : shaders.mapTileShaders) {
        if (isSet(build, "lightX[20]")) {
            EXPECT_EQ(uniform(build, "lightX[20]"), 1000.0f);
            EXPECT_EQ(uniform(build, "lightX[1]"), 632.0f);
        }
    }
    EXPECT_EQ(uniform(shaders.mapTileShaders[1], "tileShape", 0), 632.0f);

    ASSERT_EQ(fake.draws.size(), 1u);
    const FakeShaders::Draw& lit = fake.draws[0];
    EXPECT_EQ(lit.program, shaders.shaderFromMap);
    EXPECT_EQ(lit.x, 0.0f);
    EXPECT_EQ(lit.y, 0.0f);
    EXPECT_EQ(lit.width, 1280.0f);
    EXPECT_EQ(lit.height, 720.0f);
    const auto sampler = fake.samplers[shaders.shaderFromMap]["lightMap"];
    EXPECT_EQ(sampler.first, shaders.lightMap);
    EXPECT_EQ(sampler.second, 1);
    EXPECT_EQ(uniform(shaders.shaderFromMap, "daylight"), daylightFor(400));
    // The fake's texture is padded to 512 x 256 and kept bottom up.
    const float expected[] = {1.0f / (4 * 512), 0.5f / 512, -1.0f / (4 * 256), 180.5f / 256};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(uniform(shaders.shaderFromMap, "lightMapCoords", i), expected[i]) << i;
    }

    // The map keeps no program; the window is the target again, with the
    // lighting program in use as the caller left it.
    std::pair<ALLEGRO_BITMAP*, ALLEGRO_SHADER*> lastOnMap{nullptr, lights};
    for (const auto& use : fake.usesOn) {
        if (use.first == shaders.lightMap) {
            lastOnMap = use;
        }
    }
    EXPECT_EQ(lastOnMap.second, nullptr);
    EXPECT_EQ(fake.target, window);
    EXPECT_EQ(fake.inUse, lights);

    // Off again: per pixel, tile by tile, with no fill.
    shaders.lightMapped = false;
    fake.fills.clear();
    fake.draws.clear();
    shaders.drawScene(scene);
    EXPECT_TRUE(fake.fills.empty());
    EXPECT_GT(fake.draws.size(), 6u);
}

// A light map that cannot be made, or any of its builds that fails, leaves
// the lighting per pixel, says so once in the log, and keeps none of the
// map's builds. Columns: what fails, by the index of the program whose
// build fails (the map's come after the two programs and nine tile builds).
TEST(ShaderLightMapTest, WithoutItsMapOrABuildTheLightingStaysPerPixel) {
    const struct {
        const char* what;
        bool failTarget;
        int failBuild;
    } faults[] = {
        {"the map", true, -1},
        {"the first map build", false, 2 + kMaxTileLights + 1},
        {"the build that reads the map", false, 2 + 2 * (kMaxTileLights + 1) + 1},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        std::filesystem::remove("GameLog.txt");
        fake = FakeShaders();
        fake.failTarget = fault.failTarget;
        fake.failBuild = fault.failBuild;
        {
            _ShaderSystem shaders;
            shaders.api = &kFakeApi;
            shaders.initShaders();
            shaders.lightMapped = true;
            shaders.useShader(kLightsShader);
            shaders.drawScene(nullptr);
            shaders.drawScene(nullptr);
            EXPECT_EQ(shaders.lightMap, nullptr);
            EXPECT_EQ(shaders.shaderFromMap, nullptr);
            for (const ALLEGRO_SHADER* build : shaders.mapTileShaders) {
                EXPECT_EQ(build, nullptr);
            }
            // Two frames of six rows of dark tiles, each row one run.
            EXPECT_TRUE(fake.fills.empty());
            EXPECT_EQ(fake.draws.size(), 2u * 6u);
            for (const FakeShaders::Draw& draw : fake.draws) {
                EXPECT_EQ(draw.program, shaders.tileShaders[0]);
            }
            // Every map build made was destroyed, and the map asked for at
            // most once.
            EXPECT_EQ(fake.destroyed.size(), static_cast<size_t>(fake.created - 2 - 9));
            EXPECT_LE(fake.targetSizes.size(), 1u);
        }
        std::ifstream log("GameLog.txt");
        std::string line;
        std::getline(log, line);
        EXPECT_EQ(line, "Log:  Lighting per pixel: the light map could not be made");
    }
}

TEST_F(ShaderSystemLogicTest, TeardownDestroysEveryProgramAndLogs) {
    std::filesystem::remove("GameLog.txt");
    {
        _ShaderSystem doomed;
        doomed.api = &kFakeApi;
        doomed.initShaders();
        doomed.lightMapped = true;
        doomed.buildTileShaders();
        fake.destroyed.clear();
    }
    EXPECT_EQ(fake.inUse, nullptr);
    // The two programs, the tile builds, the map's builds and the one that
    // reads it; and the map.
    EXPECT_EQ(fake.destroyed.size(), 2u + kMaxTileLights + 1 + kMaxTileLights + 2 + 1);
    EXPECT_EQ(fake.destroyedBitmaps,
              (std::vector<ALLEGRO_BITMAP*>{reinterpret_cast<ALLEGRO_BITMAP*>(&fake.lightMap)}));
    std::ifstream log("GameLog.txt");
    std::string line;
    std::getline(log, line);
    EXPECT_EQ(line, "Log:  Shader system cleaned successfully");
}

// Columns: which call fails, the log line, the status. Programs are created
// lights first (0), then clear (1).
struct StartFault {
    // As in the fake, -1 or an empty string stands for no fault, and each row below sets one of
    // the three.
    int failCreate;
    const char* failAttach;
    int failBuild;
    const char* line;
    int status;
    // A regular expression looked for anywhere in the child's stderr. Empty matches whatever was
    // printed.
    const char* calls;  // what stderr shows of the attachments made
};

// Start-up attaches the vertex shader to both programs before either fragment shader, and builds
// last. The rows depend on that order: when "0:shader_lights.glsl" fails, both vertex attachments
// have already been printed.
TEST(ShaderStartTest, EachFailureEndsTheGameWithItsStatusAndLine) {
    // This style runs the test program again for each exit check instead of just forking, so the
    // child goes through the loop and sets up the fake itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const StartFault faults[] = {
        {0, "", -1, "Error creating GLSL shaders...", kStatusShaderCreate, ""},
        {1, "", -1, "Error creating GLSL shaders...", kStatusShaderCreate, ""},
        {-1, "0:shader_vertex.glsl", -1, "Error attaching shaderLights (/shader_vertex.glsl...)",
         kStatusShaderAttach, "attach 0:shader_vertex.glsl"},
        {-1, "1:shader_vertex.glsl", -1, "Error attaching shaderClear (/shader_vertex.glsl...)...",
         kStatusShaderAttach, "attach 1:shader_vertex.glsl"},
        {-1, "0:shader_lights.glsl", -1, "Error attaching shaderLights (/shader_lights.glsl...)",
         kStatusShaderAttach,
         "attach 0:shader_vertex.glsl\nattach 1:shader_vertex.glsl\nattach 0:shader_lights.glsl"},
        {-1, "1:shader_clear.glsl", -1, "Error attaching shaderClear (/shader_clear.glsl...)...",
         kStatusShaderAttach, "attach 1:shader_clear.glsl"},
        {-1, "", 0, "Error building shaderLights...", kStatusShaderBuild, "shader_clear"},
        {-1, "", 1, "Error building shaderClear...", kStatusShaderBuild, "shader_clear"},
    };
    for (const StartFault& fault : faults) {
        // Removed for each fault, so a line left by the previous one cannot pass for this one's.
        std::filesystem::remove("GameLog.txt");
        fake = FakeShaders();
        fake.failCreate = fault.failCreate;
        fake.failAttach = fault.failAttach;
        fake.failBuild = fault.failBuild;
        EXPECT_EXIT(
            {
                _ShaderSystem starting;
                starting.api = &kFakeApi;
                starting.initShaders();
                std::exit(0);
            },
            ::testing::ExitedWithCode(fault.status), fault.calls)
            << fault.line;
        // The log is a file, so the parent can read what the child wrote before it exited. Only
        // the last line counts, and with no log at all it stays empty and the comparison fails.
        std::ifstream log("GameLog.txt");
        std::string line, last;
        while (std::getline(log, line)) {
            last = line;
        }
        EXPECT_EQ(last, std::string("FATAL:  ") + fault.line);
    }
}

}  // namespace
