#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A level as a map file of the Tiled editor, in its JSON format (.tmj):
// the tile layer "ground" on the game's tile sheet, the tile layer "walls"
// on the walls tileset, object layers holding the named things of
// kObjectNames, the penguins ("penguin", with an int property "patrol") and
// Santa's "start", and the map property "name". docs/making-levels.md
// describes it for level makers.

constexpr int kMinLevelColumns = 40;  // one window across
constexpr int kMinLevelRows = 23;     // one window down
constexpr int kMaxLevelSide = 256;    // cells, either way
// The game's tile sheet: gfx/Tiles1.bmp, 16 x 8 tiles of 32 pixels.
constexpr int kTileSheetTileCount = 128;
// A level file larger than this is refused before it is read.
constexpr long kMaxLevelFileBytes = 16L << 20;

// The cells of a level, row by row, as the map holds them.
struct LevelLayers {
    std::string name;
    int columns = 0;
    int rows = 0;
    std::vector<int16_t> tiles;    // tile numbers of the sheet, from 1
    std::vector<int16_t> objects;  // object code in the high byte, wall bits in the low
    int startX = 0;                // Santa's sprite's top-left corner, level pixels
    int startY = 0;

    int16_t tile(int col, int row) const { return tiles[static_cast<size_t>(row) * columns + col]; }
    int16_t object(int col, int row) const {
        return objects[static_cast<size_t>(row) * columns + col];
    }
};

// What reading a level gave: the level, or what is wrong with it (the file
// named first, then where: "FILE: layer 'ground', cell (3, 4): ...").
struct LevelLoad {
    LevelLayers level;
    std::string message;
    bool ok() const { return message.empty(); }
};

// Parses and checks a level held in text; fileName only names it in messages.
LevelLoad parseLevel(std::string_view text, const std::string& fileName);
// Reads a plain file of at most kMaxLevelFileBytes, then as parseLevel.
LevelLoad readLevelFile(const std::string& path);

// The checks the level compiler makes, on layers already read: the water
// matches its art, every dolphin has a feeding spot, penguins stand on land,
// Santa starts on the level. Empty when the level is sound.
std::string checkLevel(const LevelLayers& level, const std::string& fileName);

// The level as a Tiled JSON map, with the tilesets' images at
// ../gfx/ relative to the file (the file lives in data/levels/).
std::string levelToJson(const LevelLayers& level);

// What names a level in a replay: its name and a hash of what it holds
// (size, cells and start), so that the same level under another file name,
// or saved again by Tiled, keeps its identity and any edit changes it.
struct LevelIdentity {
    std::string name;
    uint64_t dataHash = 0;
};
LevelIdentity levelIdentity(const LevelLayers& level);
