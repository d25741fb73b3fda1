#include "map/map.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "map/colors.h"
#include "penguins/penguin_system.h"
#include "polar_test_support.h"
#include "santa/santa.h"

namespace {

bool same(MapColor a, MapColor b) {
    return colorEquals(a, b);
}

class MapLoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    void SetUp() override { initAllegroForTests(); }

    // Loads a level of tile 3 with the given changes.
    std::unique_ptr<_Map> load(const FixtureLevel& level) {
        auto map = std::make_unique<_Map>();
        map->loadLayers(level.objects, level.tiles);
        return map;
    }
};

TEST_F(MapLoadTest, CopiesLayersAndSetsLimitsAndOverlayTable) {
    FixtureLevel level;
    level.fillTiles(3);
    level.tiles[5][7] = 42;
    level.setCode(9, 4, 105);
    level.setWalls(9, 4, 15);
    level.setCode(10, 4, -3);
    auto map = load(level);
    EXPECT_EQ(map->tileLayer[5][7], 42);
    EXPECT_EQ(map->objectLayer[4][9], level.objects[4][9]);
    EXPECT_EQ(map->objectCode(9, 4), 105);
    EXPECT_EQ(map->objectCode(10, 4), -3);  // the high byte is a signed byte
    EXPECT_EQ(map->objectCode(-1, 4), 0);
    EXPECT_EQ(map->objectCode(80, 4), 0);
    EXPECT_EQ(map->maxCamX, 1280);
    EXPECT_EQ(map->maxCamY, 520);
    const int codes[kOverlayCount] = {40, 41, 42, 73, 74, 105, 75, 43, 44, 45, 46};
    for (int i = 0; i < kOverlayCount; ++i) {
        EXPECT_EQ(map->overlayCodes[i], codes[i]) << "overlay " << i;
        ASSERT_NE(map->overlayImages[i], nullptr);
    }
    EXPECT_EQ(map->camX, 0);
    EXPECT_EQ(map->scrollDX, 0);
}

TEST_F(MapLoadTest, TerrainHoldsTheTilesAndEmptyCellsShowTheClearColour) {
    FixtureLevel level;
    level.fillTiles(3);
    level.tiles[0][0] = 0;
    level.tiles[39][79] = -4;
    level.tiles[10][20] = 123;
    auto map = load(level);
    for (int y : {0, 31}) {
        for (int x : {0, 31}) {
            EXPECT_TRUE(same(map->terrainMap[y][x], kColorEmpty));
            EXPECT_TRUE(same(map->collisionMap[y][x], kColorEmpty));
            EXPECT_TRUE(same(map->terrainMap[1248 + y][2528 + x], kColorEmpty));
        }
    }
    EXPECT_TRUE(same(map->terrainMap[0][32], tileColor(3)));
    EXPECT_TRUE(same(map->terrainMap[320][640], tileColor(123)));
    EXPECT_TRUE(same(map->terrainMap[351][671], tileColor(123)));
    EXPECT_TRUE(same(map->terrainMap[352][671], tileColor(3)));
    EXPECT_TRUE(same(map->collisionMap[320][640], tileColor(123)));
}

// The water shapes of the collision image, each as a list of rectangles
// [x1, x2) x [y1, y2) inside the cell.
struct WaterCase {
    int tile;
    std::vector<std::array<int, 4>> rects;
};

bool insideAny(const WaterCase& c, int x, int y) {
    for (const auto& r : c.rects) {
        if (x >= r[0] && x < r[2] && y >= r[1] && y < r[3]) {
            return true;
        }
    }
    return false;
}

