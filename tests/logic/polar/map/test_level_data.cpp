// Facts of the built-in level that the game's rules rely on: where the
// penguins, lamps and dolphins are, the telling stretch by the huts, the
// counts of tiles and walls, and that the level plays: Santa starts on snow,
// can walk to both feeding spots, and every patrol stays out of the sea.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "map/level_data.h"
#include "map/level_tables.h"

namespace {

constexpr int kCols = 80;
constexpr int kRows = 40;
constexpr int kCell = 32;
// The level is 2560 by 1280 pixels. The masks below hold one byte for each pixel, indexed by y *
// kLevelW + x.
constexpr int kLevelW = kCols * kCell;
constexpr int kLevelH = kRows * kCell;

// Takes the column first, while the array wants the layer, then the row, then the column. Layer 1
// holds tile numbers, counted from 1.
int tileAt(int col, int row) {
    return levelData[1][row][col];
}
// A layer 0 entry packs two values: the code in the second byte and the wall bits in the lowest.
// 0x6904 gives code 105 and walls 4. The code is read as signed, so 0xff would come out as -1.
int codeAt(int col, int row) {
    return static_cast<int8_t>((levelData[0][row][col] >> 8) & 0xff);
}
// The bits are 1 for top, 2 for left, 4 for bottom and 8 for right, as the mask below draws them.
// A cell walled on every side has 15.
int wallsAt(int col, int row) {
    return levelData[0][row][col] & 0xff;
}

bool tileHasWater(int tile) {
    WaterRect rects[2];
    return waterRectsOfTile(tile, rects) > 0;
}

// True only for a single rectangle that covers the whole cell. A tile filled by two half
// rectangles would not count.
bool tileIsOpenSea(int tile) {
    WaterRect rects[2];
    return waterRectsOfTile(tile, rects) == 1 && rects[0].x1 == 0 && rects[0].y1 == 0 &&
           rects[0].x2 == kCell && rects[0].y2 == kCell;
}

// Whether the tile's water reaches the cell's left (or right) edge from top to bottom.
bool waterAlongSide(int tile, bool left) {
    WaterRect rects[2];
    int n = waterRectsOfTile(tile, rects);
    for (int i = 0; i < n; ++i) {
        // One rectangle has to span the full height by itself; two stacked ones that reach the
        // edge together are not recognised.
        bool fullHeight = rects[i].y1 == 0 && rects[i].y2 == kCell;
        if (fullHeight && (left ? rects[i].x1 == 0 : rects[i].x2 == kCell)) {
            return true;
        }
    }
    return false;
}

// Returns (column, row) pairs in reading order, row by row, and an empty list if no cell has the
// code. Callers that compare against a list in another order sort both first.
std::vector<std::pair<int, int>> cellsWithCode(int code) {
    std::vector<std::pair<int, int>> cells;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (codeAt(col, row) == code) {
                cells.emplace_back(col, row);
            }
        }
    }
    return cells;
}

// The blue and black of the collision image, built the way the map builds
// it: water rectangles of each tile, then the wall strips. The tile art adds
// neither colour (the art tests check that).
struct CollisionMask {
    // Water and walls are kept apart because the patrol test asks about water alone, while walking
    // is stopped by either.
    std::vector<uint8_t> water = std::vector<uint8_t>(kLevelW * kLevelH, 0);
    std::vector<uint8_t> wall = std::vector<uint8_t>(kLevelW * kLevelH, 0);

    CollisionMask() {
        for (int row = 0; row < kRows; ++row) {
            for (int col = 0; col < kCols; ++col) {
                int x0 = col * kCell;
                int y0 = row * kCell;
                WaterRect rects[2];
                int n = waterRectsOfTile(tileAt(col, row), rects);
                for (int i = 0; i < n; ++i) {
                    fill(water, x0 + rects[i].x1, y0 + rects[i].y1, x0 + rects[i].x2,
                         y0 + rects[i].y2);
                }
                int bits = wallsAt(col, row);
                // Each wall is a strip 4 pixels thick along the inside of its cell's edge. For
                // column 2, row 1, the cell starts at (64, 32), so bit 4 fills y 60 to 63 across x
                // 64 to 95.
                if (bits & 1)
                    fill(wall, x0, y0, x0 + 32, y0 + 4);
                if (bits & 2)
                    fill(wall, x0, y0, x0 + 4, y0 + 32);
                if (bits & 8)
                    fill(wall, x0 + 28, y0, x0 + 32, y0 + 32);
                if (bits & 4)
                    fill(wall, x0, y0 + 28, x0 + 32, y0 + 32);
            }
        }
    }
    // The right and bottom ends are exclusive. Nothing is clipped, so callers must pass rectangles
    // that lie inside the level.
    static void fill(std::vector<uint8_t>& m, int x1, int y1, int x2, int y2) {
        for (int y = y1; y < y2; ++y) {
            std::fill(m.begin() + y * kLevelW + x1, m.begin() + y * kLevelW + x2, 1);
        }
    }
    bool isWater(int x, int y) const { return water[y * kLevelW + x] != 0; }
    // Expects coordinates inside the level; floodFrom checks the bounds before it asks.
    bool blocked(int x, int y) const {
        return water[y * kLevelW + x] != 0 || wall[y * kLevelW + x] != 0;
    }
};

