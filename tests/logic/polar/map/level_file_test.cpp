// The level files: the shipped first level is the built-in level exactly
// (cells, start, and the map's colour images built from it), every kind of
// bad file is refused with a message that names the file and the place,
// and a level keeps its identity through a change of layout only.
#include "map/level_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "map/level_data.h"
#include "map/level_tables.h"
#include "map/map.h"
#include "polar_test_support.h"

namespace {

using Json = nlohmann::json;

std::string shippedPath() {
    return std::string(TEST_DATA_DIR) + "/" + kFirstLevelFile;
}

// Binary mode keeps the bytes as they are, which the comparison with the writer's output needs. A
// file that does not open gives an empty text, and parsing that as JSON throws.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Parsed afresh on each call, so an edit made by one test or table entry does not reach another.
Json shippedJson() {
    return Json::parse(readText(shippedPath()));
}

// Returns a reference into the map, so that callers edit the level in place. A name that is not
// there gives a shared null value instead.
Json& layerNamed(Json& map, const std::string& name) {
    for (Json& layer : map["layers"]) {
        if (layer["name"] == name) {
            return layer;
        }
    }
    static Json none;
    return none;
}

// Removes the objects of a name; returns how many went.
int removeObjects(Json& map, const std::string& name) {
    Json& objects = layerNamed(map, "objects")["objects"];
    int removed = 0;
    // Goes from the back, because erasing an object shifts only those behind it, which have been
    // looked at already. Testing before the decrement also lets the unsigned index stop at 0 and
    // handles an empty list.
    for (size_t i = objects.size(); i-- > 0;) {
        if (objects[i]["name"] == name) {
            objects.erase(i);
            ++removed;
        }
    }
    return removed;
}

// Takes the first match in file order. The result refers into the map, so changing or erasing its
// members changes the level.
Json& firstObject(Json& map, const std::string& name) {
    for (Json& object : layerNamed(map, "objects")["objects"]) {
        if (object["name"] == name) {
            return object;
        }
    }
    static Json none;
    return none;
}

TEST(LevelFileTest, TheShippedFirstLevelHoldsTheBuiltInLevel) {
    const LevelLoad load = readLevelFile(shippedPath());
    ASSERT_TRUE(load.ok()) << load.message;
    const LevelLayers& level = load.level;
    EXPECT_EQ(level.name, "The Ice Map");
    // These two stop the test on a mismatch, since the loops below read 80 x 40 cells.
    ASSERT_EQ(level.columns, 80);
    ASSERT_EQ(level.rows, 40);
    EXPECT_EQ(level.startX, 500);
    EXPECT_EQ(level.startY, 180);
    int differing = 0;
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 80; ++col) {
            // Differences are counted rather than asserted one by one, so a wrong file gives one
            // number instead of thousands of messages. The accessors take the column first, the
            // arrays the row first; array 1 holds the tiles and array 0 the objects.
            differing += level.tile(col, row) != levelData[1][row][col];
            differing += level.object(col, row) != levelData[0][row][col];
        }
    }
    EXPECT_EQ(differing, 0);
}

class LevelFileMapTest : public ::testing::Test {
protected:
    // The art has to be on disk before a test loads a map, since the map's tile sheet comes from
    // it.
    static void SetUpTestSuite() {
        initAllegroForTests();
        writeGameArt();
    }
    void SetUp() override { initAllegroForTests(); }
};