TEST_F(MapLoadTest, WaterOnlyWhereTheWaterTablePutsIt) {
    const std::vector<WaterCase> cases = {
        {1, {{0, 0, 32, 32}}},
        {101, {{0, 0, 32, 32}}},
        {2, {{0, 0, 15, 32}}},
        {111, {{0, 0, 15, 32}}},
        {7, {{20, 0, 32, 32}}},
        {120, {{20, 0, 32, 32}}},
        {8, {{0, 0, 32, 13}}},
        {75, {{0, 0, 32, 13}}},
        {9, {{0, 0, 32, 15}, {18, 0, 32, 32}}},
        {113, {{0, 0, 32, 15}, {18, 0, 32, 32}}},
        {13, {{0, 16, 32, 32}, {18, 0, 32, 32}}},
        {17, {{0, 0, 32, 15}, {0, 0, 15, 32}}},
        {121, {{0, 0, 15, 32}, {0, 16, 32, 32}}},
        {30, {{0, 12, 32, 32}}},
        {45, {{0, 12, 32, 32}}},
        {3, {}},
        {6, {}},
        {10, {}},
        {122, {}},
    };
    FixtureLevel level;
    level.fillTiles(3);
    for (size_t i = 0; i < cases.size(); ++i) {
        level.tiles[2 + static_cast<int>(i) / 10][2 + static_cast<int>(i) % 10 * 2] =
            static_cast<int16_t>(cases[i].tile);
    }
    auto map = load(level);
    for (size_t i = 0; i < cases.size(); ++i) {
        const int x0 = (2 + static_cast<int>(i) % 10 * 2) * 32;
        const int y0 = (2 + static_cast<int>(i) / 10) * 32;
        int wrong = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const MapColor expected =
                    insideAny(cases[i], x, y) ? kColorWater : tileColor(cases[i].tile);
                if (!same(map->collisionMap[y0 + y][x0 + x], expected)) {
                    ++wrong;
                }
                // The terrain image never carries water.
                if (!same(map->terrainMap[y0 + y][x0 + x], tileColor(cases[i].tile))) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "tile " << cases[i].tile;
    }
}

TEST_F(MapLoadTest, WallBitsDrawBlackStripsOverTileAndWater) {
    FixtureLevel level;
    level.fillTiles(3);
    level.setWalls(10, 10, 15);  // full frame on plain ice
    level.tiles[12][10] = 1;     // full frame on open sea
    level.setWalls(10, 12, 15);
    level.setWalls(20, 10, 1);  // top only
    level.setWalls(22, 10, 2);  // left only
    level.setWalls(24, 10, 4);  // bottom only
    level.setWalls(26, 10, 8);  // right only
    level.setCode(26, 10, 105);
    auto map = load(level);

    auto wall = [&](int col, int row, int x, int y) {
        return same(map->collisionMap[row * 32 + y][col * 32 + x], kColorWall);
    };
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            const bool frame = i < 4 || i >= 28 || j < 4 || j >= 28;
            EXPECT_EQ(wall(10, 10, i, j), frame) << i << "," << j;
            if (!frame) {
                EXPECT_TRUE(same(map->collisionMap[320 + j][320 + i], tileColor(3)));
                EXPECT_TRUE(same(map->collisionMap[384 + j][320 + i], kColorWater));
            } else {
                EXPECT_TRUE(wall(10, 12, i, j));
            }
            EXPECT_EQ(wall(20, 10, i, j), j < 4);
            EXPECT_EQ(wall(22, 10, i, j), i < 4);
            EXPECT_EQ(wall(24, 10, i, j), j >= 28);
            EXPECT_EQ(wall(26, 10, i, j), i >= 28);
        }
    }
    // The terrain image has no walls.
    EXPECT_TRUE(same(map->terrainMap[320][320], tileColor(3)));
}

TEST_F(MapLoadTest, LevelOneLoadsTheBuiltInLevel) {
    _Map map;
    map.loadLevel(1);
    EXPECT_EQ(map.maxCamX, 1280);
    // Santa's start cell, (16, 7), is dry ground.
    const MapColor start = map.collisionAt(16 * 32 + 16, 7 * 32 + 16);
    EXPECT_FALSE(same(start, kColorWater));
    EXPECT_FALSE(same(start, kColorWall));
}

TEST_F(MapLoadTest, ReadsOffTheLevelGiveTheEmptyColour) {
    FixtureLevel level;
    level.fillTiles(1);
    auto map = load(level);
    EXPECT_TRUE(same(map->collisionAt(0, 0), kColorWater));
    EXPECT_TRUE(same(map->collisionAt(-1, 0), kColorEmpty));
    EXPECT_TRUE(same(map->collisionAt(2560, 0), kColorEmpty));
    EXPECT_TRUE(same(map->collisionAt(0, 1280), kColorEmpty));
    EXPECT_TRUE(same(map->terrainAt(5, -3), kColorEmpty));
}