// Built on first use and shared afterwards, since filling over three million pixels for each query
// would be far too slow.
const CollisionMask& mask() {
    static const CollisionMask instance;
    return instance;
}

// Pixels that can be reached on foot from a start pixel, four-connected,
// water and walls blocked.
std::vector<uint8_t> floodFrom(int sx, int sy) {
    std::vector<uint8_t> seen(kLevelW * kLevelH, 0);
    std::queue<std::pair<int, int>> open;
    open.emplace(sx, sy);
    // Pixels are marked when they enter the queue, not when they leave it, so none is queued
    // twice. The start itself is not tested for obstacles; SantaStartsOnOpenSnow checks that it is
    // free.
    seen[sy * kLevelW + sx] = 1;
    const int dx[] = {1, -1, 0, 0};
    const int dy[] = {0, 0, 1, -1};
    while (!open.empty()) {
        auto [x, y] = open.front();
        open.pop();
        for (int d = 0; d < 4; ++d) {
            int nx = x + dx[d];
            int ny = y + dy[d];
            // Must come before the index is computed: an nx of -1 would otherwise land on the last
            // pixel of the row above.
            if (nx < 0 || ny < 0 || nx >= kLevelW || ny >= kLevelH) {
                continue;
            }
            int i = ny * kLevelW + nx;
            if (!seen[i] && !mask().blocked(nx, ny)) {
                seen[i] = 1;
                open.emplace(nx, ny);
            }
        }
    }
    return seen;
}

// Santa's start: screen (500, 180) with the camera at (0, 0); his foot point
// is 32 right of and 59 below that.
constexpr int kStartFootX = 500 + 32;
// The foot point works out at (532, 239), the same point that the art test looks up on the tile
// sheet.
constexpr int kStartFootY = 180 + 59;

// The flood runs once and its result serves both the feeding spot test and the edge test.
const std::vector<uint8_t>& reachable() {
    static const std::vector<uint8_t> seen = floodFrom(kStartFootX, kStartFootY);
    return seen;
}

