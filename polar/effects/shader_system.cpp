/*
 * Keeps the scene's lights in one table, mirrors them into shader uniforms and draws the scene lit
 * by them. initShaders comes first, as it makes the programs, the uniform names and the tiles the
 * rest relies on; lamps and penguins then fill their slots. A light setter writes the table and
 * sends the value to the program in use, while the tile builds catch up from the table when
 * drawScene switches to them. drawScene picks a build by the number of lights on a run of tiles,
 * or falls back to the full lighting program.
 */
#include "effects/shader_system.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/game_log.h"
#include "platform/window_size.h"

_ShaderSystem* pShaderSystem = nullptr;

namespace {
// Uniforms of the lighting program that pick the lights of one screen tile.
constexpr const char* kTileShapeUniform = "tileShape";
constexpr const char* kTileCoreUniform = "tileCore";
constexpr const char* kTileEdgeUniform = "tileEdge";
constexpr const char* kDaylightUniform = "daylight";
constexpr const char* kTintUniform = "tint";

// Columns: what the program is, the stage, the file, the fatal log text.
struct Attachment {
    // A pointer to member, since the table is constant while the programs are created at run time;
    // initShaders resolves it with this->*.
    ALLEGRO_SHADER* _ShaderSystem::*program;
    ALLEGRO_SHADER_TYPE type;
    const char* file;
    const char* failure;
};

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

bool isSlot(int slot) {
    return slot >= 0 && slot < kLightSlots;
}

bool sameColour(Rgb3 a, Rgb3 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
}  // namespace

_ShaderSystem::_ShaderSystem() = default;

_ShaderSystem::~_ShaderSystem() {
    // No program may be in use while it is destroyed, so the current one is let go first.
    api->use(nullptr);
    if (shaderLights != nullptr) {
        api->destroy(shaderLights);
    }
    if (shaderClear != nullptr) {
        api->destroy(shaderClear);
    }
    for (ALLEGRO_SHADER* tileShader : tileShaders) {
        if (tileShader != nullptr) {
            api->destroy(tileShader);
        }
    }
    writeLog("Shader system cleaned successfully", kStatusOk);
}

void _ShaderSystem::initShaders() {
    shaderLights = api->create();
    shaderClear = api->create();
    if (shaderLights == nullptr || shaderClear == nullptr) {
        writeLog("Error creating GLSL shaders...", kStatusShaderCreate);
    }
    // Both stages of both programs must be attached before either is built below.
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
    // The send functions look their uniforms up by these names, so they must be formatted before
    // the first light is set.
    formatNames(lightAliveNames, "lightAlive");
    formatNames(lightXNames, "lightX");
    formatNames(lightYNames, "lightY");
    formatNames(lightDiffuseNames, "lightDiffuse");
    formatNames(lightPowerNames, "lightPower");
    formatNames(lightFalloffNames, "lightFalloff");
    formatNames(lightCoreNames, "lightCore");
    formatNames(lightEdgeNames, "lightEdge");
    sceneTiles = screenTiles(kWindowWidth, kWindowHeight, kSceneTileWidth, kSceneTileHeight);
}

void _ShaderSystem::initMapLights(_Map* map) {
    initLampLights(findLampCells(map->objectLayer));
}

// Leaves the lighting program in use: start-up enables Santa's light on it.
void _ShaderSystem::initLampLights(const std::vector<LampCell>& cells) {
    api->use(shaderLights);
    // The slots get level positions here. They become window positions when updateLightPositions
    // first subtracts the camera.
    for (const LampLight& lamp : assignLampSlots(cells)) {
        setSlotAlive(lamp.slot);
        setSlotLight(lamp.slot, lamp.levelX, lamp.levelY, kLampPower, lamp.diffuse);
        // The level position is kept apart because the slot's own x and y are overwritten with
        // window positions on each update.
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
        const int slot = penguin.slot;
        // A penguin without a light may carry slot -1, which would index in front of the arrays.
        // When two entries share a slot, the later one wins.
        if (!isPenguinSlot(slot)) {
            continue;
        }
        setSlotLight(slot, penguin.x + kPenguinStartLightDX, penguin.y + kPenguinStartLightDY,
                     kPenguinPower, kWhiteLight);
        setSlotAlive(slot);
    }
    api->use(nullptr);
}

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

// Selects no program itself: the lighting program must be in use, as initLampLights leaves it, or
// the flag reaches the table but not that program.
void _ShaderSystem::enableLight(int slot) {
    if (isSlot(slot)) {
        setSlotAlive(slot);
    }
}

void _ShaderSystem::setTint(float tint) {
    // A uniform goes to the program in use, so the footprint program is selected for the call.
    // None is in use afterwards, and a caller about to draw has to select its own again.
    api->use(shaderClear);
    api->setFloat(kTintUniform, tint);
    api->use(nullptr);
}

// Sets position, power and colour but leaves the alive flag alone, so a slot that was never
// enabled stays dark. The position is taken as given, without subtracting the camera.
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
        // A lamp in column 20 hangs at level x 20 * 32 + 20 = 660; with the camera at 500 it is
        // lit at window x 160. Slots without a lamp move too, but they are not alive and no tile
        // picks them.
        setSlotPosition(slot, mapLightX[slot] - camX, mapLightY[slot] - camY);
    }
    for (const PenguinLight& penguin : penguinLights) {
        const int slot = penguin.slot;
        if (isPenguinSlot(slot)) {
            setSlotPosition(slot, penguin.x + kPenguinLightDX - camX,
                            penguin.y + kPenguinLightDY - camY);
        }
    }
    api->use(nullptr);
}