// The colour images as the map has always built them, pixel by pixel from
// the arrays: the terrain is each cell's tile from the sheet, the collision
// image the terrain with the water shapes, then the wall strips, over it.
struct FlatImages {
    // Both images are stored row by row: the pixel (x, y) is at y * kLevelWidth + x.
    std::vector<MapColor> terrain, collision;
};
// Builds the reference images without the map's own code. Terrain is painted first and copied,
// then the water and wall shapes go on the copy only.
FlatImages flatImagesOfTheArrays(ALLEGRO_BITMAP* sheet) {
    FlatImages images;
    // Pixels of a cell whose number is not on the sheet keep this colour.
    images.terrain.assign(static_cast<size_t>(kLevelWidth) * kLevelHeight, kColorEmpty);
    const int sheetColumns = al_get_bitmap_width(sheet) / 32;
    const int sheetTiles = sheetColumns * (al_get_bitmap_height(sheet) / 32);
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            const int tile = levelData[1][y / 32][x / 32];
            if (tile >= 1 && tile <= sheetTiles) {
                // Tile numbers start at 1, so 1 is taken off before the place on the sheet is
                // worked out. On a sheet 16 tiles wide, tile 18 becomes 17: column 1, row 1, so
                // its corner is at (32, 32).
                const ALLEGRO_COLOR c = al_get_pixel(sheet, (tile - 1) % sheetColumns * 32 + x % 32,
                                                     (tile - 1) / sheetColumns * 32 + y % 32);
                unsigned char r = 0;
                unsigned char g = 0;
                unsigned char b = 0;
                al_unmap_rgb(c, &r, &g, &b);
                images.terrain[static_cast<size_t>(y) * kLevelWidth + x] = MapColor{r, g, b};
            }
        }
    }
    images.collision = images.terrain;
    // The right and bottom edges are not painted, so a strip from y to y + 4 is exactly 4 pixels
    // thick.
    const auto fill = [&images](int x0, int y0, int x1, int y1, MapColor color) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                images.collision[static_cast<size_t>(y) * kLevelWidth + x] = color;
            }
        }
    };
    for (int row = 0; row < kMapRows; ++row) {
        for (int col = 0; col < kMapColumns; ++col) {
            const int x = col * 32;
            const int y = row * 32;
            // A tile has at most two water shapes. They are measured from the cell's corner, which
            // is why x and y are added below.
            WaterRect water[2];
            const int count = waterRectsOfTile(levelData[1][row][col], water);
            for (int i = 0; i < count; ++i) {
                fill(x + water[i].x1, y + water[i].y1, x + water[i].x2, y + water[i].y2,
                     kColorWater);
            }
            // Only the low byte carries the wall bits: 1 is the top edge, 2 the left, 4 the bottom
            // and 8 the right. A value of 9 therefore paints the top and right strips. Walls come
            // after the water of the same cell and cover it where they meet.
            const int walls = levelData[0][row][col] & 0xFF;
            if ((walls & 1) != 0) {
                fill(x, y, x + 32, y + 4, kColorWall);
            }
            if ((walls & 2) != 0) {
                fill(x, y, x + 4, y + 32, kColorWall);
            }
            if ((walls & 8) != 0) {
                fill(x + 28, y, x + 32, y + 32, kColorWall);
            }
            if ((walls & 4) != 0) {
                fill(x, y + 28, x + 32, y + 32, kColorWall);
            }
        }
    }
    return images;
}