// One reached pixel is enough, so a cell that is partly water or wall still counts as reached.
bool cellReached(int col, int row) {
    for (int y = row * kCell; y < row * kCell + kCell; ++y) {
        for (int x = col * kCell; x < col * kCell + kCell; ++x) {
            if (reachable()[y * kLevelW + x]) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

TEST(LevelData, RowZeroOfTheTileLayer) {
    const std::vector<int> expected = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 3, 3, 3,
                                       3, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                                       5, 5, 5, 5, 5, 5, 5, 5, 6, 3, 3, 3, 3, 7};
    for (int col = 0; col < kCols; ++col) {
        // The list covers columns 0 to 41; the remaining columns up to 79 must hold tile 1.
        int want = col < static_cast<int>(expected.size()) ? expected[col] : 1;
        EXPECT_EQ(tileAt(col, 0), want) << "column " << col;
    }
}

TEST(LevelData, HutStretchOfColumns23To32) {
    const int tiles[3][2] = {{51, 52}, {65, 66}, {62, 60}};
    const int codes[3][2] = {{73, 74}, {44, 45}, {0, 0}};
    const int walls[3] = {0, 4, 1};
    for (int i = 0; i < 3; ++i) {
        int row = 19 + i;
        for (int col = 23; col <= 32; ++col) {
            // The stretch repeats every two columns: column 23 takes the first entry of each pair
            // and column 24 the second. Walls 4 in row 20 and 1 in row 21 meet at the shared edge,
            // making a barrier 8 pixels thick from y 668 to 675.
            int k = (col - 23) % 2;
            EXPECT_EQ(tileAt(col, row), tiles[i][k]) << col << "," << row;
            EXPECT_EQ(codeAt(col, row), codes[i][k]) << col << "," << row;
            EXPECT_EQ(wallsAt(col, row), walls[i]) << col << "," << row;
        }
    }
}

TEST(LevelData, OnePenguinStartOfEachKindAtItsCell) {
    const std::map<int, std::pair<int, int>> starts = {{20, {22, 18}}, {21, {46, 17}},
                                                       {22, {48, 8}},  {23, {68, 17}},
                                                       {24, {9, 28}},  {25, {27, 25}}};
    for (const auto& [code, cell] : starts) {
        auto cells = cellsWithCode(code);
        // Stops the test before cells[0] is read from an empty list, and also rejects a second
        // start with the same code.
        ASSERT_EQ(cells.size(), 1u) << "code " << code;
        EXPECT_EQ(cells[0], cell) << "code " << code;
    }
}

TEST(LevelData, EightLampsEachTopOfAThreeCellStack) {
    const std::vector<std::pair<int, int>> lamps = {{66, 5},  {3, 9},   {25, 9},  {61, 15},
                                                    {34, 20}, {46, 23}, {10, 32}, {67, 35}};
    auto cells = cellsWithCode(105);
    // cellsWithCode orders by row, while pairs sort by column first. Sorting both lists makes the
    // comparison independent of order.
    std::sort(cells.begin(), cells.end());
    auto want = lamps;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(cells, want);
    for (auto [col, row] : lamps) {
        // Below each lamp's 105 come 75 and then 43. OverlayCounts finds eight of each code in the
        // level, so none of them stands outside these stacks.
        EXPECT_EQ(codeAt(col, row + 1), 75) << col << "," << row;
        EXPECT_EQ(codeAt(col, row + 2), 43) << col << "," << row;
    }
    EXPECT_TRUE(cellsWithCode(106).empty());
}

TEST(LevelData, DolphinZonesOnExactlyTheirCells) {
    auto inRange = [](int col, int row, int c0, int c1, int r0, int r1) {
        return col >= c0 && col <= c1 && row >= r0 && row <= r1;
    };
    struct Zone {
        int code;
        size_t count;
        int c0, c1, r0, r1;  // every cell of the zone lies in this box
    };
    // Count and box together fix most zones. Code 5 has 12 cells in a 2 by 6 box and so fills it.
    // Code 8 has 7 in a box of 12, which is what remains after the 5 cells of code 11. For code 7
    // the box is only a bound: 13 cells share the 16 that are left.
    const Zone zones[] = {
        {10, 5, 61, 61, 32, 36}, {6, 5, 62, 62, 32, 36}, {5, 12, 63, 64, 32, 37},
        {11, 5, 9, 9, 17, 21},   {8, 7, 8, 9, 16, 21},   {7, 13, 6, 9, 15, 21},
    };
    for (const Zone& z : zones) {
        auto cells = cellsWithCode(z.code);
        EXPECT_EQ(cells.size(), z.count) << "code " << z.code;
        for (auto [col, row] : cells) {
            EXPECT_TRUE(inRange(col, row, z.c0, z.c1, z.r0, z.r1))
                << "code " << z.code << " at " << col << "," << row;
        }
    }
}

TEST(LevelData, LeftWallOnColumnZeroAndSeaAlongTheBottom) {
    for (int row = 2; row <= 37; ++row) {
        // Tests the left bit alone, so these cells may have other walls as well.
        EXPECT_TRUE(wallsAt(0, row) & 2) << "row " << row;
    }
    for (int row = 38; row <= 39; ++row) {
        for (int col = 0; col < kCols; ++col) {
            EXPECT_EQ(tileAt(col, row), 1) << col << "," << row;
        }
    }
}

TEST(LevelData, OverlayCounts) {
    const std::map<int, int> want = {{40, 71}, {41, 6},  {42, 3},  {43, 8}, {44, 17}, {45, 20},
                                     {46, 0},  {73, 23}, {74, 23}, {75, 8}, {105, 8}};
    for (const auto& [code, count] : want) {
        EXPECT_EQ(static_cast<int>(cellsWithCode(code).size()), count) << "code " << code;
    }
    for (auto [col, row] : cellsWithCode(40)) {
        EXPECT_EQ(tileAt(col, row), 37) << col << "," << row;
    }
}

TEST(LevelData, TileAndWallCounts) {
    std::map<int, int> tiles;
    int topOnly = 0, bottomOnly = 0, bottomOnFence = 0, framed = 0, framedBlocks = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            int t = tileAt(col, row);
            ++tiles[t];
            EXPECT_GE(t, 1);
            EXPECT_LE(t, 123) << "the sheet's tiles run to 123 at least";
            int w = wallsAt(col, row);
            // Equality, not a bit test: a cell with both top and bottom walls counts in neither
            // total. The last two totals of this kind are subsets, as 69 of the 127 bottom walls
            // stand on tile 37 and 24 of the 27 framed cells on tile 76.
            topOnly += w == 1;
            bottomOnly += w == 4;
            bottomOnFence += w == 4 && t == 37;
            framed += w == 15;
            framedBlocks += w == 15 && t == 76;
        }
    }
    EXPECT_EQ(tiles[1], 1320);
    EXPECT_EQ(tiles[3], 487);
    EXPECT_EQ(tiles[5], 246);
    EXPECT_EQ(topOnly, 95);
    EXPECT_EQ(bottomOnly, 127);
    EXPECT_EQ(bottomOnFence, 69);
    EXPECT_EQ(framed, 27);
    EXPECT_EQ(framedBlocks, 24);
}

