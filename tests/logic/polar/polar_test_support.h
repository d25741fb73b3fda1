#pragma once

#include <allegro5/allegro.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "map/colors.h"
#include "map/map.h"

// Shared helpers of the polar logic tests: Allegro without a display (all
// bitmaps in memory), art written to files in the working directory, small
// fixture levels and pixel reads.

void initAllegroForTests();

ALLEGRO_COLOR toAllegro(MapColor c);
MapColor pixelAt(ALLEGRO_BITMAP* bitmap, int x, int y);

// A memory bitmap of one colour; the caller owns it.
ALLEGRO_BITMAP* makeSolidBitmap(int w, int h, MapColor color);
// Writes an image of one colour to path (folders are made as needed). With a
// marker, the right half of the image is white, so a flipped draw shows.
void writeImage(const std::string& path, int w, int h, MapColor color, bool marker = false);

// The colour each fixture tile carries: unique per tile number.
MapColor tileColor(int tile);
// A tile sheet of tileCount tiles, 16 to a row, each filled with tileColor.
ALLEGRO_BITMAP* makeTileSheet(int tileCount);

// Writes everything the game's objects load at start-up into the working
// directory: the tile sheet, the overlays, Santa's images (slot i in
// santaSlotColor(i)) and the other objects' art.
void writeGameArt(const std::string& directory = ".");
void writeGameArtExcept(const std::string& directory, const std::string& missing);
MapColor santaSlotColor(int slot);
MapColor overlayColor(int index);

// A level with every tile and object zero, to be filled in by a test.
struct FixtureLevel {
    int16_t objects[kMapRows][kMapColumns] = {};
    int16_t tiles[kMapRows][kMapColumns] = {};
    void fillTiles(int tile);
    void setCode(int col, int row, int code);  // keeps the cell's wall bits
    void setWalls(int col, int row, int bits);
};

// A map whose colour images are all empty colour and whose camera limits are
// those of the level, without any art: tests paint the pixels they need.
std::unique_ptr<_Map> makeBlankMap();

std::vector<std::string> readLines(const std::string& path);
std::string lastLine(const std::string& path);