// Laying the tiles out straight from a locked sheet. The sheet here is a
// plain buffer of RGBA bytes: tile t is filled with the bytes (t, 2t, 3t,
// alpha), rows bottom-up (negative pitch) as the library hands out a locked
// texture, or top-down as a memory bitmap.
struct SheetFixture {
    int width, height;
    bool bottomUp;
    std::vector<uint8_t> bytes;
    ALLEGRO_LOCKED_REGION region{};

    SheetFixture(int w, int h, bool upsideDown)
        : width(w), height(h), bottomUp(upsideDown), bytes(static_cast<size_t>(w) * h * 4) {
        const int pitch = width * 4;
        region.format = ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE;
        region.pixel_size = 4;
        region.pitch = bottomUp ? -pitch : pitch;
        region.data = bytes.data() + (bottomUp ? static_cast<size_t>(height - 1) * pitch : 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int tile = y / 32 * (width / 32) + x / 32 + 1;
                setPixel(x, y, static_cast<uint8_t>(tile), 255);
            }
        }
    }
    void setPixel(int x, int y, uint8_t tile, uint8_t alpha) {
        uint8_t* p = static_cast<uint8_t*>(region.data) +
                     static_cast<std::ptrdiff_t>(y) * region.pitch + x * 4;
        p[0] = tile;
        p[1] = static_cast<uint8_t>(2 * tile);
        p[2] = static_cast<uint8_t>(3 * tile);
        p[3] = alpha;
    }
    static MapColor color(int tile) {
        return MapColor{static_cast<uint8_t>(tile), static_cast<uint8_t>(2 * tile),
                        static_cast<uint8_t>(3 * tile)};
    }
};

struct LayoutCase {
    const char* name;
    int sheetWidth, sheetHeight;
    bool bottomUp;
    int tileAtCorner;   // tile of cell (row 3, column 5); every other cell has tile 1
    bool translucent;   // one pixel of tile 1 has alpha 254
    int copiedColumns;  // of the corner cell's 32, the rest are the empty colour
    int copiedRows;
    bool fromOpaqueTiles;
};

