#pragma once

#include <vector>

#include "canvas.h"

// The tile sheet of polar ("gfx/Tiles1.bmp"): 16 x 8 tiles of 32 x 32 pixels,
// numbered from 1 row by row.
constexpr int kTileSize = 32;
constexpr int kSheetColumns = 16;
constexpr int kSheetRows = 8;
Canvas makeTileSheet();

// The 11 overlay images ("gfx/tileOver_01.png" to "gfx/tileOver_11.png"), in
// the map's overlay order: codes 40, 41, 42, 73, 74, 105, 75, 43, 44, 45, 46.
std::vector<Canvas> makeOverlays();

// The walls tileset of the level maps ("gfx/walls.png"), for the editor
// only: 4 x 4 tiles, tile n showing the wall strips of wall bits n (1 top,
// 2 left, 4 bottom, 8 right) on a clear ground.
Canvas makeWallTiles();
