#pragma once

#include <allegro5/allegro.h>

#include "map/map.h"

// The quick way to lay the visible part of the level down: the whole level's
// tiles made once into one image on the card, and the view's part of it copied
// (or drawn in one call) where every visible cell sits at the same offset.

// The window shows 40 columns; rows tried per frame: 720 / 32 rounded up.
constexpr int kWindowColumns = 40;
constexpr int kVisibleRowSpan = 23;

// Where the view's tiles go: tile (r, c) is drawn with its top-left corner
// at (column + ox, row + oy), column = 32 (c - c0) and row = 32 (r - r0),
// for the cells from (firstRow, firstCol) to (lastRow, lastCol). uniform is
// false when some cells are offset differently from the others (a camera on a
// half pixel rounds the first, partly hidden column or row the other way).
struct TileLayout {
    int c0, r0, firstCol, lastCol, firstRow, lastRow;
    float ox, oy;
    bool uniform;
};

TileLayout tileLayout(float camX, float camY, int columns, int rows);

// The cells from (col0, row0), columns x rows of them, as one opaque image
// from the laid-out terrain; none when the card cannot hold it.
ALLEGRO_BITMAP* makeLevelTilesImage(const LevelImage& terrain, int col0, int row0, int columns,
                                    int rows);

// Copies a rectangle of an opaque bitmap into the target bitmap's texture at
// (dx, dy), clipped to the target, as drawing it with any blender would, but
// without drawing: a software renderer copies memory instead of running a
// pixel program over the whole view. OpenGL keeps a bitmap's rows from the
// bottom up. False when it cannot (a driver without the copy, or a target
// that is not a texture of its own); nothing is drawn then.
bool copyOpaqueRegion(ALLEGRO_BITMAP* source, int sx, int sy, int width, int height, int dx,
                      int dy);