void _ShaderSystem::setDaylight(int flakes) {
    // The value is kept as well as sent, because feedTileShader compares it with what each tile
    // build last received.
    daylight = daylightFor(flakes);
    api->use(shaderLights);
    api->setFloat(kDaylightUniform, daylight);
    api->use(nullptr);
}

// The tile builds are a speed-up only: one that fails leaves its tiles to
// the full program, and the game runs on.
void _ShaderSystem::buildTileShaders() {
    if (tileShadersTried) {
        return;
    }
    // Set before the work starts, so a build that fails is not tried again on every frame.
    tileShadersTried = true;
    std::ifstream file(kLightsShaderFile);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    // One program per light count, from the same text under a different first line, such as
    // "#define TILE_LIGHTS 3". Count 0 is included, for tiles that get daylight alone.
    for (int count = 0; count <= kMaxTileLights; ++count) {
        const std::string variant = "#define TILE_LIGHTS " + std::to_string(count) + "\n" + source;
        ALLEGRO_SHADER* program = api->create();
        if (program == nullptr) {
            continue;
        }
        if (!api->attachFile(program, ALLEGRO_VERTEX_SHADER, kVertexShaderFile) ||
            !api->attachSource(program, ALLEGRO_PIXEL_SHADER, variant.c_str()) ||
            !api->build(program)) {
            // A half-made program is dropped and its table entry stays null, which is how
            // drawTileRun knows to use the full program.
            api->destroy(program);
            continue;
        }
        tileShaders[count] = program;
    }
}

// Each tile is drawn through the build for its number of lights, which get
// their positions and looks packed into short arrays in slot order. Tiles
// side by side in a row with the same lights go as one draw: every draw
// costs a software renderer dearly, and the dark stretches are wide.
void _ShaderSystem::drawScene(ALLEGRO_BITMAP* scene) {
    if (!tiledLighting) {
        api->drawRegion(scene, 0.0f, 0.0f, static_cast<float>(kWindowWidth),
                        static_cast<float>(kWindowHeight));
        return;
    }
    buildTileShaders();
    // Tracks the program in use so that a switch happens only when needed. It starts as
    // shaderLights because the caller must have selected that one.
    ALLEGRO_SHADER* current = shaderLights;
    size_t next = 0;
    while (next < sceneTiles.size()) {
        // A copy, as its right edge grows while tiles join the run; sceneTiles itself must stay as
        // it is for the next frame.
        ScreenTile run = sceneTiles[next];
        const std::vector<int> slots = lightsForTile(lights, run);
        for (++next; next < sceneTiles.size(); ++next) {
            const ScreenTile& tile = sceneTiles[next];
            // A tile joins when it is in the same row, starts where the run ends and has exactly
            // the same slots. Three such tiles of 128 pixels from the left edge become one draw
            // from 0 to 384.
            if (tile.top != run.top || tile.left != run.right ||
                lightsForTile(lights, tile) != slots) {
                break;
            }
            run.right = tile.right;
        }
        current = drawTileRun(scene, run, slots, current);
    }
    // Gives the caller back the program it had in use, whichever build drew the last run.
    if (current != shaderLights) {
        api->use(shaderLights);
    }
}

ALLEGRO_SHADER* _ShaderSystem::drawTileRun(ALLEGRO_BITMAP* scene, const ScreenTile& run,
                                           const std::vector<int>& slots, ALLEGRO_SHADER* current) {
    const int count = static_cast<int>(slots.size());
    ALLEGRO_SHADER* program = shaderLights;
    // A run with 3 lights takes tileShaders[3]. The count is tested first because 9 or more would
    // read past the table.
    if (count <= kMaxTileLights && tileShaders[count] != nullptr) {
        program = tileShaders[count];
    }
    // The lights do not change during drawScene, so feeding a build on each switch to it is
    // enough; a following run with the same count keeps the program and its uniforms.
    if (program != current) {
        api->use(program);
        if (program != shaderLights) {
            feedTileShader(count);
        }
    }
    // This stays outside the switch above: two runs in a row can share a build and still be lit by
    // different slots, so the short arrays are sent for each run.
    if (program != shaderLights) {
        float shapes[kMaxTileLights * 4];
        float cores[kMaxTileLights * 3];
        float edges[kMaxTileLights * 3];
        for (int k = 0; k < count; ++k) {
            const LightSlot& light = lights[slots[k]];
            const float shape[4] = {light.x, light.y, light.look.falloff, 0.0f};
            const float core[3] = {light.look.core.r, light.look.core.g, light.look.core.b};
            const float edge[3] = {light.look.edge.r, light.look.edge.g, light.look.edge.b};
            const auto at = static_cast<ptrdiff_t>(k);
            // Light k fills four floats from 4 * k in shapes and three from 3 * k in the colour
            // arrays, so light 2 has its shape at 8..11 and its core at 6..8.
            std::copy(shape, shape + 4, shapes + 4 * at);
            std::copy(core, core + 3, cores + 3 * at);
            std::copy(edge, edge + 3, edges + 3 * at);
        }
        // Without lights the arrays hold nothing that was set, so nothing is sent.
        if (count > 0) {
            api->setFloatVector(kTileShapeUniform, 4, shapes, count);
            api->setFloatVector(kTileCoreUniform, 3, cores, count);
            api->setFloatVector(kTileEdgeUniform, 3, edges, count);
        }
    }
    api->drawRegion(scene, static_cast<float>(run.left), static_cast<float>(run.top),
                    static_cast<float>(run.right - run.left),
                    static_cast<float>(run.bottom - run.top));
    return program;
}