// Returns a count, so that a failure shows whether a few pixels or the whole image went wrong.
// Both sides are read through the same x and y, however the LevelImage stores its pixels.
size_t pixelsThatDiffer(const std::vector<MapColor>& flat, const LevelImage& image) {
    size_t differ = 0;
    for (int y = 0; y < kLevelHeight; ++y) {
        for (int x = 0; x < kLevelWidth; ++x) {
            const MapColor a = flat[static_cast<size_t>(y) * kLevelWidth + x];
            const MapColor b = image.at(x, y);
            differ += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    }
    return differ;
}

TEST_F(LevelFileMapTest, TheFileBuildsTheSameImagesAsTheArrays) {
    _Map fromArrays;
    ASSERT_EQ(fromArrays.loadLayers(levelData[0], levelData[1]), 0);
    _Map fromFile;
    std::string message;
    ASSERT_EQ(fromFile.loadLevelFile(kFirstLevelFile, &message), 0) << message;
    EXPECT_TRUE(sameImage(fromArrays.terrainMap, fromFile.terrainMap));
    EXPECT_TRUE(sameImage(fromArrays.collisionMap, fromFile.collisionMap));
    EXPECT_EQ(fromArrays.tileLayer.cells(), fromFile.tileLayer.cells());
    EXPECT_EQ(fromArrays.objectLayer.cells(), fromFile.objectLayer.cells());
    // Two maps that agree could still share one mistake in building their images, so both images
    // are also held against ones made straight from the arrays.
    const FlatImages flat = flatImagesOfTheArrays(fromFile.tileSheet);
    EXPECT_EQ(pixelsThatDiffer(flat.terrain, fromFile.terrainMap), 0u);
    EXPECT_EQ(pixelsThatDiffer(flat.collision, fromFile.collisionMap), 0u);
    EXPECT_EQ(fromFile.maxCamX, fromArrays.maxCamX);
    EXPECT_EQ(fromFile.maxCamY, fromArrays.maxCamY);
    float x = 0;
    float y = 0;
    // Puts the camera back to the corner and writes the level's start into x and y, which have to
    // match the constants of the built-in level.
    fromFile.placeAtStart(&x, &y);
    EXPECT_EQ(fromFile.camX, 0);
    EXPECT_EQ(fromFile.camY, 0);
    EXPECT_EQ(x, kSantaStartX);
    EXPECT_EQ(y, kSantaStartY);
}

TEST_F(LevelFileMapTest, ABadFileLeavesTheMapAsItWas) {
    _Map map;
    std::string message;
    // A good level goes in first, so that there is something the bad file could damage.
    ASSERT_EQ(map.loadLevelFile(kFirstLevelFile, &message), 0);
    const int16_t before = map.tileLayer[5][7];
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // map reads it.
    std::ofstream("broken.tmj") << "{\"type\": \"map\"";
    EXPECT_EQ(map.loadLevelFile("broken.tmj", &message), kStatusLevelFileBad);
    // rfind with position 0 matches only at the very start, so this checks that the message begins
    // with the text.
    EXPECT_EQ(message.rfind("broken.tmj: line 1: not a Tiled map", 0), 0u) << message;
    EXPECT_EQ(map.tileLayer[5][7], before);
    EXPECT_TRUE(map.terrainMap);
}

// A bad file: how it is made from the shipped level, and the message it gets
// (after "bad.tmj: ").
struct BadFile {
    const char* what;
    // A function and not a finished string, so the shipped level is read when the test runs and
    // not while the program's globals are being set up.
    std::function<std::string()> text;
    // Only a part of the message: the test searches for it, so it may break off before details
    // such as the parser's own words.
    const char* message;
};

std::string edited(const std::function<void(Json&)>& edit) {
    Json map = shippedJson();
    edit(map);
    return map.dump(1);
}

// Overwrites one cell of a tile layer. Cells are stored row by row, 80 to a row, so (7, 5) is
// entry 5 * 80 + 7 = 407. The value is the number as the file has it, where walls start at 129 and
// 0 means an empty cell.
std::string cellIndex(Json& map, int col, int row, const char* layer, int value) {
    layerNamed(map, layer)["data"][static_cast<size_t>(row) * 80 + col] = value;
    return "";
}

// The first three entries are texts of their own; the others each break the shipped level in one
// place. Limits are tried just past the edge where possible, such as 39 columns of at least 40, or
// wall tile 145 after 144. In the flipped tile, the top bit is Tiled's mark for a horizontal flip,
// and entry 81 is cell (1, 1).
const BadFile kBadFiles[] = {
    {"not JSON", [] { return std::string("Santa's list\n"); },
     "line 1: not a Tiled map (JSON that does not read"},
    {"JSON broken on its third line",
     [] { return std::string("{\n  \"type\": \"map\",\n  \"width\": ]\n}\n"); },
     "line 3: not a Tiled map (JSON that does not read"},
    {"JSON that is not a map", [] { return std::string("{\"type\": \"tileset\"}"); },
     "not a Tiled map (a JSON object with \"type\": \"map\")"},
    {"a map too small", [] { return edited([](Json& m) { m["width"] = 39; }); },
     "the map must be from 40 x 23 to 256 x 256 cells"},
    {"an infinite map", [] { return edited([](Json& m) { m["infinite"] = true; }); },
     "an infinite map: the game needs a fixed size"},
    {"a tile outside the tileset",
     [] { return edited([](Json& m) { cellIndex(m, 7, 5, "ground", 300); }); },
     "layer 'ground', cell (7, 5): tile 300 is not one of the tile sheet's (1 to 128)"},
    {"a wall tile outside its tileset",
     [] { return edited([](Json& m) { cellIndex(m, 3, 2, "walls", 145); }); },
     "layer 'walls', cell (3, 2): tile 145 is not one of the walls tileset's (129 to 144)"},
    {"a flipped tile",
     [] { return edited([](Json& m) { layerNamed(m, "ground")["data"][81] = 0x80000000u + 3; }); },
     "layer 'ground', cell (1, 1): the tile is flipped or turned"},
    {"a cell without ground",
     [] { return edited([](Json& m) { cellIndex(m, 0, 39, "ground", 0); }); },
     "layer 'ground', cell (0, 39): no ground tile"},
    {"a layer of the wrong size",
     [] { return edited([](Json& m) { layerNamed(m, "walls")["data"].erase(0); }); },
     "layer 'walls': not the map's size (80 x 40 cells)"},
    {"a layer stored as base64",
     [] { return edited([](Json& m) { layerNamed(m, "ground")["encoding"] = "base64"; }); },
     "layer 'ground': stored as base64: save it as CSV"},
    {"no walls layer",
     [] { return edited([](Json& m) { layerNamed(m, "walls")["name"] = "fences"; }); },
     "layer 'fences': the game reads the tile layers 'ground' and 'walls'"},
    {"water that does not match its art",
     [] { return edited([](Json& m) { cellIndex(m, 9, 0, "ground", 3); }); },
     "layer 'ground', cell (9, 0): tile 3 shows no water on its left, where the sea is"},
    {"a dolphin without a feeding spot",
     [] { return edited([](Json& m) { removeObjects(m, "dolphin 2 feeding spot"); }); },
     "dolphin 2 has its zones but no feeding spot ('dolphin 2 feeding spot')"},
    {"no start", [] { return edited([](Json& m) { removeObjects(m, "start"); }); },
     "no start: add an object named 'start' where Santa begins"},
    {"a penguin on the sea",
     [] {
         // Object positions are in pixels, so (0, 0) puts the penguin into the first cell, which
         // is sea in the shipped level.
         return edited([](Json& m) {
             Json& penguin = firstObject(m, "penguin");
             penguin["x"] = 0;
             penguin["y"] = 0;
         });
     },
     "layer 'ground', cell (0, 0): a penguin stands on the sea"},
    {"a penguin without its patrol",
     [] { return edited([](Json& m) { firstObject(m, "penguin").erase("properties"); }); },
     "a penguin needs the int property 'patrol', 0 to 5"},
    {"an object the game does not know",
     [] { return edited([](Json& m) { firstObject(m, "fence")["name"] = "igloo"; }); },
     "'igloo': not a name the game knows"},
    {"an object off the map",
     [] { return edited([](Json& m) { firstObject(m, "lamp")["x"] = 5000; }); },
     "'lamp': lies outside the map"},
};

TEST(LevelFileTest, BadFilesAreRefusedWithWhatAndWhere) {
    for (const BadFile& bad : kBadFiles) {
        const LevelLoad load = parseLevel(bad.text(), "bad.tmj");
        EXPECT_FALSE(load.ok()) << bad.what;
        EXPECT_EQ(load.message.rfind("bad.tmj: ", 0), 0u) << bad.what << ": " << load.message;
        EXPECT_NE(load.message.find(bad.message), std::string::npos)
            << bad.what << ": " << load.message;
        // A refused file must not hand over a half-read level.
        EXPECT_TRUE(load.level.tiles.empty()) << bad.what;
    }
}

TEST(LevelFileTest, AFileThatIsNoPlainFileIsRefusedUnread) {
    // A folder is a case of its own, because on Linux a stream can open one and fail only when
    // reading. Creating it again in a later run is no error.
    std::filesystem::create_directories("a_folder.tmj");
    const LevelLoad folder = readLevelFile("a_folder.tmj");
    EXPECT_EQ(folder.message, "a_folder.tmj: not a plain file that can be read");
    const LevelLoad missing = readLevelFile("no_such_level.tmj");
    EXPECT_EQ(missing.message, "no_such_level.tmj: not a plain file that can be read");
}

TEST(LevelFileTest, TheWriterAndTheReaderAgree) {
    const LevelLoad shipped = readLevelFile(shippedPath());
    ASSERT_TRUE(shipped.ok());
    // Compares byte for byte, so the shipped file has to keep the writer's exact layout: the same
    // level saved with other spacing fails here.
    EXPECT_EQ(levelToJson(shipped.level), readText(shippedPath()));
}

TEST(LevelFileTest, IdentityFollowsTheContentNotTheLayout) {
    const LevelLoad shipped = readLevelFile(shippedPath());
    ASSERT_TRUE(shipped.ok());
    const LevelIdentity identity = levelIdentity(shipped.level);
    EXPECT_EQ(identity.name, "The Ice Map");
    // Saved again with another layout and the objects in another order.
    Json map = shippedJson();
    // A reference, so the reversal changes the map itself and lasts for the second half of the
    // test.
    Json& objects = layerNamed(map, "objects")["objects"];
    std::reverse(objects.begin(), objects.end());
    const LevelLoad resaved = parseLevel(map.dump(4), "resaved.tmj");
    ASSERT_TRUE(resaved.ok()) << resaved.message;
    EXPECT_EQ(levelIdentity(resaved.level).dataHash, identity.dataHash);
    // One tile changed.
    cellIndex(map, 20, 20, "ground", layerNamed(map, "ground")["data"][20 * 80 + 20] == 3 ? 12 : 3);
    // Cell (20, 20) became 3, or 12 if it was 3 before, so the content is sure to differ. The
    // objects are still reversed, which the check above showed to leave the hash alone, so a new
    // hash can come only from the tile.
    const LevelLoad edited = parseLevel(map.dump(), "edited.tmj");
    ASSERT_TRUE(edited.ok()) << edited.message;
    EXPECT_NE(levelIdentity(edited.level).dataHash, identity.dataHash);
}

}  // namespace
