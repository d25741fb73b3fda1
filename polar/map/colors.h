#pragma once

#include <allegro5/allegro.h>

#include <cstdint>

// One pixel of the map's colour images. Every colour test compares red,
// green and blue exactly as 8-bit values, so three bytes keep all that the
// game ever asks of a pixel (and a quarter of a four-float colour's size).
struct MapColor {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// Key colours of the map's colour images, as (r, g, b).
//   image          colour            meaning
constexpr MapColor kColorWater{0, 0, 255};         // collision: Santa falls into the sea
constexpr MapColor kColorWall{0, 0, 0};            // collision: Santa cannot move into it
constexpr MapColor kColorSlickIce{220, 228, 233};  // collision: Santa slides
constexpr MapColor kColorSnow{167, 185, 194};      // terrain: takes footprints
// What a cell without a tile (and any point off the level) reads as in both
// colour images: no tile's pixels are laid there.
constexpr MapColor kColorEmpty{255, 0, 255};

// True when red, green and blue are exactly equal; alpha is never compared.
bool colorEquals(ALLEGRO_COLOR a, ALLEGRO_COLOR b);
bool colorEquals(MapColor a, MapColor b);
bool colorEquals(MapColor a, ALLEGRO_COLOR b);

// True when bit n of value is set, with bits counted from 1: bits 1 and 3 of
// 5 are set, bit 2 is not.
bool isBitSet(int value, int n);
