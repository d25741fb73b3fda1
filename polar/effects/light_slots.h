#pragma once

#include <array>
#include <cstdint>
#include <vector>

// The lights of the scene as plain data: which slot holds which light, where
// it stands in the window, how far it reaches and which screen tiles it
// touches. Nothing here draws; the shader system feeds these values to the
// lighting program.

constexpr int kLightSlots = 32;
constexpr int kSantaLightSlot = 0;
constexpr int kFirstLampSlot = 1;
constexpr int kLastLampSlot = 19;
constexpr int kFirstPenguinSlot = 20;
constexpr int kPenguinKinds = 6;

constexpr int kLevelColumns = 80;
constexpr int kLevelRows = 40;
constexpr int kCellPixels = 32;

// Object codes of the level that carry a lamp.
constexpr int kWarmLampCode = 105;
constexpr int kRedLampCode = 106;

// A lamp's light hangs 20 pixels into its cell, under the lantern.
constexpr float kLampOffset = 20.0f;
constexpr float kLampPower = 150.0f;
constexpr float kPenguinPower = 130.0f;
constexpr float kSantaPower = 60.0f;
// Until the first world tick a penguin's light sits here on its image...
constexpr float kPenguinStartLightDX = 25.0f;
constexpr float kPenguinStartLightDY = 55.0f;
// ...and from then on here, in front of its belly.
constexpr float kPenguinLightDX = 20.0f;
constexpr float kPenguinLightDY = 45.0f;

// Daylight runs from 3 with a clear sky down to 0 in the heaviest snow.
constexpr float kFullDaylight = 3.0f;
constexpr int kHeaviestSnowFlakes = 1050;

// How far a light reaches, in pixels per unit of power. Beyond its reach a
// light adds exactly nothing, which is what lets the screen be lit tile by
// tile. Santa's 60 reach 90 pixels, a penguin's 130 reach 195, a lamp's 225.
constexpr float kReachPerPower = 1.5f;
// Small lights are soft, big ones bright: strength is power / 150, kept
// within 0.4..1.
constexpr float kFullStrengthPower = 150.0f;
constexpr float kMinStrength = 0.4f;
constexpr float kMaxStrength = 1.0f;

struct Rgb3 {
    float r, g, b;
};

constexpr Rgb3 kWarmLampColour{1.0f, 1.0f, 0.9f};
constexpr Rgb3 kRedLampColour{1.0f, 0.3f, 0.3f};
constexpr Rgb3 kWhiteLight{1.0f, 1.0f, 1.0f};

// How a light looks, worked out once from its power and colour so the
// per-pixel work stays small. Where a pool fades out it takes on an edge
// colour: cool blue for white lights, deep orange for warm ones (those much
// less blue than red and green), whose centre is a warm yellow.
struct LightLook {
    float falloff;  // 1 / reach², 0 for a light without reach
    Rgb3 core;      // colour at the centre, times strength
    Rgb3 edge;      // colour at the rim, times strength
};

LightLook lightLook(float power, Rgb3 diffuse);

// One slot as the lighting program sees it.
struct LightSlot {
    bool alive = false;
    float x = 0.0f;
    float y = 0.0f;
    float power = 0.0f;
    Rgb3 diffuse{0.0f, 0.0f, 0.0f};
    LightLook look{0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
};

using LightTable = std::array<LightSlot, kLightSlots>;

// A lamp cell of the level's object layer.
struct LampCell {
    int col;
    int row;
    int code;
};

// A lamp given its slot: level position and colour.
struct LampLight {
    int slot;
    float levelX;
    float levelY;
    Rgb3 diffuse;
};

// A penguin's light: the slot it carries (see penguinSlot) and its level
// position.
struct PenguinLight {
    int slot;
    float x;
    float y;
};

// The object code of an object-layer cell: its high byte, read signed.
int objectCode(int16_t cell);

// The lamp cells of an object layer, in scan order: rows top to bottom, each
// row left to right.
std::vector<LampCell> findLampCells(const int16_t* objectLayer, int columns, int rows);
inline std::vector<LampCell> findLampCells(
    const int16_t (&objectLayer)[kLevelRows][kLevelColumns]) {
    return findLampCells(&objectLayer[0][0], kLevelColumns, kLevelRows);
}

// Slots 1 to 19 for the lamps, in the order given. Lamps beyond the 19th get
// no light: they would otherwise spill into the penguins' slots.
std::vector<LampLight> assignLampSlots(const std::vector<LampCell>& cells);

// The slot of the first penguin of a patrol kind, or -1 for a kind without
// one.
int penguinSlot(int kind);

// True for a slot a penguin's light may take: 20 and above.
bool isPenguinSlot(int slot);

// daylight = 3 − n·3 / 1050.
float daylightFor(int flakes);

// How far a light of this power reaches, in pixels.
float lightReach(float power);

// A screen rectangle in window pixels, [left, right) × [top, bottom).
struct ScreenTile {
    int left, top, right, bottom;
};

// The window cut into tiles of at most tileWidth × tileHeight, row by row.
std::vector<ScreenTile> screenTiles(int width, int height, int tileWidth, int tileHeight);

// Whether a light can add anything to a pixel of the tile. Generous by two
// pixels, so rounding in the shader never loses a light at a tile's edge.
bool lightReachesTile(const LightSlot& light, const ScreenTile& tile);

// The alive slots that reach the tile, in slot order, so the shader adds the
// same terms in the same order as when it walks all 32 slots.
std::vector<int> lightsForTile(const LightTable& lights, const ScreenTile& tile);
