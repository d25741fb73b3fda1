/*
 * Runs the title menu in its own loop over the shared event queue until a choice or a closed
 * window ends it. Timer events advance the fade-in and ask for a new frame, and keys move the
 * selection or choose. The system, Santa, snowfall and sound objects must exist before the call.
 */
#include "start_screen.h"

#include <allegro5/allegro.h>

#include "game_rules.h"
#include "map.h"
#include "santa.h"
#include "snowflake_system.h"
#include "sound_music.h"
#include "system.h"

int menuSelection = 1;

namespace {
constexpr int kMenuTicks = 200;
// From 1 down to 0 takes about 200 ticks, some 3.35 seconds at 0.016767 seconds a tick.
constexpr float kFadeStep = 0.005f;

void drawStartScreen() {
    pSystem->targetBackbuffer();
    al_clear_to_color(pSystem->colorShadow);
    pSnowflakeSystem->draw();
    if (pSystem->imgTitle != nullptr) {
        al_draw_bitmap(pSystem->imgTitle, 133, 175, 0);
    }
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const ALLEGRO_COLOR chosen = al_map_rgb(255, 250, 100);
    // During the fade-in neither entry is marked, though the keys already work. The overlay is
    // drawn last so that it darkens the text too.
    if (pSystem->fade > 0) {
        pSystem->drawText(pSystem->font, white, 640, 380, 1, "Play");
        pSystem->drawText(pSystem->font, white, 640, 430, 1, "Exit");
        pSystem->drawFade();
    } else if (menuSelection == 1) {
        pSystem->drawText(pSystem->font, chosen, 640, 380, 1, ">Play<");
        pSystem->drawText(pSystem->font, white, 640, 430, 1, "Exit");
    } else {
        pSystem->drawText(pSystem->font, white, 640, 380, 1, "Play");
        pSystem->drawText(pSystem->font, chosen, 640, 430, 1, ">Exit<");
    }
    al_flip_display();
    pSystem->redraw = false;
}
}  // namespace

int runStartScreen() {
    al_start_timer(pSystem->timer);
    pSystem->fade = 1;
    // The fade only advances while this is 0; a value left over from earlier would keep the screen
    // black.
    pSystem->countdown = 0;
    pSanta->dolphinIndex = 0;
    pSystem->running = true;
    while (pSystem->running) {
        ALLEGRO_EVENT event;
        // The wait gives up after 0.02 seconds, so the redraw test below runs even when no event
        // comes.
        if (al_wait_for_event_timed(pSystem->eventQueue, &event, 0.02f)) {
            if (event.type == ALLEGRO_EVENT_TIMER) {
                pSnowflakeSystem->update(pMap);
                if (pSystem->fade > 0 && pSystem->countdown == 0) {
                    pSystem->fade -= kFadeStep;
                    // The last step may land below 0, so the fade is set to exactly 0. The
                    // countdown then becomes nonzero, which ends the fade-in phase; nothing in
                    // this loop counts it down.
                    if (pSystem->fade <= 0) {
                        pSystem->fade = 0;
                        pSystem->countdown = kMenuTicks;
                    }
                }
                pSystem->redraw = true;
            } else if (event.type == ALLEGRO_EVENT_DISPLAY_CLOSE) {
                pSystem->running = false;
                return -1;
            } else if (event.type == ALLEGRO_EVENT_KEY_DOWN) {
                const int key = event.keyboard.keycode;
                if (key == ALLEGRO_KEY_UP) {
                    menuSelection = 1;
                } else if (key == ALLEGRO_KEY_DOWN) {
                    menuSelection = 2;
                } else if (key == ALLEGRO_KEY_SPACE) {
                    if (menuSelection == 1) {
                        gameState = kStatePlaying;
                        pSystem->fade = 1;
                        if (pSoundMusic->music != nullptr) {
                            // Rewound before it is unpaused below, so each game begins with the
                            // start of the tune.
                            pSoundMusic->music->setPlayPosition(0);
                        }
                        pSanta->setFish(3);
                        pSanta->setLives(3);
                        if (pSoundMusic->music != nullptr) {
                            pSoundMusic->music->setIsPaused(false);
                        }
                        return 0;
                    }
                    pSystem->running = false;
                    return -1;
                }
            }
        }
        // Waiting events are handled first, so several late ticks share one frame instead of each
        // costing a drawing.
        if (pSystem->redraw && al_is_event_queue_empty(pSystem->eventQueue)) {
            drawStartScreen();
        }
    }
    return -1;
}
