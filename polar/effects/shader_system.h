#pragma once

#include <allegro5/allegro.h>

#include <vector>

#include "effects/light_slots.h"
#include "platform/shader_api.h"

class _Map;
class _PenguinSystem;

constexpr int kLightsShader = 1;
constexpr int kClearShader = 2;
constexpr const char* kVertexShaderFile = "shader_vertex.glsl";
constexpr const char* kLightsShaderFile = "shader_lights.glsl";
constexpr const char* kClearShaderFile = "shader_clear.glsl";
// The scene buffer is lit in tiles of this size, each with only the lights
// that reach it: far cheaper than walking every slot for every pixel.
constexpr int kSceneTileWidth = 128;
constexpr int kSceneTileHeight = 120;
// The lighting file is also built for tiles reached by 0 to 8 lights; a tile
// reached by more is drawn walking all 32 slots, which gives the same pixels,
// only slower.
constexpr int kMaxTileLights = 8;
// Longest uniform name: "lightDiffuse[31]" and its terminator.
constexpr int kUniformNameLength = 20;

// The lighting of the scene: the program that lights the finished scene
// buffer with the daylight and up to 32 point lights, the program that draws
// the footprints, and the uniforms that feed them. The library sets uniforms
// on the program in use for the current target, so every setter but
// enableLight puts its program in use first.
class _ShaderSystem {
public:
    _ShaderSystem();
    virtual ~_ShaderSystem();

    void initShaders();
    // Reads the map's objectLayer; updateLights reads its camX and camY.
    void initMapLights(_Map* map);
    // Reads each penguin's x, y and lightIndex (its patrol kind).
    void initPenguinLights(_PenguinSystem* penguins);
    // 1 selects the lighting program, 2 the footprint one; others do nothing.
    void useShader(int which);
    void unuseShader();
    // Sets the slot alive on the program in use.
    void enableLight(int slot);
    void setTint(float tint);
    void setLight(int slot, float x, float y, float power, float r, float g, float b);
    void updateLights(_Map* map, _PenguinSystem* penguins);
    void setDaylight(int flakes);
    // Draws the scene buffer at (0, 0) through the lighting program, which
    // must be in use, one screen tile at a time with the lights reaching it.
    void drawScene(ALLEGRO_BITMAP* scene);
    // Sets every uniform of every slot and the daylight again, on the
    // program in use: for a second program fed like the lighting one.
    void uploadAllSlots();

    // The same work from plain data; the map and penguin forms above read
    // their objects and come here.
    void initLampLights(const std::vector<LampCell>& cells);
    void initPenguinLightList(const std::vector<PenguinLight>& penguinLights);
    void updateLightPositions(float camX, float camY,
                              const std::vector<PenguinLight>& penguinLights);

    ALLEGRO_SHADER* shaderLights = nullptr;
    ALLEGRO_SHADER* shaderClear = nullptr;
    // Passes one lightDiffuse value.
    float lightColour[3] = {0.0f, 0.0f, 0.0f};
    // The uniform names of every slot, formatted once at start-up.
    char lightAliveNames[kLightSlots][kUniformNameLength] = {};
    char lightXNames[kLightSlots][kUniformNameLength] = {};
    char lightYNames[kLightSlots][kUniformNameLength] = {};
    char lightDiffuseNames[kLightSlots][kUniformNameLength] = {};
    char lightPowerNames[kLightSlots][kUniformNameLength] = {};
    // The look of each slot's light, worked out from its power and colour
    // whenever those are set ("lightFalloff[%i]", "lightCore[%i]",
    // "lightEdge[%i]").
    char lightFalloffNames[kLightSlots][kUniformNameLength] = {};
    char lightCoreNames[kLightSlots][kUniformNameLength] = {};
    char lightEdgeNames[kLightSlots][kUniformNameLength] = {};
    // Level position of each lamp slot's light.
    float mapLightX[kLightSlots] = {};
    float mapLightY[kLightSlots] = {};

    // The lighting file built for a tile with exactly n lights, n = 0..8;
    // null where the build failed (those tiles take shaderLights).
    ALLEGRO_SHADER* tileShaders[kMaxTileLights + 1] = {};
    // What each tile build last received of the lights and the daylight:
    // a build lights the scene like shaderLights, so it gets every uniform
    // shaderLights gets (a lighting file may read only those), and when it
    // next draws, whatever changed since is sent to it.
    LightTable tileLights[kMaxTileLights + 1] = {};
    float tileDaylight[kMaxTileLights + 1] = {};
    bool tileFed[kMaxTileLights + 1] = {};
    // What the lighting program holds, kept here to pick each tile's lights.
    LightTable lights{};
    float daylight = 0.0f;
    std::vector<ScreenTile> sceneTiles;
    const ShaderApi* api = &kAllegroShaderApi;
    // Off: drawScene lights the whole scene in one draw walking all 32
    // slots (the same pixels, slower; for measuring the tiles against it).
    bool tiledLighting = true;

    // Builds the lighting program once for each number of lights a tile
    // can have; later calls do nothing. drawScene builds them at the latest;
    // the start screen does it once its first frame shows, so the window
    // appears sooner. A build that fails leaves its tiles to the full
    // program.
    void buildTileShaders();

private:
    bool tileShadersTried = false;
    // Draws one run of tiles lit by the given slots; returns the program
    // left in use.
    ALLEGRO_SHADER* drawTileRun(ALLEGRO_BITMAP* scene, const ScreenTile& run,
                                const std::vector<int>& slots, ALLEGRO_SHADER* current);
    // Brings the tile build for n lights, which must be in use, up to date
    // with the lights and the daylight.
    void feedTileShader(int count);
    void setSlotPosition(int slot, float x, float y);
    void setSlotLight(int slot, float x, float y, float power, Rgb3 diffuse);
    void setSlotAlive(int slot);
    // Send one slot's values to the program in use.
    void sendPosition(int slot);
    void sendLook(int slot);
    void sendAlive(int slot);
};

// The penguins' lights as plain data, read from the penguin system.
std::vector<PenguinLight> penguinLightsOf(const _PenguinSystem* penguins);

// Created and deleted by main.
extern _ShaderSystem* pShaderSystem;
