#pragma once

#include <cstdint>

#include "map/colors.h"

// Facts about the level format that the map, Santa, the footprints and the
// asset tools all rely on. The colours are the exact 8-bit values that the
// collision and terrain images are tested against.

// The key colours are the map's own (colors.h); the asset tools know them by
// these names.
using KeyColour = MapColor;
constexpr KeyColour kWaterColour = kColorWater;
constexpr KeyColour kWallColour = kColorWall;
constexpr KeyColour kSlickIceColour = kColorSlickIce;
constexpr KeyColour kSnowColour = kColorSnow;

// A water rectangle inside one 32 x 32 cell, as pixel ranges [x1, x2) x [y1, y2)
// relative to the cell's top-left corner.
struct WaterRect {
    int x1, y1, x2, y2;
};

// One row of the water table: the tile numbers that share a water shape, and
// that shape as one or two rectangles.
struct WaterShape {
    int tiles[6];
    int tileCount;
    WaterRect rects[2];
    int rectCount;
};

// Columns: tile numbers, how many, water rectangles, how many.
constexpr int kWaterShapeCount = 9;
extern const WaterShape kWaterShapes[kWaterShapeCount];

// The water rectangles of a tile number; fills out (room for two) and returns
// how many there are. Tile numbers outside the table carry no water, whatever
// their art shows.
int waterRectsOfTile(int tile, WaterRect out[2]);

// What a level file calls each object code: the objects of a level map's
// object layer carry these names, and each covers the cells its rectangle
// spans. Penguins are the codes kPenguinObjectFirst.. by their patrol kind.
struct ObjectName {
    int code;
    const char* name;
};
constexpr int kObjectNameCount = 18;
extern const ObjectName kObjectNames[kObjectNameCount];
// The name of a code, or null for a code no object carries.
const char* nameOfObjectCode(int code);
// The code of a name, or -1.
int objectCodeOfName(const char* name);

constexpr const char* kPenguinObjectName = "penguin";
constexpr const char* kPatrolProperty = "patrol";
constexpr int kPenguinObjectFirst = 20;  // patrol kind 0
constexpr int kPatrolKindCount = 6;
constexpr const char* kStartObjectName = "start";

// Wall bits of a cell, as the walls tileset numbers its tiles (tile n holds
// the walls of bits n): 1 top, 2 left, 4 bottom, 8 right.
constexpr int kWallBitCombinations = 16;
