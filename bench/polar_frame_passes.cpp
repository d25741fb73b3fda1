// Where a frame of polar goes, pass by pass, and one frame of it saved as a
// picture. The game's objects are made as at start-up (window through the
// multisampling policy with the choice given), put into a scene of play, and
// frames are drawn in the game's frame order. Two ways, in one run:
//   passes     each pass is followed by glFinish, so the software renderer's
//              threads finish it too; the CPU milliseconds of each pass (all
//              threads of the process), which others' load on a shared
//              machine changes far less than the wall-clock ones, beside those
//   pipelined  the frame as the game draws it (one glFinish after the swap);
//              frames a second and the CPU share of one core
// Scenes: "play" (the start, 400 flakes), "heavy" (1050 flakes, the most the
// snowfall makes) and "alarm" (heavy snow, the picture half faded and the
// "seen by a penguin" message, as after an alarm). "levels" draws the play
// scene pipelined on the built-in level and then, loaded in the same run, on
// a level of 160 x 160 cells (the tests' field level), each at its far
// corner and the large one also where four of its pages meet: a frame's CPU
// time and share of a core for each.
// With --fullscreen the window fills the screen and the frame is drawn into
// the off-screen picture that the swap scales onto it, as the game does in
// full screen; the scaling is then a pass of its own.
// Usage (in a folder that holds the game's files, under Xvfb):
//   polar_frame_passes [--fullscreen] MULTISAMPLE SCENE FRAMES [OUT.png]
// e.g. (cd build/run/polar && ../../../tests/harness/with_xvfb.sh
//        ../../bench/polar_frame_passes off alarm 200 /tmp/alarm_off.png)
#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/level_file.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/display_options.h"
#include "platform/present.h"
#include "polar_field_level.h"
#include "polar_shipped_levels.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/hud.h"
#include "shell/level_file_play.h"
#include "shell/system.h"

