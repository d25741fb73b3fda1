// What the page and its tests ask of the game: plain C functions, exported.
#include <emscripten/emscripten.h>

#include "effects/shader_system.h"
#include "map/map.h"
#include "platform/fed_stream.h"
#include "platform/present.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/level_select_screen.h"
#include "shell/system.h"

extern "C" {
// Frames shown since the start, for the page's test and its frame-rate bench.
EMSCRIPTEN_KEEPALIVE int Polar_FramesShown() {
    return static_cast<int>(presentFramesShown());
}

// 0 lights the scene in one draw through every light slot, 1 (the game's
// way) tile by tile with the lights that reach each: for the bench.
EMSCRIPTEN_KEEPALIVE void Polar_SetTiledLighting(int tiled) {
    if (pShaderSystem != nullptr) {
        pShaderSystem->tiledLighting = tiled != 0;
    }
}

// 1 (the page's way) sums the lights into a light map and lights the scene
// from it; 0 sums them for every pixel: for the bench.
EMSCRIPTEN_KEEPALIVE void Polar_SetLightMap(int mapped) {
    if (pShaderSystem != nullptr) {
        pShaderSystem->lightMapped = mapped != 0;
    }
}

// Ticks the game's timer has emitted since it first started (0 before): the
// page's test times its key presses by them, as the desktop's tests do.
EMSCRIPTEN_KEEPALIVE double Polar_TimerCount() {
    if (pSystem == nullptr || pSystem->timer == nullptr) {
        return 0.0;
    }
    return static_cast<double>(al_get_timer_count(pSystem->timer));
}

// The state of the game (game_rules.h), for the test to wait on.
EMSCRIPTEN_KEEPALIVE int Polar_GameState() {
    return gameState;
}

// Where the camera looks on the level, for the test.
EMSCRIPTEN_KEEPALIVE double Polar_CameraX() {
    return pMap != nullptr ? static_cast<double>(pMap->camX) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double Polar_CameraY() {
    return pMap != nullptr ? static_cast<double>(pMap->camY) : 0.0;
}

// Where Santa's feet are on the level (the point the start is checked at):
// the test walks him by it, holding a key until he is there.
constexpr float kFeetX = 32.0f;
constexpr float kFeetY = 56.0f;

EMSCRIPTEN_KEEPALIVE double Polar_SantaFeetX() {
    return pSanta != nullptr && pMap != nullptr
               ? static_cast<double>(pSanta->x + pMap->camX + kFeetX)
               : 0.0;
}

EMSCRIPTEN_KEEPALIVE double Polar_SantaFeetY() {
    return pSanta != nullptr && pMap != nullptr
               ? static_cast<double>(pSanta->y + pMap->camY + kFeetY)
               : 0.0;
}

// 1 while the level select takes keys: the test lets go of the start
// screen's Space and presses the select's once it shows.
EMSCRIPTEN_KEEPALIVE int Polar_LevelSelectShown() {
    return levelSelectShown() ? 1 : 0;
}

// What the radar reads, 0 to 1: the test steers the last steps onto a
// feeding spot by it, as the desktop's tests read the radar's bar.
EMSCRIPTEN_KEEPALIVE double Polar_RadarLevel() {
    return pSanta != nullptr ? pSanta->radarLevel : 0.0;
}

// The page is closing: a game under way ends as the window's close box ends
// it, recorded as quit (nothing when none runs).
EMSCRIPTEN_KEEPALIVE void Polar_EndGameNow() {
    gameRunEnd(kOutcomeQuit);
}

// The page's timer: the music's free buffers are filled between frames.
EMSCRIPTEN_KEEPALIVE void Polar_FeedStreams() {
    fedStreamFeedAll();
}
}
