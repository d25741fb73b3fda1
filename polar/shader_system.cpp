/*
 * Builds two Allegro shader programs, one for lighting and one for the tint, and mirrors each
 * light slot both in memory and in the lighting program's uniforms. initShaders has to run first,
 * since it creates the programs and formats the uniform names the slot writers use. Lamps and
 * penguins are then given slots, and updateLightPositions turns their level positions into screen
 * positions. drawScene picks the lights of each screen tile from the copy in memory. Uniforms go
 * to the program in use, so the slot writers depend on their caller having selected the lighting
 * program.
 */
#include "shader_system.h"

#include <cstdio>

#include "game_log.h"
#include "map.h"
#include "penguin_system.h"
#include "system.h"

_ShaderSystem* pShaderSystem = nullptr;

namespace {
// Uniforms of the lighting program that pick the lights of one screen tile.
constexpr const char* kTiledUniform = "tiled";
constexpr const char* kTileCountUniform = "tileLightCount";
constexpr const char* kTileLightsUniform = "tileLight";
constexpr const char* kDaylightUniform = "daylight";
constexpr const char* kTintUniform = "tint";

// Columns: what the program is, the stage, the file, the fatal log text.
struct Attachment {
    // A pointer to member, because the constant table exists before initShaders has created any
    // program; the object is supplied when the row is used.
    ALLEGRO_SHADER* _ShaderSystem::*program;
    ALLEGRO_SHADER_TYPE type;
    const char* file;
    const char* failure;
};

// Both programs share one vertex source and differ in their pixel source. Each needs its two rows
// here before it is built.
const Attachment kAttachments[] = {
    {&_ShaderSystem::shaderLights, ALLEGRO_VERTEX_SHADER, kVertexShaderFile,
     "Error attaching shaderLights (/shader_vertex.glsl...)"},
    {&_ShaderSystem::shaderClear, ALLEGRO_VERTEX_SHADER, kVertexShaderFile,
     "Error attaching shaderClear (/shader_vertex.glsl...)..."},
    {&_ShaderSystem::shaderLights, ALLEGRO_PIXEL_SHADER, kLightsShaderFile,
     "Error attaching shaderLights (/shader_lights.glsl...)"},
    {&_ShaderSystem::shaderClear, ALLEGRO_PIXEL_SHADER, kClearShaderFile,
     "Error attaching shaderClear (/shader_clear.glsl...)..."},
};

// Formats "<array>[<slot>]" for every slot.
void formatNames(char (&names)[kLightSlots][kUniformNameLength], const char* array) {
    for (int slot = 0; slot < kLightSlots; ++slot) {
        std::snprintf(names[slot], kUniformNameLength, "%s[%i]", array, slot);
    }
}

// The setSlot helpers index their arrays unchecked, so methods that take a slot number from
// outside test it here first.
bool isSlot(int slot) {
    return slot >= 0 && slot < kLightSlots;
}
}  // namespace

_ShaderSystem::_ShaderSystem() = default;

// Unselects whatever program is in use before destroying it. The api must still be usable at this
// point, so the object has to go before the graphics do.
_ShaderSystem::~_ShaderSystem() {
    api->use(nullptr);
    if (shaderLights != nullptr) {
        api->destroy(shaderLights);
    }
    if (shaderClear != nullptr) {
        api->destroy(shaderClear);
    }
    writeLog("Shader system cleaned successfully", kStatusOk);
}

void _ShaderSystem::initShaders() {
    shaderLights = api->create();
    shaderClear = api->create();
    if (shaderLights == nullptr || shaderClear == nullptr) {
        writeLog("Error creating GLSL shaders...", kStatusShaderCreate);
    }
    // Every source has to be attached before the builds below, which link what is attached.
    for (const Attachment& step : kAttachments) {
        if (!api->attachFile(this->*step.program, step.type, step.file)) {
            writeLog(step.failure, kStatusShaderAttach);
        }
    }
    if (!api->build(shaderLights)) {
        writeLog("Error building shaderLights...", kStatusShaderBuild);
    }
    if (!api->build(shaderClear)) {
        writeLog("Error building shaderClear...", kStatusShaderBuild);
    }
    // Formatted once and kept, so that moving a light needs no string work; slot 3 of the second
    // array becomes "lightX[3]".
    formatNames(lightAliveNames, "lightAlive");
    formatNames(lightXNames, "lightX");
    formatNames(lightYNames, "lightY");
    formatNames(lightDiffuseNames, "lightDiffuse");
    formatNames(lightPowerNames, "lightPower");
    sceneTiles = screenTiles(kWindowWidth, kWindowHeight, kSceneTileWidth,
                             kSceneTileHeight);
}

void _ShaderSystem::initMapLights(_Map* map) {
    initLampLights(findLampCells(map->objectLayer));
}

// Leaves the lighting program in use: start-up enables Santa's light on it.
void _ShaderSystem::initLampLights(const std::vector<LampCell>& cells) {
    api->use(shaderLights);
    for (const LampLight& lamp : assignLampSlots(cells)) {
        // The level position is also kept in mapLightX and mapLightY, because each later update
        // subtracts the camera from the original. Until the first update the slot itself holds
        // level coordinates, which match the screen only with the camera at 0.
        setSlotAlive(lamp.slot);
        setSlotLight(lamp.slot, lamp.levelX, lamp.levelY, kLampPower, lamp.diffuse);
        mapLightX[lamp.slot] = lamp.levelX;
        mapLightY[lamp.slot] = lamp.levelY;
    }
}

void _ShaderSystem::initPenguinLights(_PenguinSystem* penguins) {
    initPenguinLightList(penguinLightsOf(penguins));
}

