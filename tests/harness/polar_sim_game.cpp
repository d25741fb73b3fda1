/*
 * Builds the game's world without a window and gives the harness its handles on it: key events,
 * Santa's foot point and the start of play. The game's objects are globals, so buildGame has to
 * run before giveKey, footX, footY or beginPlay, which reach through them.
 */
#include "polar_sim_game.h"

#include <cstdio>
#include <cstdlib>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/audio_engine.h"
#include "replay/replay_check.h"
#include "replay/replay_session.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/system.h"
#include "sound/sound_music.h"

namespace blackbox {

const Key kKeys[] = {{"Up", ALLEGRO_KEY_UP},
                     {"Down", ALLEGRO_KEY_DOWN},
                     {"Left", ALLEGRO_KEY_LEFT},
                     {"Right", ALLEGRO_KEY_RIGHT}};

ALLEGRO_EVENT keyEvent(ALLEGRO_EVENT_TYPE type, int code) {
    ALLEGRO_EVENT event{};
    event.type = type;
    event.keyboard.type = type;
    event.keyboard.keycode = code;
    return event;
}

void giveKey(ALLEGRO_EVENT_TYPE type, int code) {
    replayNoteSantaKey(type == ALLEGRO_EVENT_KEY_DOWN, code);
    pSanta->handleKey(keyEvent(type, code));
}

void buildGame(const std::string& levelFile) {
    std::string why;
    if (!replayBuildWorldWithoutWindow(levelFile, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::exit(1);
    }
    // Without a window there is no backbuffer to draw on, so a small bitmap serves as the target.
    al_set_target_bitmap(al_create_bitmap(16, 16));
}

float footX() {
    // The camera offset turns the screen position into a level one: camX 100 and x 300 give 432.
    return pMap->camX + pSanta->x + 32;
}
float footY() {
    return pMap->camY + pSanta->y + 59;
}

bool playing() {
    return gameState == kStatePlaying;
}

void beginPlay(int startDelay) {
    gameState = kStatePlaying;
    pSystem->fade = 1;
    // The wait ends early if the game leaves the playing state meanwhile.
    for (int i = 0; i < startDelay && playing(); ++i) {
        updateGame();
    }
}

}  // namespace blackbox
