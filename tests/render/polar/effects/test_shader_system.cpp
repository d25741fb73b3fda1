#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "effects/shader_system.h"
#include "platform/game_log.h"
#include "shell/system.h"

namespace fs = std::filesystem;

namespace {

const char* const kFallbackFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const kShaderFiles[] = {kVertexShaderFile, kLightsShaderFile, kClearShaderFile};
// The colour of snow in the tile art.
const ALLEGRO_COLOR kSnow = {167 / 255.0f, 185 / 255.0f, 194 / 255.0f, 1.0f};

void provideFiles(const fs::path& dir) {
    fs::create_directories(dir / "gfx");
    const fs::path shipped = fs::path(TEST_DATA_DIR) / "gfx" / "manaspc.ttf";
    fs::copy_file(fs::exists(shipped) ? shipped : fs::path(kFallbackFont), dir / kFontFile,
                  fs::copy_options::overwrite_existing);
    for (const char* file : kShaderFiles) {
        fs::copy_file(fs::path(TEST_DATA_DIR) / file, dir / file,
                      fs::copy_options::overwrite_existing);
    }
}

struct Rgb {
    int r, g, b;
    int sum() const { return r + g + b; }
};

Rgb pixelAt(ALLEGRO_BITMAP* bitmap, int x, int y) {
    unsigned char r, g, b;
    al_unmap_rgb(al_get_pixel(bitmap, x, y), &r, &g, &b);
    return {r, g, b};
}

// Every pixel of a bitmap, row by row.
std::vector<Rgb> pixelsOf(ALLEGRO_BITMAP* bitmap) {
    std::vector<Rgb> pixels;
    al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < al_get_bitmap_height(bitmap); ++y) {
        for (int x = 0; x < al_get_bitmap_width(bitmap); ++x) {
            pixels.push_back(pixelAt(bitmap, x, y));
        }
    }
    al_unlock_bitmap(bitmap);
    return pixels;
}

// A stand-in level seen through the window: snow with a strip of sea, ice
// floes, a lamp post, Santa and two penguins.
void drawStandInScene(ALLEGRO_BITMAP* scene) {
    al_set_target_bitmap(scene);
    al_clear_to_color(kSnow);
    al_draw_filled_rectangle(0, 560, 1280, 720, al_map_rgb(20, 60, 140));
    for (int x = 40; x < 1280; x += 170) {
        al_draw_filled_rectangle(x, 590, x + 110, 640, al_map_rgb(220, 228, 233));
    }
    for (int x = 0; x < 1280; x += 64) {
        al_draw_line(x, 0, x, 560, al_map_rgb(150, 170, 182), 1);
    }
    al_draw_filled_rectangle(626, 150, 638, 250, al_map_rgb(60, 50, 45));
    al_draw_filled_rectangle(616, 140, 648, 165, al_map_rgb(240, 220, 150));
    al_draw_filled_rectangle(300, 300, 356, 370, al_map_rgb(200, 30, 30));
    al_draw_filled_rectangle(312, 290, 344, 312, al_map_rgb(240, 210, 190));
    for (float px : {900.0f, 1060.0f}) {
        al_draw_filled_ellipse(px + 20, 420, 18, 26, al_map_rgb(20, 20, 30));
        al_draw_filled_ellipse(px + 20, 426, 11, 18, al_map_rgb(245, 245, 245));
    }
}

// One window for the whole suite, as in the game, and the shaders built
// from the shipped files.
class ShaderSystemTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home = fs::current_path();
        provideFiles(home);
        pSystem = new _System();
        pSystem->init();
        shaders = new _ShaderSystem();
        shaders->initShaders();
        shaders->buildTileShaders();
    }
    static void TearDownTestSuite() {
        delete shaders;
        shaders = nullptr;
        delete pSystem;
        pSystem = nullptr;
    }

    void SetUp() override {
        target = al_create_bitmap(kWindowWidth, kWindowHeight);
        drawStandInScene(pSystem->imgBuffer);
    }
    void TearDown() override {
        al_set_target_bitmap(al_get_backbuffer(pSystem->display));
        al_destroy_bitmap(target);
        fs::current_path(home);
    }

    // The shipped lamp at (66, 5), Santa's light and two penguins, seen with
    // the camera at (camX, camY), lit through the game's tiled path.
    void lightTheLevel(float camX, float camY, int flakes) {
        shaders->initLampLights({{66, 5, kWarmLampCode}});
        const std::vector<PenguinLight> penguins = {{penguinSlot(2), 900 + camX, 375 + camY},
                                                    {penguinSlot(3), 1060 + camX, 375 + camY}};
        shaders->initPenguinLightList(penguins);
        shaders->useShader(kLightsShader);
        shaders->enableLight(kSantaLightSlot);
        shaders->setLight(kSantaLightSlot, 328, 358, kSantaPower, 1, 1, 1);
        shaders->updateLightPositions(camX, camY, penguins);
        shaders->setDaylight(flakes);
    }
    void drawLit() {
        al_set_target_bitmap(target);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        shaders->useShader(kLightsShader);
        shaders->drawScene(pSystem->imgBuffer);
        shaders->unuseShader();
    }

    static inline fs::path home;
    static inline _ShaderSystem* shaders = nullptr;
    ALLEGRO_BITMAP* target = nullptr;
};

