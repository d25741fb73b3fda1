/*
 * Answers two kinds of question from constant tables: which parts of a tile are water, and which
 * name goes with an object code. Searches run from the top and stop at the first match, so a tile
 * number, code or name repeated further down would have no effect.
 */
#include "map/level_tables.h"

#include <cstring>

// Cell-relative rectangles of the water shapes.
namespace {
constexpr WaterRect kWhole{0, 0, 32, 32};
// The number in a name is the strip's thickness in pixels: kBottom20 runs from y = 12 to 32, which
// is 20 rows.
constexpr WaterRect kLeft15{0, 0, 15, 32};
constexpr WaterRect kRight12{20, 0, 32, 32};
constexpr WaterRect kTop13{0, 0, 32, 13};
constexpr WaterRect kTop15{0, 0, 32, 15};
constexpr WaterRect kRight14{18, 0, 32, 32};
constexpr WaterRect kBottom16{0, 16, 32, 32};
constexpr WaterRect kBottom20{0, 12, 32, 32};
}  // namespace

// tiles, tile count, rectangles, rectangle count
const WaterShape kWaterShapes[kWaterShapeCount] = {
    {{1, 48, 50, 92, 101}, 5, {kWhole}, 1},
    {{2, 32, 93, 102, 109, 111}, 6, {kLeft15}, 1},
    {{7, 91, 99, 110, 112, 120}, 6, {kRight12}, 1},
    {{8, 18, 72, 74, 75}, 5, {kTop13}, 1},
    {{9, 21, 80, 113}, 4, {kTop15, kRight14}, 2},
    {{13, 69, 100}, 3, {kBottom16, kRight14}, 2},
    {{17, 28}, 2, {kTop15, kLeft15}, 2},
    {{29, 121}, 2, {kLeft15, kBottom16}, 2},
    {{30, 39, 41, 45}, 4, {kBottom20}, 1},
};

int waterRectsOfTile(int tile, WaterRect out[2]) {
    for (const WaterShape& shape : kWaterShapes) {
        // Unused tile slots hold 0, so stopping at tileCount keeps tile 0, a cell without a tile,
        // from matching.
        for (int i = 0; i < shape.tileCount; ++i) {
            if (shape.tiles[i] == tile) {
                for (int r = 0; r < shape.rectCount; ++r) {
                    out[r] = shape.rects[r];
                }
                return shape.rectCount;
            }
        }
    }
    // out is left untouched here; read only as many entries as the returned count.
    return 0;
}

// code, name
const ObjectName kObjectNames[kObjectNameCount] = {
    {5, "dolphin 1 far"}, {6, "dolphin 1 near"}, {10, "dolphin 1 feeding spot"},
    {7, "dolphin 2 far"}, {8, "dolphin 2 near"}, {11, "dolphin 2 feeding spot"},
    {40, "fence"},        {41, "hut wall a"},    {42, "hut wall b"},
    {43, "lamp foot"},    {44, "hut wall c"},    {45, "hut wall d"},
    {46, "hut wall e"},   {73, "hut roof a"},    {74, "hut roof b"},
    {75, "lamp pole"},    {105, "lamp"},         {106, "red lamp"},
};

const char* nameOfObjectCode(int code) {
    for (const ObjectName& entry : kObjectNames) {
        if (entry.code == code) {
            return entry.name;
        }
    }
    // Penguin codes, from 20 on, have no row in the table and also end here.
    return nullptr;
}

int objectCodeOfName(const char* name) {
    for (const ObjectName& entry : kObjectNames) {
        // The match is exact and case-sensitive, and name must not be null. "penguin" and "start"
        // have no row, so they give -1.
        if (std::strcmp(entry.name, name) == 0) {
            return entry.code;
        }
    }
    return -1;
}
