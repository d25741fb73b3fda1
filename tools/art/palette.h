#pragma once

// The shared night palette: cool blues and greys for the ice world, warm
// reds and golds for Santa, the huts and the lamps. Outlines are a deep
// navy, never pure black, and no colour is pure blue: the map's collision
// image reserves (0, 0, 0) for walls and (0, 0, 255) for water.
#include "canvas.h"
#include "map/level_tables.h"

namespace pal {

constexpr Rgba key(KeyColour k) {
    return rgb(k.r, k.g, k.b);
}

constexpr Rgba kOutline = rgb(22, 26, 46);
constexpr Rgba kShadowInk = rgb(40, 46, 74);

// Snow: the middle tone is the footprint key colour.
constexpr Rgba kSnow = key(kSnowColour);
constexpr Rgba kSnowShade = rgb(146, 164, 180);
constexpr Rgba kSnowDeep = rgb(122, 140, 162);
constexpr Rgba kSnowLight = rgb(188, 203, 212);
constexpr Rgba kSnowBright = rgb(210, 222, 230);

// Slick ice: the middle tone is the sliding key colour.
constexpr Rgba kIce = key(kSlickIceColour);
constexpr Rgba kIceCrack = rgb(176, 200, 216);
constexpr Rgba kIceCrackDeep = rgb(150, 180, 204);
constexpr Rgba kIceGlint = rgb(244, 248, 251);

// Ice and snow cliffs above the water line.
constexpr Rgba kCliffTop = rgb(198, 214, 226);
constexpr Rgba kCliff = rgb(132, 164, 192);
constexpr Rgba kCliffDark = rgb(104, 134, 168);

// Sea: dark and blue-green, lighter where it catches the moon.
constexpr Rgba kSeaDeep = rgb(14, 34, 62);
constexpr Rgba kSea = rgb(20, 48, 84);
constexpr Rgba kSeaLight = rgb(34, 72, 112);
constexpr Rgba kSeaFoam = rgb(70, 112, 150);

// Wood, stone, warm accents.
constexpr Rgba kWoodLight = rgb(164, 108, 66);
constexpr Rgba kWood = rgb(124, 78, 48);
constexpr Rgba kWoodDark = rgb(84, 52, 36);
constexpr Rgba kStoneLight = rgb(136, 138, 150);
constexpr Rgba kStone = rgb(100, 102, 118);
constexpr Rgba kStoneDark = rgb(70, 72, 90);
constexpr Rgba kRedLight = rgb(232, 88, 84);
constexpr Rgba kRed = rgb(196, 42, 52);
constexpr Rgba kRedDark = rgb(128, 26, 44);
constexpr Rgba kGold = rgb(252, 206, 96);
constexpr Rgba kGoldDark = rgb(200, 140, 50);
constexpr Rgba kLampGlow = rgb(255, 236, 170);
constexpr Rgba kPineLight = rgb(66, 132, 102);
constexpr Rgba kPine = rgb(40, 96, 80);
constexpr Rgba kPineDark = rgb(26, 64, 60);
constexpr Rgba kWindow = rgb(255, 196, 92);

}  // namespace pal