TEST(MapTerrainLayout, TilesComeFromTheSheetAndUncoveredPixelsAreEmpty) {
    // clang-format off
    const LayoutCase cases[] = {
        // name                     sheet     up-    tile trans- cols rows opaque
        {"whole opaque tiles",      64, 64,   true,  4,   false, 32,  32,  true},
        {"memory rows top-down",    64, 64,   false, 3,   false, 32,  32,  true},
        {"a translucent pixel",     64, 64,   true,  2,   true,  32,  32,  false},
        {"a cell without a tile",   64, 64,   true,  0,   false, 0,   0,   false},
        {"a tile past the sheet",   64, 64,   true,  5,   false, 0,   0,   false},
        {"a sheet cut mid-tile",    48, 64,   true,  2,   false, 16,  32,  false},
        {"a sheet cut mid-row",     64, 40,   true,  3,   false, 32,  8,   false},
    };
    // clang-format on
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture sheet(c.sheetWidth, c.sheetHeight, c.bottomUp);
        if (c.translucent) {
            sheet.setPixel(7, 9, 1, 254);
        }
        LevelGrid tiles(kMapColumns, kMapRows);
        for (int row = 0; row < kMapRows; ++row) {
            std::fill(tiles[row], tiles[row] + kMapColumns, int16_t{1});
        }
        tiles[3][5] = static_cast<int16_t>(c.tileAtCorner);
        LevelImage terrain;
        const TerrainCopy copy =
            copyTilesToTerrain(sheet.region, c.sheetWidth, c.sheetHeight, tiles, &terrain);
        EXPECT_EQ(copy.everyPixelFromAnOpaqueTile, c.fromOpaqueTiles);
        // Tile 1 everywhere else, the translucent pixel's colour included.
        EXPECT_TRUE(same(terrain[0][0], SheetFixture::color(1)));
        EXPECT_TRUE(same(terrain[9][7], SheetFixture::color(1)));
        EXPECT_TRUE(same(terrain[kLevelHeight - 1][kLevelWidth - 1], SheetFixture::color(1)));
        EXPECT_TRUE(same(terrain[3 * 32 + 31][4 * 32 + 31], SheetFixture::color(1)));
        int wrong = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const bool copied = x < c.copiedColumns && y < c.copiedRows;
                const MapColor want = copied ? SheetFixture::color(c.tileAtCorner) : kColorEmpty;
                wrong += same(terrain[3 * 32 + y][5 * 32 + x], want) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A missing tile sheet or overlay ends the game with a status of its own and
// a log line that names the file.
struct MissingArtCase {
    const char* file;
    int status;
};

class MapMissingArtTest : public ::testing::TestWithParam<MissingArtCase> {};

TEST_P(MapMissingArtTest, EndsWithItsOwnStatusNamingTheFile) {
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    const MissingArtCase c = GetParam();
    std::string dir = std::string("missing_") + std::to_string(c.status) + "_" +
                      std::to_string(std::hash<std::string>()(c.file) % 1000);
    EXPECT_EXIT(
        {
            initAllegroForTests();
            mkdir(dir.c_str(), 0755);
            writeGameArtExcept(dir, c.file);
            if (chdir(dir.c_str()) != 0) {
                std::exit(1);
            }
            FixtureLevel level;
            _Map map;
            map.loadLayers(level.objects, level.tiles);
            std::exit(0);
        },
        ::testing::ExitedWithCode(c.status), "");
    EXPECT_EQ(lastLine(dir + "/GameLog.txt"), std::string("FATAL:  Unable to load ") + c.file);
}

INSTANTIATE_TEST_SUITE_P(Art, MapMissingArtTest,
                         ::testing::Values(MissingArtCase{"gfx/Tiles1.bmp", 211},
                                           MissingArtCase{"gfx/tileOver_01.png", 212},
                                           MissingArtCase{"gfx/tileOver_11.png", 212}));

// Drawing tiles: a sheet with a tile of its own for every cell, so every
// drawn cell can be recognised by colour.
class MapDrawTest : public ::testing::Test {
protected:
    static constexpr int kTargetW = 1400;  // wider and taller than the window,
    static constexpr int kTargetH = 800;   // so nothing drawn is clipped away
    const MapColor kBackground{1, 2, 3};

    void SetUp() override {
        initAllegroForTests();
        map.tileSheet = makeTileSheet(kMapRows * kMapColumns);
        for (int r = 0; r < kMapRows; ++r) {
            for (int c = 0; c < kMapColumns; ++c) {
                map.tileLayer[r][c] = static_cast<int16_t>(r * kMapColumns + c + 1);
            }
        }
        target = makeSolidBitmap(kTargetW, kTargetH, kBackground);
    }
    void TearDown() override { al_destroy_bitmap(target); }

    void draw(float camX, float camY) {
        map.camX = camX;
        map.camY = camY;
        al_set_target_bitmap(target);
        map.drawTiles();
    }
    // Cells visible in the target, found by their colours at every 16th pixel.
    std::set<std::pair<int, int>> cellsSeen() {
        std::set<std::pair<int, int>> cells;
        for (int y = 0; y < kTargetH; y += 8) {
            for (int x = 0; x < kTargetW; x += 8) {
                const MapColor c = pixelAt(target, x, y);
                if (colorEquals(c, kBackground)) {
                    continue;
                }
                const int tile = c.r + ((c.g - 100) << 8) - 1;
                cells.insert({tile % kMapColumns, tile / kMapColumns});
            }
        }
        return cells;
    }
    bool cellAt(int col, int row, int x, int y) {
        return colorEquals(pixelAt(target, x, y), tileColor(row * kMapColumns + col + 1));
    }

    _Map map;
    ALLEGRO_BITMAP* target = nullptr;
};

struct CameraCase {
    float camX, camY;
    int col0, col1, row0, row1;  // cells drawn, inclusive
    int x0, y0;                  // where the first cell lands
};

TEST_F(MapDrawTest, DrawsTheVisibleCellsAtWholePixels) {
    const CameraCase cases[] = {
        {0, 0, 0, 39, 0, 22, 0, 0},
        {1280, 520, 40, 79, 16, 39, 0, -8},
        {16.4f, 0, 0, 40, 0, 22, -16, 0},
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "camera " << c.camX << "," << c.camY);
        al_set_target_bitmap(target);
        al_clear_to_color(toAllegro(kBackground));
        draw(c.camX, c.camY);
        std::set<std::pair<int, int>> expected;
        for (int r = c.row0; r <= c.row1; ++r) {
            for (int col = c.col0; col <= c.col1; ++col) {
                expected.insert({col, r});
            }
        }
        EXPECT_EQ(cellsSeen(), expected);
        // Each cell covers exactly its 32 x 32 pixels from its whole-pixel corner.
        for (int r = c.row0; r <= c.row1; ++r) {
            for (int col = c.col0; col <= c.col1; ++col) {
                const int x = c.x0 + (col - c.col0) * 32;
                const int y = c.y0 + (r - c.row0) * 32;
                ASSERT_TRUE(cellAt(col, r, std::max(x, 0), std::max(y, 0))) << col << "," << r;
                ASSERT_TRUE(cellAt(col, r, x + 31, y + 31)) << col << "," << r;
            }
        }
    }
}

