/*
 * Works out the values the lighting programs are fed: colours and falloff from a light's power,
 * lamp slots from the level's object layer, and the lights that touch a screen tile. The functions
 * hold no state. Level set-up goes from findLampCells to assignLampSlots, drawing from screenTiles
 * to lightsForTile. The tile test and the falloff in lightLook both take their radius from
 * lightReach, so a change there keeps them in step.
 */
#include "effects/light_slots.h"

#include <algorithm>
#include <cstddef>

namespace {
constexpr float kTileMargin = 2.0f;
constexpr int kObjectCodeShift = 8;
// Colours of a pool, as factors of the light's own colour.
constexpr Rgb3 kCoolEdge{0.55f, 0.70f, 1.0f};
constexpr Rgb3 kWarmEdge{1.0f, 0.36f, 0.04f};
constexpr Rgb3 kWarmCore{1.0f, 0.66f, 0.26f};
// A light counts as fully warm when red and green exceed blue by 1/12.
constexpr float kWarmthGain = 12.0f;

float mixed(float a, float b, float t) {
    return a + (b - a) * t;
}

Rgb3 tinted(Rgb3 colour, Rgb3 factor, Rgb3 warmFactor, float warmth, float strength) {
    return {colour.r * mixed(factor.r, warmFactor.r, warmth) * strength,
            colour.g * mixed(factor.g, warmFactor.g, warmth) * strength,
            colour.b * mixed(factor.b, warmFactor.b, warmth) * strength};
}
}  // namespace

LightLook lightLook(float power, Rgb3 diffuse) {
    if (power <= 0.0f) {
        return {0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    }
    const float reach = lightReach(power);
    // The warm lamp colour (1, 1, 0.9) gives (1 - 0.9) * 12 = 1.2, cut to 1, so fully warm; white
    // gives 0 and keeps the cool edge.
    const float warmth =
        std::clamp((0.5f * (diffuse.r + diffuse.g) - diffuse.b) * kWarmthGain, 0.0f, 1.0f);
    const float strength = std::clamp(power / kFullStrengthPower, kMinStrength, kMaxStrength);
    return {reach > 0.0f ? 1.0f / (reach * reach) : 0.0f,
            tinted(diffuse, {1.0f, 1.0f, 1.0f}, kWarmCore, warmth, strength),
            tinted(diffuse, kCoolEdge, kWarmEdge, warmth, strength)};
}

// Shifted as unsigned so no sign bits come in, then narrowed to get the sign back: 0x6901 gives
// 105, 0xFF00 gives -1.
int objectCode(int16_t cell) {
    // The high byte is a signed 8-bit code; the low byte holds the wall bits.
    return static_cast<int8_t>(static_cast<uint16_t>(cell) >> kObjectCodeShift);
}

std::vector<LampCell> findLampCells(const int16_t* objectLayer, int columns, int rows) {
    std::vector<LampCell> cells;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const int code =
                objectCode(objectLayer[static_cast<std::ptrdiff_t>(row) * columns + col]);
            if (code == kWarmLampCode || code == kRedLampCode) {
                cells.push_back({col, row, code});
            }
        }
    }
    return cells;
}

std::vector<LampLight> assignLampSlots(const std::vector<LampCell>& cells) {
    std::vector<LampLight> lamps;
    int slot = kFirstLampSlot;
    for (const LampCell& cell : cells) {
        if (slot > kLastLampSlot) {
            break;
        }
        const Rgb3 colour = cell.code == kRedLampCode ? kRedLampColour : kWarmLampColour;
        // A lamp in column 2 lands at 2 * 32 + 20 = 84.
        lamps.push_back({slot, static_cast<float>(cell.col * kCellPixels) + kLampOffset,
                         static_cast<float>(cell.row * kCellPixels) + kLampOffset, colour});
        ++slot;
    }
    return lamps;
}

bool isPenguinSlot(int slot) {
    return slot >= kFirstPenguinSlot && slot < kLightSlots;
}

int penguinSlot(int kind) {
    if (kind < 0 || kind >= kPenguinKinds) {
        return -1;
    }
    return kFirstPenguinSlot + kind;
}

float daylightFor(int flakes) {
    return kFullDaylight - static_cast<float>(flakes) * kFullDaylight / kHeaviestSnowFlakes;
}

float lightReach(float power) {
    return power * kReachPerPower;
}

// Both tile sizes must be above 0 or the loops do not end. Tiles at the right and bottom edges may
// be cut short: a width of 100 in tiles of 32 ends with one from 96 to 100.
std::vector<ScreenTile> screenTiles(int width, int height, int tileWidth, int tileHeight) {
    std::vector<ScreenTile> tiles;
    for (int top = 0; top < height; top += tileHeight) {
        for (int left = 0; left < width; left += tileWidth) {
            tiles.push_back(
                {left, top, std::min(left + tileWidth, width), std::min(top + tileHeight, height)});
        }
    }
    return tiles;
}

bool lightReachesTile(const LightSlot& light, const ScreenTile& tile) {
    // The nearest point of the tile to the light, then its distance.
    const float nearX =
        std::clamp(light.x, static_cast<float>(tile.left), static_cast<float>(tile.right));
    const float nearY =
        std::clamp(light.y, static_cast<float>(tile.top), static_cast<float>(tile.bottom));
    // Both differences are 0 for a light over the tile. Squares are compared to spare the root; a
    // power of 60 counts below 90 + 2 pixels, not at it.
    const float dx = light.x - nearX;
    const float dy = light.y - nearY;
    const float reach = lightReach(light.power) + kTileMargin;
    return dx * dx + dy * dy < reach * reach;
}

// Slots come out ascending, so two tiles with the same lights give equal lists, which tileRuns
// relies on to join them.
std::vector<int> lightsForTile(const LightTable& lights, const ScreenTile& tile) {
    std::vector<int> slots;
    for (int slot = 0; slot < kLightSlots; ++slot) {
        const LightSlot& light = lights[slot];
        // The power test is needed beside the reach test, whose margin would let in a light of
        // power 0 standing within 2 pixels.
        if (light.alive && light.power > 0.0f && lightReachesTile(light, tile)) {
            slots.push_back(slot);
        }
    }
    return slots;
}