namespace {
constexpr int kHeavyFlakes = 1050;
constexpr int kFlakeSizeSpread = 16;
constexpr int kFlakeMinSize = 4;
constexpr float kAlarmFade = 0.5f;
constexpr float kSceneTint = 0.3f;
constexpr unsigned kBiasScale = 10;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void createObjects(bool fullscreen) {
    pSystem = new _System();
    pSystem->startFullscreen = fullscreen;
    pSystem->init();
    pSanta = new _Santa();
    pSanta->loadGfx();
    pMap = new _Map();
    pMap->loadLevel(1);
    pSystem->targetBackbuffer();
    pPenguinSystem = new _PenguinSystem();
    pPenguinSystem->spawnPenguins(pMap);
    pShaderSystem = new _ShaderSystem();
    pShaderSystem->initShaders();
    pShaderSystem->initMapLights(pMap);
    pShaderSystem->initPenguinLights(pPenguinSystem);
    pShaderSystem->useShader(kLightsShader);
    pShaderSystem->enableLight(kSantaLightSlot);
    pShaderSystem->setTint(kSceneTint);
    pSnowflakeSystem = new _SnowflakeSystem();
    pSystem->targetBackbuffer();
    pShaderSystem->unuseShader();
}

// The scene, fixed: the same in every run (rand is never seeded).
void setScene(const std::string& scene) {
    gameState = kStatePlaying;
    if (scene != "play") {
        auto& flakes = pSnowflakeSystem->flakes;
        while (static_cast<int>(flakes.size()) < kHeavyFlakes) {
            const float x = static_cast<float>(std::rand() % kWindowWidth);
            const float y = static_cast<float>(std::rand() % kWindowHeight);
            const float size = static_cast<float>(std::rand() % kFlakeSizeSpread + kFlakeMinSize);
            flakes.push_back(std::make_unique<_Snowflake>(x, y, size));
        }
        pSnowflakeSystem->sizeBias =
            static_cast<float>(static_cast<unsigned>(flakes.size()) * kBiasScale /
                               static_cast<unsigned>(kHeavyFlakes));
    }
    if (scene == "alarm") {
        gameState = kStateSantaSeen;
        pSystem->fade = kAlarmFade;
    }
    pShaderSystem->setLight(kSantaLightSlot, pSanta->x + 28, pSanta->y + 58, kSantaPower, 1, 1, 1);
    pShaderSystem->updateLights(pMap, pPenguinSystem);
    pShaderSystem->setDaylight(pSnowflakeSystem->flakeCount());
}

// Milliseconds each pass took, wall clock and CPU, summed over the frames.
struct Passes {
    static constexpr int kCount = 10;
    const char* names[kCount] = {"tiles", "footprints", "actors+overlays", "lighting", "snow",
                                 "hud",   "fade",       "messages",        "scaling",  "swap"};
    double ms[kCount] = {};
    double cpuMs[kCount] = {};
};

// The game's frame order. With `passes`, glFinish after each pass and its
// time recorded.
void drawFrame(Passes* passes, bool present = true) {
    int pass = 0;
    double mark = al_get_time();
    double cpuMark = cpuSeconds();
    const auto done = [&]() {
        if (passes != nullptr) {
            glFinish();
            const double now = al_get_time();
            const double cpuNow = cpuSeconds();
            passes->ms[pass] += 1000.0 * (now - mark);
            passes->cpuMs[pass] += 1000.0 * (cpuNow - cpuMark);
            mark = now;
            cpuMark = cpuNow;
        }
        ++pass;
    };
    presentDrawBuffer(GL_NONE);
    pSystem->targetBuffer();
    pMap->drawTiles();
    done();
    pShaderSystem->useShader(kClearShader);
    pSanta->drawFootsteps(pMap);
    pShaderSystem->unuseShader();
    done();
    pSanta->draw();
    pPenguinSystem->drawPenguins(pMap);
    pMap->drawOverSanta(pSanta);
    done();
    pSystem->targetBackbuffer();
    presentDrawBuffer(kWindowDrawBuffers);
    pShaderSystem->useShader(kLightsShader);
    pShaderSystem->drawScene(pSystem->imgBuffer);
    pShaderSystem->unuseShader();
    done();
    pSnowflakeSystem->draw();
    done();
    drawHud();
    done();
    if (pSystem->fade > 0.0f) {
        pSystem->drawFade();
    }
    done();
    drawMessages();
    done();
    if (!present) {
        return;
    }
    // What the game's swap does before flipping, timed apart.
    presentScalePicture();
    done();
    al_flip_display();
    presentDrawBuffer(GL_NONE);
    glFinish();
    done();
}

// Draws the frame once more and reads it from the back buffer, before the
// swap, into a file; reading resolves the samples.
void savePicture(const char* path) {
    drawFrame(nullptr, false);
    if (presentScaling()) {
        // The frame is in the off-screen picture, which has no samples.
        al_save_bitmap(path, al_get_target_bitmap());
        return;
    }
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> rgba(static_cast<size_t>(kWindowWidth) * kWindowHeight * 4);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ALLEGRO_BITMAP* picture = al_create_bitmap(kWindowWidth, kWindowHeight);
    ALLEGRO_LOCKED_REGION* region =
        al_lock_bitmap(picture, ALLEGRO_PIXEL_FORMAT_ABGR_8888, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < kWindowHeight; ++y) {
        // OpenGL's rows run from the bottom.
        const unsigned char* from =
            rgba.data() + static_cast<size_t>(kWindowHeight - 1 - y) * kWindowWidth * 4;
        auto* to = static_cast<unsigned char*>(region->data) + y * region->pitch;
        std::copy(from, from + kWindowWidth * 4, to);
    }
    al_unlock_bitmap(picture);
    al_save_bitmap(path, picture);
    al_destroy_bitmap(picture);
}
}  // namespace

// Frames drawn pipelined: frames a second, wall and CPU milliseconds a
// frame, and the share of a core.
struct Pipelined {
    double fps, wallMs, cpuMs, share;
};
Pipelined pipelined(int frames) {
    const double start = al_get_time();
    const double cpuStart = cpuSeconds();
    for (int i = 0; i < frames; ++i) {
        drawFrame(nullptr);
    }
    const double wall = al_get_time() - start;
    const double cpu = cpuSeconds() - cpuStart;
    return {frames / wall, 1000 * wall / frames, 1000 * cpu / frames, 100 * cpu / wall};
}