// Reads the table and changes nothing in it, nor the record of what the tile builds hold.
void _ShaderSystem::uploadAllSlots() {
    for (int slot = 0; slot < kLightSlots; ++slot) {
        sendPosition(slot);
        sendLook(slot);
        sendAlive(slot);
    }
    api->setFloat(kDaylightUniform, daylight);
}

// Positions change every tick; powers, colours and the alive flags only at
// start-up, so a build mostly gets a few positions per frame. Its first time
// it gets everything, as it holds only the language's zeros.
void _ShaderSystem::feedTileShader(int count) {
    LightTable& fed = tileLights[count];
    const bool first = !tileFed[count];
    for (int slot = 0; slot < kLightSlots; ++slot) {
        const LightSlot& light = lights[slot];
        LightSlot& held = fed[slot];
        // Exact comparison is right here, as held is a copy of the value last sent. With the
        // camera still, lamps cost no calls; when it moves, their positions go out again but their
        // looks do not.
        if (first || light.x != held.x || light.y != held.y) {
            sendPosition(slot);
        }
        if (first || light.power != held.power || !sameColour(light.diffuse, held.diffuse)) {
            sendLook(slot);
        }
        if (first || light.alive != held.alive) {
            sendAlive(slot);
        }
        // Copied after the comparisons, so that the next feed measures changes from what this
        // build now holds.
        held = light;
    }
    if (first || daylight != tileDaylight[count]) {
        api->setFloat(kDaylightUniform, daylight);
        tileDaylight[count] = daylight;
    }
    tileFed[count] = true;
}

// The table is written before sending, because sendPosition reads its values from there. The slot
// is not checked; callers pass one within 0..31.
void _ShaderSystem::setSlotPosition(int slot, float x, float y) {
    lights[slot].x = x;
    lights[slot].y = y;
    sendPosition(slot);
}

void _ShaderSystem::setSlotLight(int slot, float x, float y, float power, Rgb3 diffuse) {
    setSlotPosition(slot, x, y);
    LightSlot& light = lights[slot];
    light.power = power;
    light.diffuse = diffuse;
    // The look follows from power and colour, so it is worked out again whenever they are set and
    // before sendLook reads it.
    light.look = lightLook(power, diffuse);
    sendLook(slot);
}

void _ShaderSystem::setSlotAlive(int slot) {
    lights[slot].alive = true;
    sendAlive(slot);
}

void _ShaderSystem::sendPosition(int slot) {
    api->setFloat(lightXNames[slot], lights[slot].x);
    api->setFloat(lightYNames[slot], lights[slot].y);
}

// Sends the raw power and colour as well as the look derived from them, so a lighting file can
// read either form.
void _ShaderSystem::sendLook(int slot) {
    const LightSlot& light = lights[slot];
    api->setFloat(lightPowerNames[slot], light.power);
    lightColour[0] = light.diffuse.r;
    lightColour[1] = light.diffuse.g;
    lightColour[2] = light.diffuse.b;
    api->setFloatVector(lightDiffuseNames[slot], 3, lightColour, 1);
    api->setFloat(lightFalloffNames[slot], light.look.falloff);
    const float core[3] = {light.look.core.r, light.look.core.g, light.look.core.b};
    const float edge[3] = {light.look.edge.r, light.look.edge.g, light.look.edge.b};
    api->setFloatVector(lightCoreNames[slot], 3, core, 1);
    api->setFloatVector(lightEdgeNames[slot], 3, edge, 1);
}

void _ShaderSystem::sendAlive(int slot) {
    api->setBool(lightAliveNames[slot], lights[slot].alive);
}

// Lists each penguin in the system's order, including those without a light slot; the functions
// that take the list skip these.
std::vector<PenguinLight> penguinLightsOf(const _PenguinSystem* penguins) {
    std::vector<PenguinLight> lightsOfPenguins;
    for (const auto& penguin : penguins->penguins) {
        lightsOfPenguins.push_back({penguin->lightSlot, penguin->x, penguin->y});
    }
    return lightsOfPenguins;
}