void _ShaderSystem::initPenguinLightList(const std::vector<PenguinLight>& penguinLights) {
    api->use(shaderLights);
    for (const PenguinLight& penguin : penguinLights) {
        // Slots go by kind, so two penguins of one kind share a slot and the later one in the list
        // decides its position.
        const int slot = penguinSlot(penguin.kind);
        if (slot < 0) {
            continue;
        }
        // These start offsets last only until updateLightPositions places the light again with its
        // own pair of offsets.
        setSlotLight(slot, penguin.x + kPenguinStartLightDX, penguin.y + kPenguinStartLightDY,
                     kPenguinPower, kWhiteLight);
        setSlotAlive(slot);
    }
    api->use(nullptr);
}

// Any other number leaves the program in use as it was.
void _ShaderSystem::useShader(int which) {
    if (which == kLightsShader) {
        api->use(shaderLights);
    } else if (which == kClearShader) {
        api->use(shaderClear);
    }
}

void _ShaderSystem::unuseShader() {
    api->use(nullptr);
}

// Selects no program itself, so the lighting program must already be in use, as initLampLights
// leaves it. A call to setTint, setLight or initPenguinLightList in between would unselect it. A
// slot out of range is ignored.
void _ShaderSystem::enableLight(int slot) {
    if (isSlot(slot)) {
        setSlotAlive(slot);
    }
}

void _ShaderSystem::setTint(float tint) {
    api->use(shaderClear);
    api->setFloat(kTintUniform, tint);
    api->use(nullptr);
}

// The position is passed on without subtracting the camera, so the caller gives screen
// coordinates. The slot is not switched on here; that takes enableLight. Ends with no program
// selected.
void _ShaderSystem::setLight(int slot, float x, float y, float power, float r, float g, float b) {
    if (!isSlot(slot)) {
        return;
    }
    api->use(shaderLights);
    setSlotLight(slot, x, y, power, {r, g, b});
    api->use(nullptr);
}

void _ShaderSystem::updateLights(_Map* map, _PenguinSystem* penguins) {
    updateLightPositions(map->camX, map->camY, penguinLightsOf(penguins));
}

// Every lamp slot is written, alive or not; a penguin of a kind without a
// slot carries no light.
void _ShaderSystem::updateLightPositions(float camX, float camY,
                                         const std::vector<PenguinLight>& penguinLights) {
    api->use(shaderLights);
    for (int slot = kFirstLampSlot; slot <= kLastLampSlot; ++slot) {
        // A lamp at level x 900 with the camera at 600 lands at screen x 300. Starting from the
        // stored level position each time keeps camera moves from adding up.
        setSlotPosition(slot, mapLightX[slot] - camX, mapLightY[slot] - camY);
    }
    for (const PenguinLight& penguin : penguinLights) {
        const int slot = penguinSlot(penguin.kind);
        if (slot >= 0) {
            setSlotPosition(slot, penguin.x + kPenguinLightDX - camX,
                            penguin.y + kPenguinLightDY - camY);
        }
    }
    api->use(nullptr);
}

void _ShaderSystem::setDaylight(int flakes) {
    daylight = daylightFor(flakes);
    api->use(shaderLights);
    api->setFloat(kDaylightUniform, daylight);
    api->use(nullptr);
}

// Needs the lighting program in use, as it selects none itself. Light positions must be up to date
// for the current camera, or a tile is given the wrong lights.
void _ShaderSystem::drawScene(ALLEGRO_BITMAP* scene) {
    api->setBool(kTiledUniform, true);
    for (const ScreenTile& tile : sceneTiles) {
        const std::vector<int> slots = lightsForTile(lights, tile);
        const int count = static_cast<int>(slots.size());
        api->setInt(kTileCountUniform, count);
        // An empty vector may have no data to point at, so only the count of 0 is sent for a tile
        // without lights.
        if (count > 0) {
            api->setIntVector(kTileLightsUniform, 1, slots.data(), count);
        }
        api->drawRegion(scene, static_cast<float>(tile.left), static_cast<float>(tile.top),
                        static_cast<float>(tile.right - tile.left),
                        static_cast<float>(tile.bottom - tile.top));
    }
    // A plain draw through the program walks every slot again.
    api->setBool(kTiledUniform, false);
}

// Writes the copy and the uniforms together: drawScene chooses slots by the copy while the program
// lights by the uniforms, so a change to only one would light the wrong tiles.
void _ShaderSystem::setSlotPosition(int slot, float x, float y) {
    lights[slot].x = x;
    lights[slot].y = y;
    api->setFloat(lightXNames[slot], x);
    api->setFloat(lightYNames[slot], y);
}

void _ShaderSystem::setSlotLight(int slot, float x, float y, float power, Rgb3 diffuse) {
    setSlotPosition(slot, x, y);
    lights[slot].power = power;
    lights[slot].diffuse = diffuse;
    api->setFloat(lightPowerNames[slot], power);
    // The vector uniform is sent from three floats in a row, so the colour is laid out in this
    // buffer first.
    lightColour[0] = diffuse.r;
    lightColour[1] = diffuse.g;
    lightColour[2] = diffuse.b;
    api->setFloatVector(lightDiffuseNames[slot], 3, lightColour, 1);
}

void _ShaderSystem::setSlotAlive(int slot) {
    lights[slot].alive = true;
    api->setBool(lightAliveNames[slot], true);
}

// Takes a snapshot in the system's own order; later penguin moves do not reach the list, so it is
// built anew for each update.
std::vector<PenguinLight> penguinLightsOf(const _PenguinSystem* penguins) {
    std::vector<PenguinLight> lightsOfPenguins;
    for (const auto& penguin : penguins->penguins) {
        lightsOfPenguins.push_back({penguin->lightIndex, penguin->x, penguin->y});
    }
    return lightsOfPenguins;
}