int compareLevels(int frames) {
    constexpr int kLargeSide = 160;
    struct View {
        const char* name;
        float camX, camY;
    };
    const auto measure = [frames](const View& view) {
        pMap->camX = view.camX;
        pMap->camY = view.camY;
        setScene("play");
        drawFrame(nullptr);  // the first frame here pays for the pages it shows
        const Pipelined result = pipelined(frames);
        const char* tiles[] = {"by cell", "copied", "drawn"};
        std::printf("  %-40s %8.2f %7.1f %%  tiles %s\n", view.name, result.cpuMs, result.share,
                    tiles[static_cast<int>(pMap->lastTileDrawing)]);
        return result;
    };
    std::printf("pipelined, %d frames each:                CPU ms  of a core\n", frames);
    const Pipelined builtIn =
        measure({"built-in level, far corner", static_cast<float>(pMap->maxCamX),
                 static_cast<float>(pMap->maxCamY)});
    const char* path = "polar_bench_field.tmj";
    std::ofstream(path) << levelToJson(blackbox::fieldLevel(kLargeSide, kLargeSide));
    levelFileSet(path);
    if (!levelFileLoad()) {
        std::fprintf(stderr, "%s\n", levelFileMessage().c_str());
        return 1;
    }
    std::remove(path);
    pSystem->targetBackbuffer();
    const Pipelined corner =
        measure({"160 x 160 level, far corner", static_cast<float>(pMap->maxCamX),
                 static_cast<float>(pMap->maxCamY)});
    const Pipelined seams = measure({"160 x 160 level, where four pages meet",
                                     kPageColumns * 32.0f - 640, kPageRows * 32.0f - 360});
    std::printf(
        "CPU time a frame against the built-in level: far corner %+.1f %%, four pages "
        "%+.1f %% (target: at most +10 %%)\n",
        100 * (corner.cpuMs / builtIn.cpuMs - 1), 100 * (seams.cpuMs / builtIn.cpuMs - 1));
    // The largest level the campaign ships, when the folder has the levels.
    const blackbox::ShippedLevel shipped = blackbox::largestShippedLevel();
    if (shipped.cells > 0) {
        levelFileSet(shipped.path);
        if (!levelFileLoad()) {
            std::fprintf(stderr, "%s\n", levelFileMessage().c_str());
            return 1;
        }
        pSystem->targetBackbuffer();
        const std::string name = shipped.name + ", far corner";
        const Pipelined far = measure(
            {name.c_str(), static_cast<float>(pMap->maxCamX), static_cast<float>(pMap->maxCamY)});
        std::printf("CPU time a frame on %s against the built-in level: far corner %+.1f %%\n",
                    shipped.name.c_str(), 100 * (far.cpuMs / builtIn.cpuMs - 1));
    }
    return 0;
}

int main(int argc, char** argv) {
    const bool fullscreen = argc > 1 && std::string(argv[1]) == "--fullscreen";
    if (fullscreen) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--fullscreen] MULTISAMPLE SCENE FRAMES [OUT.png]\n",
                     argv[0]);
        return 2;
    }
    displayMultisampleChoice = argv[1];
    const std::string scene = argv[2];
    const int frames = std::max(1, std::atoi(argv[3]));
    createObjects(fullscreen);
    if (scene == "levels") {
        return compareLevels(frames);
    }
    setScene(scene);
    std::printf("window %dx%d, picture %s; ", al_get_display_width(pSystem->display),
                al_get_display_height(pSystem->display), presentScaling() ? "scaled" : "direct");
    std::printf("multisample %s: samples %d; scene %s, %d flakes, fade %.1f\n", argv[1],
                al_get_display_option(pSystem->display, ALLEGRO_SAMPLES) *
                    al_get_display_option(pSystem->display, ALLEGRO_SAMPLE_BUFFERS),
                scene.c_str(), pSnowflakeSystem->flakeCount(), pSystem->fade);

    drawFrame(nullptr);  // the first frame pays for textures and programs
    Passes passes;
    for (int i = 0; i < frames; ++i) {
        drawFrame(&passes);
    }
    double total = 0;
    double cpuTotal = 0;
    for (int i = 0; i < Passes::kCount; ++i) {
        total += passes.ms[i];
        cpuTotal += passes.cpuMs[i];
    }
    std::printf("passes (glFinish after each), a frame:  cpu_ms  share   wall_ms\n");
    for (int i = 0; i < Passes::kCount; ++i) {
        std::printf("  %-16s %22.2f %5.1f %% %8.2f\n", passes.names[i], passes.cpuMs[i] / frames,
                    100 * passes.cpuMs[i] / cpuTotal, passes.ms[i] / frames);
    }
    std::printf("  %-16s %22.2f %7s %8.2f\n", "total", cpuTotal / frames, "", total / frames);

    const Pipelined result = pipelined(frames);
    std::printf(
        "pipelined: %.1f frames/s, %.2f ms a frame, %.2f CPU ms a frame, %.0f %% of a core\n",
        result.fps, result.wallMs, result.cpuMs, result.share);
    if (argc > 4) {
        savePicture(argv[4]);
        std::printf("picture: %s\n", argv[4]);
    }
    return 0;
}