TEST(LevelData, SantaStartsOnOpenSnow) {
    int col = kStartFootX / kCell;
    int row = kStartFootY / kCell;
    EXPECT_EQ(col, 16);
    EXPECT_EQ(row, 7);
    EXPECT_EQ(tileAt(col, row), 3);
    EXPECT_EQ(codeAt(col, row), 0);
    // The flood fill depends on this: it starts here without checking the pixel, so a blocked
    // start would make the reachability tests meaningless.
    EXPECT_FALSE(mask().blocked(kStartFootX, kStartFootY));
}

TEST(LevelData, BothFeedingSpotsCanBeReachedOnFoot) {
    for (int code : {10, 11}) {
        auto cells = cellsWithCode(code);
        // Without this check a level that lacks the code would pass, because the loop below would
        // have nothing to look at.
        ASSERT_FALSE(cells.empty());
        for (auto [col, row] : cells) {
            EXPECT_TRUE(cellReached(col, row)) << "code " << code << " at " << col << "," << row;
        }
    }
}

TEST(LevelData, FeedingSpotsLieAtTheWatersEdgeOnTheDolphinsSide) {
    // The first dolphin rises 80 pixels left of Santa, the second 95 pixels
    // right of him: the cells it appears over are open sea.
    for (auto [col, row] : cellsWithCode(10)) {
        EXPECT_TRUE(waterAlongSide(tileAt(col, row), true)) << col << "," << row;
        // Four cells are 128 pixels, more than either dolphin's distance from Santa. The zones lie
        // in columns 61 and 9, so the columns looked at, 57 to 60 and 10 to 13, stay inside the
        // grid.
        for (int c = col - 4; c < col; ++c) {
            EXPECT_TRUE(tileIsOpenSea(tileAt(c, row))) << c << "," << row;
        }
    }
    for (auto [col, row] : cellsWithCode(11)) {
        EXPECT_TRUE(waterAlongSide(tileAt(col, row), false)) << col << "," << row;
        for (int c = col + 1; c <= col + 4; ++c) {
            EXPECT_TRUE(tileIsOpenSea(tileAt(c, row))) << c << "," << row;
        }
    }
}

TEST(LevelData, EveryPatrolStaysOnIceOrSnow) {
    struct Patrol {
        // One of dx and dy is zero, so each patrol runs along a single axis, to the right or
        // downwards.
        int code, dx, dy;  // turning point in pixels from the start
    };
    const Patrol patrols[] = {{20, 352, 0}, {21, 448, 0}, {22, 256, 0},
                              {23, 320, 0}, {24, 0, 224}, {25, 0, 224}};
    for (const Patrol& p : patrols) {
        auto cells = cellsWithCode(p.code);
        ASSERT_EQ(cells.size(), 1u);
        int x0 = cells[0].first * kCell;
        int y0 = cells[0].second * kCell;
        // Walks the path in steps of 2 pixels, both ends included. Code 20 starts in cell (22,
        // 18), so x runs from 704 to 1056 while y stays at 576.
        for (int s = 0; s <= std::max(p.dx, p.dy); s += 2) {
            int x = x0 + (p.dx ? s : 0);
            int y = y0 + (p.dy ? s : 0);
            // The cell of the image's corner and the penguin's foot point.
            EXPECT_FALSE(tileHasWater(tileAt(x / kCell, y / kCell))) << "code " << p.code;
            // The point is half the penguin picture's width of 40 across and 6 pixels above the
            // bottom of its 48. Only water is tested here; walls on the path would not fail this
            // test.
            EXPECT_FALSE(mask().isWater(x + 20, y + 42)) << "code " << p.code << " at " << x;
        }
    }
}

TEST(LevelData, SeaAndWallsKeepSantaFromTheGridsEdge) {
    constexpr int kMargin = 32;
    for (int y = 0; y < kLevelH; ++y) {
        for (int x = 0; x < kLevelW; ++x) {
            if (reachable()[y * kLevelW + x]) {
                // Reached pixels must have x from 32 to 2527 and y from 32 to 1247, which keeps
                // Santa out of the outermost ring of cells. ASSERT ends the test at the first
                // stray pixel, where EXPECT could print a message for thousands.
                ASSERT_TRUE(x >= kMargin && x < kLevelW - kMargin && y >= kMargin &&
                            y < kLevelH - kMargin)
                    << "reached " << x << "," << y;
            }
        }
    }
}
