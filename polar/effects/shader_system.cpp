/*
 * Keeps the scene's lights in one table, sends them to the shader programs and draws the lit
 * scene. Setters write the table first and then send from it to the program in use; the smaller
 * tile builds catch up later from the same table through feedProgram. initShaders has to run
 * first, as it creates the two main programs, the uniform names and the tile list. updateLights
 * moves the lights with the camera, and drawScene then lights the window in one draw, in runs of
 * tiles, or through a light map.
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
constexpr const char* kLightMapUniform = "lightMap";
constexpr const char* kLightMapCoordsUniform = "lightMapCoords";
// The scene's own texture takes unit 0.
constexpr int kLightMapUnit = 1;

// Columns: what the program is, the stage, the file, the fatal log text.
struct Attachment {
    // A pointer to member, so the constant table can name a program before any shader system
    // exists; initShaders resolves it against its own object.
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
    // snprintf cuts a name to kUniformNameLength, the closing zero included, so a longer array
    // name needs a larger buffer to still match its uniform.
    for (int slot = 0; slot < kLightSlots; ++slot) {
        std::snprintf(names[slot], kUniformNameLength, "%s[%i]", array, slot);
    }
}

bool isSlot(int slot) {
    return slot >= 0 && slot < kLightSlots;
}

// Exact comparison is enough here: feedProgram compares a colour with an earlier copy of it, not
// with a recomputed value.
bool sameColour(Rgb3 a, Rgb3 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
}  // namespace

_ShaderSystem::_ShaderSystem() = default;

// No program is left in use before the programs are destroyed. The api object is called
// throughout, so it has to outlive this one. Tile builds that failed or were never tried are null
// and passed over.
_ShaderSystem::~_ShaderSystem() {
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
    releaseLightMap();
    writeLog("Shader system cleaned successfully", kStatusOk);
}

void _ShaderSystem::initShaders() {
    shaderLights = api->create();
    shaderClear = api->create();
    if (shaderLights == nullptr || shaderClear == nullptr) {
        writeLog("Error creating GLSL shaders...", kStatusShaderCreate);
    }
    for (const Attachment& step : kAttachments) {
        // Both stages have to be attached before the builds below, which link them into one
        // program.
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
    // The senders look up their uniforms by these names, so no light may be set before this point.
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

// Hands the cells over as one block, which findLampCells reads row by row with map->columns as the
// row length.
void _ShaderSystem::initMapLights(_Map* map) {
    initLampLights(findLampCells(map->objectLayer.cells().data(), map->columns, map->rows));
}

// Leaves the lighting program in use: start-up enables Santa's light on it.
void _ShaderSystem::initLampLights(const std::vector<LampCell>& cells) {
    api->use(shaderLights);
    for (const LampLight& lamp : assignLampSlots(cells)) {
        setSlotAlive(lamp.slot);
        setSlotLight(lamp.slot, lamp.levelX, lamp.levelY, kLampPower, lamp.diffuse);
        // The level position is kept apart because the slot's own x and y are overwritten with
        // window positions in updateLightPositions. Subtracting the camera from those instead
        // would add up the shifts from call to call.
        mapLightX[lamp.slot] = lamp.levelX;
        mapLightY[lamp.slot] = lamp.levelY;
    }
}

// Starts at the first lamp slot, so Santa's light in slot 0 stays as it is. Only the alive flags
// are cleared; a slot's old position and look remain until a new level's lights are set over them.
void _ShaderSystem::clearLevelLights() {
    api->use(shaderLights);
    for (int slot = kFirstLampSlot; slot < kLightSlots; ++slot) {
        lights[slot].alive = false;
        sendAlive(slot);
    }
    api->use(nullptr);
}

void _ShaderSystem::initPenguinLights(_PenguinSystem* penguins) {
    initPenguinLightList(penguinLightsOf(penguins));
}

void _ShaderSystem::initPenguinLightList(const std::vector<PenguinLight>& penguinLights) {
    api->use(shaderLights);
    for (const PenguinLight& penguin : penguinLights) {
        const int slot = penguin.slot;
        // A slot outside 20 to 31, such as the -1 of a kind without one, would index outside the
        // table or take over a lamp.
        if (!isPenguinSlot(slot)) {
            continue;
        }
        // The camera is not subtracted here; updateLightPositions does that and also changes to
        // the other offset.
        setSlotLight(slot, penguin.x + kPenguinStartLightDX, penguin.y + kPenguinStartLightDY,
                     kPenguinPower, kWhiteLight);
        setSlotAlive(slot);
    }
    api->use(nullptr);
}

// Any other number leaves the program in use unchanged.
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

// Does not select a program itself: the flag goes to whichever is in use, so the lighting program
// has to be selected first, as initLampLights leaves it.
void _ShaderSystem::enableLight(int slot) {
    if (isSlot(slot)) {
        setSlotAlive(slot);
    }
}

// The tint is a uniform of the clearing program, so that one is selected just for the call.
// Afterwards none is in use, and a caller in the middle of drawing has to select its own again.
void _ShaderSystem::setTint(float tint) {
    api->use(shaderClear);
    api->setFloat(kTintUniform, tint);
    api->use(nullptr);
}

// Sets position, power and colour but not the alive flag; a slot stays dark until enableLight or
// one of the init methods turns it on. Leaves no program in use.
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
    // The table now holds window positions, which the tile test needs: a lamp at level x 84 with
    // the camera at 50 goes to 34. This has to run before drawScene, or the tiles are matched with
    // lights from the previous camera position.
    api->use(shaderLights);
    for (int slot = kFirstLampSlot; slot <= kLastLampSlot; ++slot) {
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
    // Kept in the member as well as sent, because the tile builds get it from there later, through
    // feedProgram.
    daylight = daylightFor(flakes);
    api->use(shaderLights);
    api->setFloat(kDaylightUniform, daylight);
    api->use(nullptr);
}

namespace {
// A file that cannot be opened gives an empty text rather than an error; it is then up to the
// builds to fail.
std::string lightsSource() {
    std::ifstream file(kLightsShaderFile);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The closing newline matters: the source follows directly, and a preprocessor line has to end
// before it.
std::string tileDefines(int count) {
    return "#define TILE_LIGHTS " + std::to_string(count) + "\n";
}

// The scale is written into the source from the same constant that sizes the tiles in
// drawLightMapRun, so shader and drawing code cannot drift apart.
const std::string kLightMapDefine = "#define LIGHT_MAP " + std::to_string(kLightMapScale) + "\n";
}  // namespace

// Returns a new program that the caller has to destroy, or null. The defines go in front so the
// source can choose its code by them.
ALLEGRO_SHADER* _ShaderSystem::buildLightsVariant(const std::string& source,
                                                  const std::string& defines) {
    const std::string variant = defines + source;
    ALLEGRO_SHADER* program = api->create();
    if (program == nullptr) {
        return nullptr;
    }
    // Stops at the first step that fails, so build runs only with both stages attached. The
    // half-made program is destroyed here, leaving the caller nothing to clean up.
    if (!api->attachFile(program, ALLEGRO_VERTEX_SHADER, kVertexShaderFile) ||
        !api->attachSource(program, ALLEGRO_PIXEL_SHADER, variant.c_str()) ||
        !api->build(program)) {
        api->destroy(program);
        return nullptr;
    }
    return program;
}

// The tile builds are a speed-up only: one that fails leaves its tiles to
// the full program, and the game runs on.
void _ShaderSystem::buildTileShaders() {
    if (!tileShadersTried) {
        // Set before the builds, whatever comes of them: drawScene calls this method on each tiled
        // draw, and a failed build would otherwise be compiled again each time.
        tileShadersTried = true;
        const std::string source = lightsSource();
        // The count doubles as the index, so tileShaders[3] handles three lights, and 0 has a
        // build of its own for unlit tiles.
        for (int count = 0; count <= kMaxTileLights; ++count) {
            tileShaders[count] = buildLightsVariant(source, tileDefines(count));
        }
    }
    if (lightMapped) {
        buildLightMap();
    }
}

// All or nothing: a light map with a tile it cannot light would leave
// those pixels dark, so any failure leaves the lighting per pixel.
bool _ShaderSystem::buildLightMap() {
    // The first light-mapped draw comes here twice, through buildTileShaders and from drawScene
    // itself. The second call, like all later ones, only reports whether the map exists.
    if (lightMapTried) {
        return lightMap != nullptr;
    }
    lightMapTried = true;
    const std::string source = lightsSource();
    bool built = true;
    for (int count = 0; count <= kMaxTileLights; ++count) {
        mapTileShaders[count] = buildLightsVariant(source, kLightMapDefine + tileDefines(count));
        built = built && mapTileShaders[count] != nullptr;
    }
    // Without TILE_LIGHTS this build is not tied to a number of lights. It sits one past the
    // counted ones and serves tiles with more than kMaxTileLights.
    mapTileShaders[kMaxTileLights + 1] = buildLightsVariant(source, kLightMapDefine);
    shaderFromMap = buildLightsVariant(source, "#define FROM_LIGHT_MAP\n");
    built = built && mapTileShaders[kMaxTileLights + 1] != nullptr && shaderFromMap != nullptr;
    if (built) {
        lightMap = api->createSmoothTarget(kLightMapWidth, kLightMapHeight);
    }
    // Covers a failed program and a failed bitmap alike, since the bitmap is only asked for once
    // all programs exist. Programs already built are released, so no part of the light map is left
    // behind.
    if (lightMap == nullptr) {
        releaseLightMap();
        writeLog("Lighting per pixel: the light map could not be made", kStatusOk);
        return false;
    }
    // Texel i stands for window point kLightMapScale·i, and is read at its
    // centre, half a texel on from its left (or upper) edge.
    api->textureCoords(lightMap, lightMapCoords);
    // Entries 0 and 2 are scales, 1 and 3 offsets. The half texel has to be added before the
    // scales are divided. With scale s and offset o, window point kLightMapScale * i then reads at
    // s * i + o + s / 2, the middle of texel i.
    lightMapCoords[1] += 0.5f * lightMapCoords[0];
    lightMapCoords[3] += 0.5f * lightMapCoords[2];
    lightMapCoords[0] /= kLightMapScale;
    lightMapCoords[2] /= kLightMapScale;
    return true;
}

// Each pointer is set back to null, by reference for the array, so a second call does nothing.
// That happens when buildLightMap has failed and the destructor calls this again.
void _ShaderSystem::releaseLightMap() {
    for (ALLEGRO_SHADER*& program : mapTileShaders) {
        if (program != nullptr) {
            api->destroy(program);
        }
        program = nullptr;
    }
    if (shaderFromMap != nullptr) {
        api->destroy(shaderFromMap);
    }
    shaderFromMap = nullptr;
    if (lightMap != nullptr) {
        api->destroyBitmap(lightMap);
    }
    lightMap = nullptr;
}

// Worked out afresh on each call because the lights move. Four tiles in a row with lights {}, {},
// {1}, {1} give two runs of two tiles.
std::vector<_ShaderSystem::TileRun> _ShaderSystem::tileRuns() const {
    std::vector<TileRun> runs;
    size_t next = 0;
    while (next < sceneTiles.size()) {
        TileRun run{sceneTiles[next], lightsForTile(lights, sceneTiles[next])};
        // On a break, next stays at the tile that did not fit, which then opens the following run;
        // no tile is skipped or drawn twice.
        for (++next; next < sceneTiles.size(); ++next) {
            const ScreenTile& tile = sceneTiles[next];
            if (tile.top != run.tile.top || tile.left != run.tile.right ||
                lightsForTile(lights, tile) != run.slots) {
                break;
            }
            // Only the right edge grows, so a run remains one rectangle in a single row of tiles.
            run.tile.right = tile.right;
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

// Each tile is drawn through the build for its number of lights, which get
// their positions and looks packed into short arrays in slot order. Tiles
// side by side in a row with the same lights go as one draw: every draw
// costs a software renderer dearly, and the dark stretches are wide.
void _ShaderSystem::drawScene(ALLEGRO_BITMAP* scene) {
    // This path selects no program, so the caller has to have put the lighting program in use. The
    // tiled paths end with that program in use too, so callers find the same state after any of
    // them.
    if (!tiledLighting) {
        api->drawRegion(scene, 0.0f, 0.0f, static_cast<float>(kWindowWidth),
                        static_cast<float>(kWindowHeight));
        return;
    }
    buildTileShaders();
    if (lightMapped && buildLightMap()) {
        drawLightMapped(scene);
        return;
    }
    // Starts from the assumption that the lighting program is in use; a first run that needs it is
    // drawn without selecting it.
    ALLEGRO_SHADER* current = shaderLights;
    for (const TileRun& run : tileRuns()) {
        current = drawTileRun(scene, run, current);
    }
    if (current != shaderLights) {
        api->use(shaderLights);
    }
}

// Returns the program left in use, which the caller passes back for the next run so that equal
// neighbours cause no switch.
ALLEGRO_SHADER* _ShaderSystem::drawTileRun(ALLEGRO_BITMAP* scene, const TileRun& run,
                                           ALLEGRO_SHADER* current) {
    const int count = static_cast<int>(run.slots.size());
    ALLEGRO_SHADER* program = shaderLights;
    // The count is tested first because it is also the index. Too many lights or a missing build
    // falls back to the full program, which needs no feeding since the setters send to it
    // directly.
    if (count <= kMaxTileLights && tileShaders[count] != nullptr) {
        program = tileShaders[count];
    }
    if (program != current) {
        api->use(program);
        if (program != shaderLights) {
            feedProgram(tileFeeds[count]);
        }
    }
    // Sent for each run, even without a switch: two runs with the same number of lights share a
    // program but may hold different lights.
    if (program != shaderLights) {
        sendTileLights(run.slots);
    }
    const ScreenTile& tile = run.tile;
    api->drawRegion(scene, static_cast<float>(tile.left), static_cast<float>(tile.top),
                    static_cast<float>(tile.right - tile.left),
                    static_cast<float>(tile.bottom - tile.top));
    return program;
}

// The sums go into the light map tile by tile, then one draw lights the
// scene from it. The light map's own program is put back to none, so the
// bitmap keeps no program of the lighting's.
void _ShaderSystem::drawLightMapped(ALLEGRO_BITMAP* scene) {
    // The old target is kept to be restored below. In Allegro the program in use belongs to the
    // target bitmap, which is why the last program is dropped before switching back and
    // shaderFromMap is selected only after. Starting from null makes the first run select its
    // program.
    ALLEGRO_BITMAP* window = api->setTarget(lightMap);
    ALLEGRO_SHADER* current = nullptr;
    for (const TileRun& run : tileRuns()) {
        current = drawLightMapRun(run, current);
    }
    api->use(nullptr);
    api->setTarget(window);
    api->use(shaderFromMap);
    feedProgram(fromMapFeed);
    api->setSampler(kLightMapUniform, lightMap, kLightMapUnit);
    api->setFloatVector(kLightMapCoordsUniform, 4, lightMapCoords, 1);
    api->drawRegion(scene, 0.0f, 0.0f, static_cast<float>(kWindowWidth),
                    static_cast<float>(kWindowHeight));
    // Puts back the program the caller had selected before drawScene.
    api->use(shaderLights);
}

// A run along the window's right or bottom edge also fills the light map's
// extra texel, which stands for the point on that edge: the margin by which
// a tile takes its lights covers it.
ALLEGRO_SHADER* _ShaderSystem::drawLightMapRun(const TileRun& run, ALLEGRO_SHADER* current) {
    const int count = static_cast<int>(run.slots.size());
    // Counts up to kMaxTileLights pick their own build; anything larger shares the last one. None
    // of them can be null here, as buildLightMap succeeds only with all of them built.
    const int build = count <= kMaxTileLights ? count : kMaxTileLights + 1;
    ALLEGRO_SHADER* program = mapTileShaders[build];
    if (program != current) {
        api->use(program);
        feedProgram(mapTileFeeds[build]);
    }
    // The shared build is left out because the short arrays cannot hold that many lights; it has
    // the full slots from feedProgram.
    if (count <= kMaxTileLights) {
        sendTileLights(run.slots);
    }
    const ScreenTile& tile = run.tile;
    // Neighbouring tiles share an edge and divide it the same way, so their rectangles in the
    // light map meet without gap or overlap.
    const int left = tile.left / kLightMapScale;
    const int top = tile.top / kLightMapScale;
    const int right = tile.right >= kWindowWidth ? kLightMapWidth : tile.right / kLightMapScale;
    const int bottom =
        tile.bottom >= kWindowHeight ? kLightMapHeight : tile.bottom / kLightMapScale;
    api->fillRegion(static_cast<float>(left), static_cast<float>(top),
                    static_cast<float>(right - left), static_cast<float>(bottom - top));
    return program;
}

// Reads the lights table, so positions must be up to date, and sends to the program in use. With
// no lights there is nothing to send, and more than kMaxTileLights would overrun the local arrays.
void _ShaderSystem::sendTileLights(const std::vector<int>& slots) {
    const int count = static_cast<int>(slots.size());
    if (count == 0 || count > kMaxTileLights) {
        return;
    }
    float shapes[kMaxTileLights * 4];
    float cores[kMaxTileLights * 3];
    float edges[kMaxTileLights * 3];
    for (int k = 0; k < count; ++k) {
        const LightSlot& light = lights[slots[k]];
        const float shape[4] = {light.x, light.y, light.look.falloff, 0.0f};
        const float core[3] = {light.look.core.r, light.look.core.g, light.look.core.b};
        const float edge[3] = {light.look.edge.r, light.look.edge.g, light.look.edge.b};
        const auto at = static_cast<ptrdiff_t>(k);
        // Light k starts at 4 * k in the shapes and 3 * k in the colours: the third light, k = 2,
        // begins at 8 and 6. The order follows slots, so entry k means the same light in all three
        // arrays.
        std::copy(shape, shape + 4, shapes + 4 * at);
        std::copy(core, core + 3, cores + 3 * at);
        std::copy(edge, edge + 3, edges + 3 * at);
    }
    api->setFloatVector(kTileShapeUniform, 4, shapes, count);
    api->setFloatVector(kTileCoreUniform, 3, cores, count);
    api->setFloatVector(kTileEdgeUniform, 3, edges, count);
}

// Sends the whole table and the daylight to the program in use without comparing, and leaves the
// ProgramFeed records untouched.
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
void _ShaderSystem::feedProgram(ProgramFeed& feed) {
    // A feed records what one particular program holds, as uniforms belong to their program. Using
    // it with another would skip values that one has not received.
    const bool first = !feed.fed;
    for (int slot = 0; slot < kLightSlots; ++slot) {
        const LightSlot& light = lights[slot];
        LightSlot& held = feed.lights[slot];
        if (first || light.x != held.x || light.y != held.y) {
            sendPosition(slot);
        }
        // Falloff, core and edge are computed from power and colour alone, so comparing these two
        // is enough to notice a changed look.
        if (first || light.power != held.power || !sameColour(light.diffuse, held.diffuse)) {
            sendLook(slot);
        }
        if (first || light.alive != held.alive) {
            sendAlive(slot);
        }
        // Copied only after the comparisons above, which need the old values.
        held = light;
    }
    if (first || daylight != feed.daylight) {
        api->setFloat(kDaylightUniform, daylight);
        feed.daylight = daylight;
    }
    feed.fed = true;
}

// The table is written before sending because sendPosition reads from it. The lighting program has
// to be in use, or the value goes to another program.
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
    // Worked out here, when the light is set, and not while drawing; changing power or diffuse
    // without it would leave the old look in place.
    light.look = lightLook(power, diffuse);
    sendLook(slot);
}

void _ShaderSystem::setSlotAlive(int slot) {
    lights[slot].alive = true;
    sendAlive(slot);
}

// Shared by the setters and feedProgram: the same names serve the full program and the tile
// builds, and the program in use decides who gets the value.
void _ShaderSystem::sendPosition(int slot) {
    api->setFloat(lightXNames[slot], lights[slot].x);
    api->setFloat(lightYNames[slot], lights[slot].y);
}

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

// Passes slots on unchecked, in the order of the penguin list; both methods that take the result
// drop the unusable ones with isPenguinSlot.
std::vector<PenguinLight> penguinLightsOf(const _PenguinSystem* penguins) {
    std::vector<PenguinLight> lightsOfPenguins;
    for (const auto& penguin : penguins->penguins) {
        lightsOfPenguins.push_back({penguin->lightSlot, penguin->x, penguin->y});
    }
    return lightsOfPenguins;
}
