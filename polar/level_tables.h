#pragma once

#include <cstdint>

// Facts about the level format that the map, Santa, the footprints and the
// asset tools all rely on. The colours are the exact 8-bit values that the
// collision and terrain images are tested against.

struct KeyColour {
    std::uint8_t r, g, b;
};

// collisionMap: Santa falls into the sea here.
constexpr KeyColour kWaterColour{0, 0, 255};
// collisionMap: a wall strip; Santa cannot move into it.
constexpr KeyColour kWallColour{0, 0, 0};
// collisionMap: slick ice (a colour of the tile art); Santa slides on it.
constexpr KeyColour kSlickIceColour{220, 228, 233};
// terrainMap: snow that takes footprints (a colour of the tile art).
constexpr KeyColour kSnowColour{167, 185, 194};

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
