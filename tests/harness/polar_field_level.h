// A level of any size for the tests and benches of large levels: a field of
// snow and ice in varied tiles (no sea, so any size is sound), Santa's start
// and both dolphins' zones near the top-left, penguins and a lamp in the far
// corner, walls round a square there. The same size gives the same level.
#pragma once

#include <cstdint>

#include "map/level_file.h"

namespace blackbox {

inline LevelLayers fieldLevel(int columns, int rows) {
    // Dry tiles: snow and its drifts, slick ice and its cracks.
    constexpr int16_t kDryTiles[] = {3, 3, 3, 12, 14, 15, 22, 23, 5, 16, 19, 20, 25, 37, 76, 77};
    constexpr int kDryCount = sizeof kDryTiles / sizeof kDryTiles[0];
    LevelLayers level;
    level.name = "A Field of " + std::to_string(columns) + " x " + std::to_string(rows);
    level.columns = columns;
    level.rows = rows;
    level.startX = 500;
    level.startY = 180;
    level.tiles.resize(static_cast<size_t>(columns) * rows);
    level.objects.assign(static_cast<size_t>(columns) * rows, 0);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const uint32_t hash =
                (static_cast<uint32_t>(col) * 73856093u) ^ (static_cast<uint32_t>(row) * 19349663u);
            level.tiles[static_cast<size_t>(row) * columns + col] =
                kDryTiles[(hash >> 4) % kDryCount];
        }
    }
    const auto put = [&level](int col, int row, int code) {
        int16_t& cell = level.objects[static_cast<size_t>(row) * level.columns + col];
        cell = static_cast<int16_t>((code << 8) | (cell & 0xFF));
    };
    const auto wall = [&level](int col, int row, int bits) {
        int16_t& cell = level.objects[static_cast<size_t>(row) * level.columns + col];
        cell = static_cast<int16_t>(cell | bits);
    };
    // Dolphin 1 to the left of the start, dolphin 2 to the right.
    put(2, 8, 5);
    put(3, 8, 6);
    put(4, 8, 10);
    put(30, 8, 7);
    put(31, 8, 8);
    put(32, 8, 11);
    // A walled square in the far corner with a lamp and two penguins.
    const int right = columns - 3;
    const int bottom = rows - 3;
    for (int i = 0; i < 10; ++i) {
        wall(right - i, bottom - 9, 1);
        wall(right - i, bottom, 4);
        wall(right - 9, bottom - i, 2);
        wall(right, bottom - i, 8);
    }
    put(right - 5, bottom - 5, 105);
    put(right - 2, bottom - 7, 20);
    put(right - 7, bottom - 2, 23);
    return level;
}

}  // namespace blackbox