TEST_F(ShaderSystemTest, LampPoolIsWarmAndBrighterThanTheNightAroundIt) {
    // Camera at (1500, 0): the lamp's level (2132, 180) is at (632, 180).
    lightTheLevel(1500, 0, 100);
    drawLit();
    al_save_bitmap("lit_scene_light_snow.png", target);
    const Rgb nearLamp = pixelAt(target, 605, 200);
    const Rgb farAway = pixelAt(target, 632, 500);
    EXPECT_GT(nearLamp.sum(), farAway.sum() + 150);
    // Warm: the pool is much redder than it is blue; the night is blue.
    EXPECT_GT(nearLamp.r, nearLamp.b + 40);
    EXPECT_GT(farAway.b, farAway.r);
    // Santa's light is white-blue, not warm.
    const Rgb nearSanta = pixelAt(target, 328, 380);
    EXPECT_GT(nearSanta.sum(), farAway.sum() + 100);
    EXPECT_GE(nearSanta.b, nearSanta.r);
}

TEST_F(ShaderSystemTest, HeavySnowDarkensTheNightButNotTheLamps) {
    lightTheLevel(1500, 0, 100);
    drawLit();
    const Rgb lightSnowFar = pixelAt(target, 632, 500);
    const Rgb lightSnowLamp = pixelAt(target, 605, 200);
    lightTheLevel(1500, 0, 1050);
    drawLit();
    al_save_bitmap("lit_scene_heavy_snow.png", target);
    const Rgb heavySnowFar = pixelAt(target, 632, 500);
    EXPECT_LT(heavySnowFar.sum() * 2, lightSnowFar.sum());
    // The lamp still lights its pool in the heaviest snow.
    EXPECT_GT(pixelAt(target, 605, 200).sum(), heavySnowFar.sum() + 200);
    EXPECT_GT(pixelAt(target, 605, 200).sum() * 2, lightSnowLamp.sum());
}

TEST_F(ShaderSystemTest, LampMovesWithTheCamera) {
    // Columns: camera x, camera y. The pool's centre follows (2132, 180) − cam;
    // the other pixel lies 250 pixels left of it, beyond the other lights.
    int previousX = -1, previousY = -1;
    for (const auto& [camX, camY] : {std::pair{1500.0f, 0.0f}, {1280.0f, 100.0f}}) {
        lightTheLevel(camX, camY, 400);
        drawLit();
        const int x = static_cast<int>(2132 - camX) + 30;
        const int y = static_cast<int>(180 - camY) + 60;
        const Rgb centre = pixelAt(target, x, y);
        EXPECT_GT(centre.sum(), pixelAt(target, x - 250, y).sum() + 100)
            << "camera " << camX << ", " << camY;
        if (previousX >= 0) {
            EXPECT_GT(centre.sum(), pixelAt(target, previousX, previousY).sum() + 60);
        }
        previousX = x;
        previousY = y;
    }
}

