#pragma once

#include <allegro5/allegro.h>

#include <string>
#include <vector>

#include "effects/light_slots.h"
#include "platform/shader_api.h"
#include "platform/window_size.h"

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
// Where the lights go through a light map, its texels stand for window
// points this many pixels apart each way, from the top left corner to the
// bottom right one (hence the one texel more), so that a smooth read finds
// texels on either side of every pixel.
constexpr int kLightMapScale = 4;
constexpr int kLightMapWidth = kWindowWidth / kLightMapScale + 1;
constexpr int kLightMapHeight = kWindowHeight / kLightMapScale + 1;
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
    // Puts out every lamp's and penguin's light, before another level's are
    // set (Santa's stays).
    void clearLevelLights();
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
    // The tiles of the window, side by side runs of them with the same
    // lights joined, and the slots lighting each run.
    struct TileRun {
        ScreenTile tile;
        std::vector<int> slots;
    };
    std::vector<TileRun> tileRuns() const;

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
    struct ProgramFeed {
        LightTable lights{};
        float daylight = 0.0f;
        bool fed = false;
    };
    ProgramFeed tileFeeds[kMaxTileLights + 1] = {};
    // What the lighting program holds, kept here to pick each tile's lights.
    LightTable lights{};
    float daylight = 0.0f;
    std::vector<ScreenTile> sceneTiles;
    const ShaderApi* api = &kAllegroShaderApi;
    // Off: drawScene lights the whole scene in one draw walking all 32
    // slots (the same pixels, slower; for measuring the tiles against it).
    bool tiledLighting = true;

    // On: drawScene sums each tile's lights into lightMap, at a sixteenth
    // of the window's pixels, and then lights the scene from it in one
    // draw. The pixels come within a level or two of the sums taken per
    // pixel, for a sixteenth of the sums: a browser's software renderer
    // spent most of each frame on them. A light map that cannot be made or
    // built leaves the lighting per pixel.
    bool lightMapped = false;
    ALLEGRO_BITMAP* lightMap = nullptr;
    // The lighting file built to write the light map for a tile with n
    // lights, n = 0..8, and, last, for a tile walking all 32 slots; and the
    // build that lights the scene from the map. Fed as the tile builds are.
    ALLEGRO_SHADER* mapTileShaders[kMaxTileLights + 2] = {};
    ALLEGRO_SHADER* shaderFromMap = nullptr;
    // Where the build that reads the map finds a window point in it
    // ("lightMapCoords"), worked out from the map's texture once it is made.
    float lightMapCoords[4] = {};
    ProgramFeed mapTileFeeds[kMaxTileLights + 2] = {};
    ProgramFeed fromMapFeed{};

    // Builds the lighting program once for each number of lights a tile
    // can have; later calls do nothing. drawScene builds them at the latest;
    // the start screen does it once its first frame shows, so the window
    // appears sooner. A build that fails leaves its tiles to the full
    // program.
    void buildTileShaders();
    // Makes the light map and builds its programs once; later calls only
    // say whether they are there. buildTileShaders does it when lightMapped
    // is on.
    bool buildLightMap();

private:
    bool tileShadersTried = false;
    bool lightMapTried = false;
    // Builds the lighting file with the given lines before it; null when
    // that fails.
    ALLEGRO_SHADER* buildLightsVariant(const std::string& source, const std::string& defines);
    // Draws one run of tiles lit by the given slots; returns the program
    // left in use.
    ALLEGRO_SHADER* drawTileRun(ALLEGRO_BITMAP* scene, const TileRun& run, ALLEGRO_SHADER* current);
    // The same run's sums into the light map, the current target.
    ALLEGRO_SHADER* drawLightMapRun(const TileRun& run, ALLEGRO_SHADER* current);
    void drawLightMapped(ALLEGRO_BITMAP* scene);
    // Destroys the map and its builds, those that exist.
    void releaseLightMap();
    // Sends the run's lights, packed, to the tile build in use.
    void sendTileLights(const std::vector<int>& slots);
    // Brings a build fed like the lighting program, which must be in use,
    // up to date with the lights and the daylight.
    void feedProgram(ProgramFeed& feed);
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