TEST_F(MapDrawTest, CellsWithoutATileAreNotDrawn) {
    map.tileLayer[0][0] = 0;
    map.tileLayer[0][1] = -7;
    draw(0, 0);
    EXPECT_TRUE(colorEquals(pixelAt(target, 5, 5), kBackground));
    EXPECT_TRUE(colorEquals(pixelAt(target, 37, 5), kBackground));
    EXPECT_TRUE(cellAt(2, 0, 70, 5));
}

// Overlays: a lamp post (43 at its foot, 75 above, 105 on top) in column 10,
// rows 8 to 10, and what an actor standing in each nearby cell gets drawn
// over him.
class MapOverlayTest : public MapDrawTest {
protected:
    void SetUp() override {
        MapDrawTest::SetUp();
        for (int i = 0; i < kOverlayCount; ++i) {
            map.overlayCodes[i] = kOverlayCodes[i];
            map.overlayImages[i] = makeSolidBitmap(32, 32, overlayColor(i));
        }
    }
    void setCode(int col, int row, int code) {
        map.objectLayer[row][col] = static_cast<int16_t>((code & 0xFF) << 8);
    }
    // Which (col, row) cells show which overlay after drawing over an actor
    // whose reference point is (px, py).
    std::set<std::tuple<int, int, int>> overlaysOver(float px, float py) {
        al_set_target_bitmap(target);
        al_clear_to_color(toAllegro(kBackground));
        _Penguin penguin(px - 20, py - 42, 0, 0, 0, 0);
        map.drawOverPenguin(&penguin);
        std::set<std::tuple<int, int, int>> found;
        for (int row = 0; row * 32 - map.camY < kTargetH; ++row) {
            for (int col = 0; col * 32 - map.camX < kTargetW && col <= kMapColumns; ++col) {
                const int x = static_cast<int>(col * 32 - map.camX) + 16;
                const int y = static_cast<int>(row * 32 - map.camY) + 16;
                if (x < 0 || y < 0 || x >= kTargetW || y >= kTargetH) {
                    continue;
                }
                for (int i = 0; i < kOverlayCount; ++i) {
                    if (colorEquals(pixelAt(target, x, y), overlayColor(i))) {
                        found.insert({col, row, kOverlayCodes[i]});
                    }
                }
            }
        }
        return found;
    }
    static constexpr int kOverlayCodes[kOverlayCount] = {40, 41, 42, 73, 74, 105,
                                                         75, 43, 44, 45, 46};
};

TEST_F(MapOverlayTest, HeightClassesHideActorsInTheirRowsAndBelow) {
    setCode(10, 10, 43);
    setCode(10, 9, 75);
    setCode(10, 8, 105);
    setCode(30, 5, 46);  // unused in the shipped level, drawn all the same
    using Cells = std::set<std::tuple<int, int, int>>;
    const Cells post = {{10, 10, 43}, {10, 9, 75}, {10, 8, 105}};
    struct Case {
        float px, py;
        Cells expected;
    };
    const Case cases[] = {
        {10 * 32 + 5, 10 * 32 + 5, post},                // at the foot
        {11 * 32 + 31, 10 * 32 + 31, post},              // one column right
        {9 * 32, 10 * 32, post},                         // one column left
        {12 * 32, 10 * 32, {}},                          // two columns right
        {10 * 32, 11 * 32, {}},                          // in front of the foot
        {10 * 32, 9 * 32, {{10, 9, 75}, {10, 8, 105}}},  // behind the middle
        {10 * 32, 8 * 32, {{10, 8, 105}}},               // behind the top
        {10 * 32, 7 * 32 + 31.9f, {}},                   // above the post
        {30 * 32, 5 * 32, {{30, 5, 46}}},                // code 46
        {30 * 32, 6 * 32, {}},                           // class 0 covers its row only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(overlaysOver(c.px, c.py), c.expected) << "actor at " << c.px << "," << c.py;
    }
}