// Lighting tile by tile must give exactly the pixels of one draw over all 32
// slots: a light that misses a tile adds exactly nothing there. The second
// view crowds twelve lamps together, so some tiles take more lights than a
// tile build holds and are drawn through the full program.
TEST_F(ShaderSystemTest, TiledDrawMatchesOneDrawOverEverySlot) {
    for (int crowd : {0, 12}) {
        lightTheLevel(1380, 60, 400);
        std::vector<LampCell> lamps;
        for (int i = 0; i < crowd; ++i) {
            lamps.push_back({60 + i % 4, 10 + i / 4, i % 5 == 0 ? kRedLampCode : kWarmLampCode});
        }
        shaders->initLampLights(lamps);
        shaders->updateLightPositions(1380, 60, {});
        drawLit();
        if (crowd > 0) {
            al_save_bitmap("lit_scene_crowded.png", target);
        }
        const std::vector<Rgb> tiled = pixelsOf(target);
        al_set_target_bitmap(target);
        shaders->useShader(kLightsShader);
        al_draw_bitmap(pSystem->imgBuffer, 0, 0, 0);
        shaders->unuseShader();
        const std::vector<Rgb> whole = pixelsOf(target);
        ASSERT_EQ(tiled.size(), whole.size());
        int differing = 0;
        for (size_t i = 0; i < tiled.size(); ++i) {
            if (tiled[i].r != whole[i].r || tiled[i].g != whole[i].g || tiled[i].b != whole[i].b) {
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << crowd << " crowded lamps";
    }
}

// On the window itself, multisampled as the game opens it, the seams between
// tiles must not show either.
TEST_F(ShaderSystemTest, TiledDrawOnTheWindowHasNoSeams) {
    lightTheLevel(1380, 60, 400);
    ALLEGRO_BITMAP* window = al_get_backbuffer(pSystem->display);
    std::vector<std::vector<Rgb>> drawn;
    for (bool tiled : {true, false}) {
        al_set_target_bitmap(window);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        shaders->useShader(kLightsShader);
        if (tiled) {
            shaders->drawScene(pSystem->imgBuffer);
        } else {
            al_draw_bitmap(pSystem->imgBuffer, 0, 0, 0);
        }
        shaders->unuseShader();
        drawn.push_back(pixelsOf(window));
    }
    ASSERT_EQ(drawn[0].size(), static_cast<size_t>(kWindowWidth * kWindowHeight));
    // The lamp at (752, 120) lights the window: the scene was drawn there.
    const Rgb lamp = drawn[0][140 * kWindowWidth + 752];
    EXPECT_GT(lamp.r, lamp.b);
    EXPECT_LT(lamp.r + lamp.b, 255 + 255);
    int differing = 0;
    for (size_t i = 0; i < drawn[0].size(); ++i) {
        const Rgb a = drawn[0][i], b = drawn[1][i];
        differing += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << "samples "
                            << al_get_display_option(pSystem->display, ALLEGRO_SAMPLES);
}

// Through the light map, the pixels stay within a few levels of the sums
// taken for every pixel, everywhere in the window (along its edges too),
// and within half a level on average: the map's eight bits alone may cost
// 1.4 levels on a white pixel, and both draws round. A map read upside down
// or shifted by a texel misses by far more at the pools' edges. Views: a
// lamp, Santa and two penguins; twelve lamps crowded together, some tiles
// beyond a tile build and walking all 32 slots; a lamp on the corner.
TEST_F(ShaderSystemTest, LightMapComesWithinAFewLevelsOfTheSumsPerPixel) {
    struct View {
        const char* name;
        std::vector<LampCell> lamps;
        float camX, camY;
    };
    std::vector<LampCell> crowd;
    for (int i = 0; i < 12; ++i) {
        crowd.push_back({60 + i % 4, 10 + i / 4, i % 5 == 0 ? kRedLampCode : kWarmLampCode});
    }
    const View views[] = {
        {"lamp, Santa, penguins", {{66, 5, kWarmLampCode}}, 1500, 0},
        {"crowded lamps", crowd, 1380, 60},
        {"lamp on the corner", {{79, 39, kRedLampCode}}, 1280, 560},
    };
    ASSERT_TRUE(shaders->buildLightMap());
    for (const View& view : views) {
        lightTheLevel(view.camX, view.camY, 400);
        shaders->initLampLights(view.lamps);
        shaders->updateLightPositions(view.camX, view.camY, {});
        drawLit();
        const std::vector<Rgb> exact = pixelsOf(target);
        shaders->lightMapped = true;
        drawLit();
        shaders->lightMapped = false;
        const std::vector<Rgb> mapped = pixelsOf(target);
        ASSERT_EQ(exact.size(), mapped.size());
        int worst = 0;
        int worstAt = 0;
        long total = 0;
        for (size_t i = 0; i < exact.size(); ++i) {
            const int d =
                std::max({std::abs(exact[i].r - mapped[i].r), std::abs(exact[i].g - mapped[i].g),
                          std::abs(exact[i].b - mapped[i].b)});
            if (d > worst) {
                worst = d;
                worstAt = static_cast<int>(i);
            }
            total += d;
        }
        const double mean = static_cast<double>(total) / static_cast<double>(exact.size());
        EXPECT_LE(worst, 4) << view.name << ": worst at (" << worstAt % kWindowWidth << ", "
                            << worstAt / kWindowWidth << ")";
        EXPECT_LT(mean, 0.5) << view.name;
        std::printf("%s: worst %d levels, mean %.3f\n", view.name, worst, mean);
    }
    al_save_bitmap("lit_scene_light_map.png", target);
}

TEST_F(ShaderSystemTest, FootprintProgramDrawsPrintsFainterByTheTint) {
    ALLEGRO_BITMAP* print = al_create_bitmap(16, 16);
    al_set_target_bitmap(print);
    al_clear_to_color(al_map_rgb(255, 255, 255));
    shaders->setTint(0.3f);
    al_set_target_bitmap(target);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ALPHA, ALLEGRO_INVERSE_ALPHA);
    shaders->useShader(kClearShader);
    al_draw_tinted_bitmap(print, al_map_rgba_f(1, 1, 1, 1), 10, 10, 0);
    shaders->unuseShader();
    shaders->useShader(2);
    shaders->unuseShader();
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    const Rgb drawn = pixelAt(target, 15, 15);
    // White at opacity 0.7, darkened by 0.7 again and a touch less in red.
    EXPECT_NEAR(drawn.b, 125, 6);
    EXPECT_LT(drawn.r, drawn.b);
    EXPECT_EQ(pixelAt(target, 5, 5).sum(), 0);
    al_destroy_bitmap(print);
}

// Each program has a uniform of its own: setting it succeeds only while that
// program is in use on the target.
TEST_F(ShaderSystemTest, UseShaderThreeLeavesTheProgramInUse) {
    al_set_target_bitmap(target);
    shaders->useShader(kLightsShader);
    shaders->useShader(3);
    EXPECT_TRUE(al_set_shader_float("daylight", 1.0f));
    EXPECT_FALSE(al_set_shader_float("tint", 0.3f));
    shaders->useShader(kClearShader);
    shaders->useShader(3);
    EXPECT_TRUE(al_set_shader_float("tint", 0.3f));
    EXPECT_FALSE(al_set_shader_float("daylight", 1.0f));
    shaders->unuseShader();
    EXPECT_FALSE(al_set_shader_float("tint", 0.3f));
    EXPECT_FALSE(al_set_shader_float("daylight", 1.0f));
}

// A lighting file of the test's own, written against the published uniforms
// alone (lightAlive, lightX, lightY, lightPower, lightDiffuse, daylight): an
// ambient of a tenth of the daylight, and each alive light a cone of half
// its colour whose radius in pixels is its power.
const char* const kPublishedLighting = R"(#ifdef GL_ES
precision highp float;
#endif
uniform sampler2D al_tex;
uniform bool lightAlive[32];
uniform float lightX[32];
uniform float lightY[32];
uniform float lightPower[32];
uniform vec3 lightDiffuse[32];
uniform float daylight;
varying vec4 varying_color;
varying vec2 varying_texcoord;
varying vec2 varying_screen;

void main()
{
    vec4 scene = varying_color * texture2D(al_tex, varying_texcoord);
    vec2 p = floor(varying_screen) + 0.5;
    vec3 light = vec3(0.1 * daylight);
    for (int i = 0; i < 32; i++) {
        if (lightAlive[i]) {
            float d = distance(p, vec2(lightX[i], lightY[i]));
            light += 0.5 * lightDiffuse[i] * max(1.0 - d / lightPower[i], 0.0);
        }
    }
    gl_FragColor = vec4(scene.rgb * light, scene.a);
}
)";

struct PoolLight {
    float x, y, power;
    Rgb3 colour;
};

// What that file gives a white scene at a pixel, 0..255 per channel.
Rgb publishedLit(const std::vector<PoolLight>& lights, float daylight, int px, int py) {
    float r = 0.1f * daylight, g = r, b = r;
    for (const PoolLight& light : lights) {
        const float d = std::hypot(px + 0.5f - light.x, py + 0.5f - light.y);
        const float f = 0.5f * std::max(1.0f - d / light.power, 0.0f);
        r += f * light.colour.r;
        g += f * light.colour.g;
        b += f * light.colour.b;
    }
    auto byte = [](float v) { return static_cast<int>(std::lround(std::min(v, 1.0f) * 255)); };
    return {byte(r), byte(g), byte(b)};
}

// The game's lighting with the lighting file swapped for the one above, in a
// folder of its own: the tiled drawing must feed every program it draws
// with, the builds for each tile included, the published uniforms.
class PublishedLightingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home = fs::current_path();
        const fs::path dir = home / "published_lighting";
        fs::remove_all(dir);
        provideFiles(dir);
        std::ofstream(dir / kLightsShaderFile) << kPublishedLighting;
        fs::current_path(dir);
        pSystem = new _System();
        pSystem->init();
        shaders = new _ShaderSystem();
        shaders->initShaders();
        shaders->buildTileShaders();
    }
    static void TearDownTestSuite() {
        delete shaders;
        shaders = nullptr;
        delete pSystem;
        pSystem = nullptr;
        fs::current_path(home);
    }
    void SetUp() override {
        target = al_create_bitmap(kWindowWidth, kWindowHeight);
        al_set_target_bitmap(pSystem->imgBuffer);
        al_clear_to_color(al_map_rgb(255, 255, 255));
    }
    void TearDown() override {
        al_set_target_bitmap(al_get_backbuffer(pSystem->display));
        al_destroy_bitmap(target);
    }

    static inline fs::path home;
    static inline _ShaderSystem* shaders = nullptr;
    ALLEGRO_BITMAP* target = nullptr;
};

