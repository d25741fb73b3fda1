/*
 * Creates the game's global objects, runs the event loop and takes the objects down again. A timer
 * event advances the rules by one tick and asks for a picture through pSystem->redraw; the picture
 * is drawn once the queue is empty. The scene is put together in a buffer, which goes to the
 * window through shader 1, and snow, counters and fade are laid on top.
 */
#include <allegro5/allegro.h>

#include "game_log.h"
#include "game_rules.h"
#include "hud.h"
#include "map.h"
#include "penguin_system.h"
#include "santa.h"
#include "shader_system.h"
#include "snowflake_system.h"
#include "sound_music.h"
#include "start_screen.h"
#include "system.h"

namespace {

// The longest wait for an event; after it the loop tests running and redraw again even when
// nothing came in.
constexpr float kEventWaitSeconds = 0.02f;

// The order of calls is the layering: footprints lie on the tiles and under Santa, and what
// drawOverSanta lays down covers both him and the penguins.
void drawFrame() {
    pSystem->targetBuffer();
    pMap->drawTiles();
    pShaderSystem->useShader(2);
    pSanta->drawFootsteps(pMap);
    pShaderSystem->unuseShader();
    pSanta->draw();
    pPenguinSystem->drawPenguins(pMap);
    pMap->drawOverSanta(pSanta);
    pSystem->targetBackbuffer();
    pShaderSystem->useShader(1);
    pSystem->drawBuffer();
    pShaderSystem->unuseShader();
    // Comes after unuseShader, so shader 1 works on the buffer's picture only and not on the snow
    // or the counters.
    pSnowflakeSystem->draw();
    drawHud();
    if (pSystem->fade > 0) {
        pSystem->drawFade();
    }
    drawMessages();
    al_flip_display();
    pSystem->redraw = false;
}

}  // namespace

int main() {
    pSystem = new _System();
    pSystem->init();
    writeLog("Application started", 0);
    pSanta = new _Santa();
    pSanta->loadGfx();
    pMap = new _Map();
    pMap->loadLevel(1);
    pSystem->targetBackbuffer();
    pPenguinSystem = new _PenguinSystem();
    pPenguinSystem->spawnPenguins(pMap);
    // The map must be loaded and the penguins spawned by now, since the lights are set up from
    // both.
    pShaderSystem = new _ShaderSystem();
    pShaderSystem->initShaders();
    pShaderSystem->initMapLights(pMap);
    pShaderSystem->initPenguinLights(pPenguinSystem);
    pShaderSystem->useShader(1);
    pShaderSystem->enableLight(0);
    pShaderSystem->setTint(0.3f);
    pSnowflakeSystem = new _SnowflakeSystem();
    pSoundMusic = new _SoundMusic();
    pSystem->redraw = false;
    pSystem->running = true;
    pSystem->targetBackbuffer();
    writeLog("All objects created successfully", 0);
    pShaderSystem->unuseShader();
    pSystem->loadTitle();
    pSystem->running = true;
    writeLog("Starting main game loop...", 0);
    al_start_timer(pSystem->timer);
    gameState = kStateStartScreen;

    while (pSystem->running) {
        if (gameState == kStateStartScreen) {
            runStartScreen();
        }
        ALLEGRO_EVENT event;
        if (al_wait_for_event_timed(pSystem->eventQueue, &event, kEventWaitSeconds)) {
            switch (event.type) {
                case ALLEGRO_EVENT_KEY_DOWN:
                    // Santa gets every key press first, Escape included.
                    pSanta->handleKey(event);
                    if (event.keyboard.keycode == ALLEGRO_KEY_ESCAPE) {
                        leaveToStartScreen();
                    }
                    break;
                case ALLEGRO_EVENT_KEY_UP:
                    pSanta->handleKey(event);
                    break;
                case ALLEGRO_EVENT_TIMER:
                    updateGame();
                    pSystem->redraw = true;
                    break;
                case ALLEGRO_EVENT_DISPLAY_CLOSE:
                    pSystem->running = false;
                    break;
                default:
                    // Other events drop a pending redraw; the next timer event asks for it again.
                    pSystem->redraw = false;
                    break;
            }
        }
        // Late ticks catch up before anything is drawn: three queued timer events give three
        // updates and one frame.
        if (pSystem->redraw && al_is_event_queue_empty(pSystem->eventQueue) &&
            gameState != kStateStartScreen) {
            drawFrame();
        }
    }

    writeLog("...main game loop finished", 0);
    delete pSystem;
    delete pSanta;
    delete pMap;
    delete pSnowflakeSystem;
    delete pShaderSystem;
    delete pPenguinSystem;
    al_uninstall_keyboard();
    al_uninstall_system();
    return 0;
}