TEST_F(MapOverlayTest, NeighboursOffTheGridHoldNoObject) {
    // Stored row after row, the cells beside the grid's edges would read as
    // the neighbouring row's cells (or the tile layer before the object
    // layer); each holds an overlay code here. The camera is placed where
    // such a wrong overlay would land inside the target.
    setCode(0, 11, 43);                                     // column 80 of row 10
    setCode(79, 9, 43);                                     // column -1 of row 10
    map.tileLayer[39][5] = static_cast<int16_t>(105 << 8);  // row -1 of column 5
    map.tileLayer[38][5] = static_cast<int16_t>(105 << 8);  // row -2 of column 5
    struct Case {
        float camX, camY, px, py;
    };
    const Case cases[] = {
        {1280, 0, 79 * 32 + 5, 10 * 32 + 5},
        {-64, 0, 5, 10 * 32 + 5},
        {0, -96, 5 * 32 + 5, 5},
    };
    for (const Case& c : cases) {
        map.camX = c.camX;
        map.camY = c.camY;
        EXPECT_TRUE(overlaysOver(c.px, c.py).empty()) << "actor at " << c.px << "," << c.py;
        int drawn = 0;
        for (int y = 0; y < kTargetH; y += 4) {
            for (int x = 0; x < kTargetW; x += 4) {
                drawn += colorEquals(pixelAt(target, x, y), kBackground) ? 0 : 1;
            }
        }
        EXPECT_EQ(drawn, 0) << "actor at " << c.px << "," << c.py;
    }
    // On the grid's edge itself the rule works as anywhere else.
    map.camX = 0;
    map.camY = 0;
    setCode(0, 0, 105);
    setCode(1, 0, 105);
    EXPECT_EQ(overlaysOver(5, 5), (std::set<std::tuple<int, int, int>>{{0, 0, 105}, {1, 0, 105}}));
    EXPECT_EQ(overlaysOver(5, 37), (std::set<std::tuple<int, int, int>>{{0, 0, 105}, {1, 0, 105}}));
}

TEST_F(MapOverlayTest, SantaAndPenguinReferencePoints) {
    setCode(10, 10, 43);
    map.camX = 100;
    map.camY = 40;
    // Santa's reference point: camera + screen position + (32, 59). Exactly on
    // the boundary at x = 352 he belongs to column 11, still next to the post.
    _Santa* santa = nullptr;
    writeGameArt();
    santa = new _Santa();
    santa->x = 352 - 100 - 32;
    santa->y = 320 - 40 - 59;
    al_set_target_bitmap(target);
    al_clear_to_color(toAllegro(kBackground));
    map.drawOverSanta(santa);
    EXPECT_TRUE(colorEquals(pixelAt(target, 320 - 100 + 16, 320 - 40 + 16), overlayColor(7)));
    // One pixel further up, his reference point is in row 9: nothing covers him.
    santa->y -= 1;
    al_clear_to_color(toAllegro(kBackground));
    map.drawOverSanta(santa);
    EXPECT_TRUE(colorEquals(pixelAt(target, 320 - 100 + 16, 320 - 40 + 16), kBackground));
    delete santa;
    // A penguin's reference point is its position + (20, 42).
    _Penguin penguin(10 * 32 - 20, 10 * 32 - 42, 0, 0, 0, 0);
    al_clear_to_color(toAllegro(kBackground));
    map.drawOverPenguin(&penguin);
    EXPECT_TRUE(colorEquals(pixelAt(target, 320 - 100 + 16, 320 - 40 + 16), overlayColor(7)));
}

}  // namespace