TEST_F(PublishedLightingTest, TiledDrawLightsSantaTheLampsAndThePenguinsPools) {
    // The file builds for tiles too (it ignores their extra uniforms), so
    // the tiles are drawn through those builds, not the full program.
    for (int count = 0; count <= kMaxTileLights; ++count) {
        ASSERT_NE(shaders->tileShaders[count], nullptr) << count;
    }
    // As at start-up: a warm lamp at cell (66, 5), a red one at (60, 15),
    // one penguin of kind 2, Santa's light enabled.
    shaders->initLampLights({{66, 5, kWarmLampCode}, {60, 15, kRedLampCode}});
    const float levelPenguinX = 2400, levelPenguinY = 375;
    shaders->initPenguinLightList({{penguinSlot(2), levelPenguinX, levelPenguinY}});
    shaders->useShader(kLightsShader);
    shaders->enableLight(kSantaLightSlot);

    // Two world ticks: each moves the lights with the camera and Santa, and
    // sets the daylight for the snow; the picture must follow both.
    struct Tick {
        float camX, camY, santaX, santaY;
        int flakes;
    };
    const Tick world[] = {{1500, 0, 328, 358, 400}, {1280, 100, 700, 520, 1050}};
    for (const Tick& tick : world) {
        SCOPED_TRACE(tick.camX);
        shaders->setLight(kSantaLightSlot, tick.santaX, tick.santaY, kSantaPower, 1, 1, 1);
        const std::vector<PenguinLight> penguins = {{penguinSlot(2), levelPenguinX, levelPenguinY}};
        shaders->updateLightPositions(tick.camX, tick.camY, penguins);
        shaders->setDaylight(tick.flakes);

        al_set_target_bitmap(target);
        al_clear_to_color(al_map_rgb(255, 0, 255));
        shaders->useShader(kLightsShader);
        shaders->drawScene(pSystem->imgBuffer);
        shaders->unuseShader();
        al_save_bitmap(
            ("published_lighting_" + std::to_string(static_cast<int>(tick.camX)) + ".png").c_str(),
            target);

        const PoolLight santa{tick.santaX, tick.santaY, kSantaPower, kWhiteLight};
        const PoolLight warm{2132 - tick.camX, 180 - tick.camY, kLampPower, kWarmLampColour};
        const PoolLight red{1940 - tick.camX, 500 - tick.camY, kLampPower, kRedLampColour};
        const PoolLight penguin{levelPenguinX + kPenguinLightDX - tick.camX,
                                levelPenguinY + kPenguinLightDY - tick.camY, kPenguinPower,
                                kWhiteLight};
        const std::vector<PoolLight> all = {santa, warm, red, penguin};
        const float daylight = daylightFor(tick.flakes);
        // Columns: what, pixel. Each pool's centre and a point halfway out,
        // and a pixel that no light reaches.
        const struct {
            const char* what;
            float x, y;
        } probes[] = {
            {"Santa's pool", santa.x, santa.y}, {"Santa's pool, halfway", santa.x + 30, santa.y},
            {"warm lamp", warm.x, warm.y},      {"warm lamp, halfway", warm.x - 75, warm.y},
            {"red lamp", red.x, red.y},         {"red lamp, halfway", red.x, red.y + 75},
            {"penguin", penguin.x, penguin.y},  {"night", 1200, 60},
        };
        for (const auto& probe : probes) {
            const int px = static_cast<int>(probe.x);
            const int py = static_cast<int>(probe.y);
            const Rgb want = publishedLit(all, daylight, px, py);
            const Rgb got = pixelAt(target, px, py);
            EXPECT_NEAR(got.r, want.r, 3) << probe.what;
            EXPECT_NEAR(got.g, want.g, 3) << probe.what;
            EXPECT_NEAR(got.b, want.b, 3) << probe.what;
        }
        // The pools are there at all: brighter than the night, the red lamp red.
        const Rgb night = pixelAt(target, 1200, 60);
        EXPECT_GT(pixelAt(target, static_cast<int>(santa.x), static_cast<int>(santa.y)).sum(),
                  night.sum() + 300);
        const Rgb redPool = pixelAt(target, static_cast<int>(red.x), static_cast<int>(red.y));
        EXPECT_GT(redPool.r, redPool.g + 60);

        // Tile by tile the picture is the one a single draw through the
        // full program gives.
        const std::vector<Rgb> tiled = pixelsOf(target);
        al_set_target_bitmap(target);
        shaders->useShader(kLightsShader);
        al_draw_bitmap(pSystem->imgBuffer, 0, 0, 0);
        shaders->unuseShader();
        const std::vector<Rgb> whole = pixelsOf(target);
        int differing = 0;
        for (size_t i = 0; i < tiled.size(); ++i) {
            differing +=
                (tiled[i].r != whole[i].r || tiled[i].g != whole[i].g || tiled[i].b != whole[i].b)
                    ? 1
                    : 0;
        }
        EXPECT_EQ(differing, 0);
    }
}

// Real files, real compiler: a missing pixel shader stops at its attachment,
// a broken one at its build. Each runs start-up in a fresh folder.
struct FileFault {
    const char* name;
    const char* broken;  // null: the file is missing
    const char* line;
    int status;
};

TEST_F(ShaderSystemTest, BrokenShaderFilesEndTheGameWithTheirStatus) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FileFault faults[] = {
        {kLightsShaderFile, nullptr,
         "FATAL:  Error attaching shaderLights (/shader_lights.glsl...)", kStatusShaderAttach},
        {kClearShaderFile, nullptr,
         "FATAL:  Error attaching shaderClear (/shader_clear.glsl...)...", kStatusShaderAttach},
        {kLightsShaderFile, "void main() { gl_FragColor = undeclared; }",
         "FATAL:  Error attaching shaderLights (/shader_lights.glsl...)", kStatusShaderAttach},
        // Compiles alone, fails to link: the vertex stage's varyings are
        // declared with other types here.
        {kClearShaderFile,
         "varying vec3 varying_texcoord; void main() { gl_FragColor = "
         "vec4(varying_texcoord, 1.0); }",
         "FATAL:  Error building shaderClear...", kStatusShaderBuild},
    };
    for (const FileFault& fault : faults) {
        const fs::path dir = home / "faulty";
        fs::remove_all(dir);
        provideFiles(dir);
        fs::remove(dir / fault.name);
        if (fault.broken != nullptr) {
            std::ofstream(dir / fault.name) << fault.broken << "\n";
        }
        EXPECT_EXIT(
            {
                fs::current_path(dir);
                _ShaderSystem fresh;
                fresh.initShaders();
                std::exit(0);
            },
            ::testing::ExitedWithCode(fault.status), "")
            << fault.name;
        std::ifstream log(dir / "GameLog.txt");
        std::string line, last;
        while (std::getline(log, line)) {
            last = line;
        }
        EXPECT_EQ(last, fault.line);
    }
}

}  // namespace
