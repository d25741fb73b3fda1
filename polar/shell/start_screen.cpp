#include "shell/start_screen.h"

#include <allegro5/allegro_opengl.h>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "lang/translate.h"
#include "map/map.h"
#include "platform/event_wait.h"
#include "platform/pad.h"
#include "platform/present.h"
#include "platform/window_mode.h"
#include "santa/santa.h"
#include "shell/game_events.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/level_file_play.h"
#include "shell/level_select_screen.h"
#include "shell/sound_control.h"
#include "shell/system.h"

int menuSelection = kMenuPlay;

namespace {
constexpr double kEventWaitSeconds = 0.02;
// The fade-in takes 200 ticks; the countdown then only marks the menu phase.
constexpr float kFadeInStep = 0.005f;
// Two hundred single-precision steps of 0.005 leave a trace of about 1e-6
// above 0, which would hold the menu back for a 201st tick: what is left of
// the fade after the last whole step is under half a step, and counts as 0.
constexpr float kFadeInDone = kFadeInStep / 2;
constexpr int kMenuShownCountdown = 200;
constexpr float kTitleX = 133.0f;
constexpr float kTitleY = 175.0f;
constexpr float kMenuX = 640.0f;
constexpr float kPlayY = 380.0f;
constexpr float kExitY = 430.0f;
constexpr float kMenuEntryWidth = 700.0f;
constexpr float kMenuEntryHeight = 50.0f;

TextPlace entryPlace(float y) {
    return textPlaceCentred(kMenuX, y, kMenuEntryWidth, kMenuEntryHeight);
}

// The chosen entry between markers, in the player's language.
std::string marked(const char* entry) {
    return std::string(">") + entry + "<";
}

bool menuShown() {
    return pSystem->fade <= 0.0f && pSystem->countdown > 0;
}

}  // namespace

void drawStartMenu() {
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const ALLEGRO_COLOR highlight = al_map_rgb(255, 250, 100);
    if (!menuShown()) {
        // During the fade-in the selection is not shown yet.
        pSystem->drawTextIn(pSystem->font, white, entryPlace(kPlayY), Tr("Play"));
        pSystem->drawTextIn(pSystem->font, white, entryPlace(kExitY), Tr("Exit"));
        pSystem->drawFade();
        return;
    }
    const bool play = menuSelection == kMenuPlay;
    const std::string playText = play ? marked(Tr("Play")) : Tr("Play");
    const std::string exitText = play ? Tr("Exit") : marked(Tr("Exit"));
    pSystem->drawTextIn(pSystem->font, play ? highlight : white, entryPlace(kPlayY),
                        playText.c_str());
    pSystem->drawTextIn(pSystem->font, play ? white : highlight, entryPlace(kExitY),
                        exitText.c_str());
}

namespace {
void drawStartFrame() {
    drawTitleFrame([] {
        // Under the fade-in as the menu is; the sound note stays readable.
        drawBestOnStartScreen();
        drawStartMenu();
    });
}

void onTick() {
    soundControlTick();
    pSnowflakeSystem->tickClocks();
    pSnowflakeSystem->update(pMap);
    if (pSystem->fade > 0.0f && pSystem->countdown == 0) {
        pSystem->fade -= kFadeInStep;
        if (pSystem->fade < kFadeInDone) {
            pSystem->fade = 0.0f;
            pSystem->countdown = kMenuShownCountdown;
        }
    }
    pSystem->redraw = true;
}
}  // namespace

void drawTitleFrame(const std::function<void()>& drawContent) {
    presentDrawBuffer(GL_NONE);
    pSystem->targetBackbuffer();
    presentDrawBuffer(kWindowDrawBuffers);
    al_clear_to_color(pSystem->colorShadow);
    pSnowflakeSystem->draw();
    al_draw_bitmap(pSystem->imgTitle, kTitleX, kTitleY, 0);
    drawContent();
    drawSoundNote();
    drawLevelFileMessage();
    presentSwapBuffers(windowDC);
    presentDrawBuffer(GL_NONE);
    glFinish();
    pSystem->redraw = false;
}

StartChoice startScreenTakeEvent(const ALLEGRO_EVENT& event) {
    // Keys and pads alike: Up and W (or the stick) pick "Play", Down and S
    // "Exit", Space (or the pad's first button) chooses. Escape and the
    // pause do nothing here; the sound keys work.
    for (const ControlCommand& command : controlCommandsOf(event)) {
        if (command.command != Command::kSantaKeyDown) {
            soundControlTake(command.command);
            continue;
        }
        if (command.key == ALLEGRO_KEY_UP) {
            menuSelection = kMenuPlay;
        } else if (command.key == ALLEGRO_KEY_DOWN) {
            menuSelection = kMenuExit;
        } else if (command.key == ALLEGRO_KEY_SPACE) {
            return menuSelection == kMenuPlay ? StartChoice::kPlay : StartChoice::kExit;
        }
    }
    return StartChoice::kNone;
}

int runStartScreen() {
    glFlush();
    glFinish();
    al_start_timer(pSystem->timer);
    pSystem->fade = 1.0f;
    pSystem->countdown = 0;
    pSanta->dolphinIndex = 0;
    pSystem->running = true;
    // A won level leads straight back to the list, the next level chosen.
    if (levelSelectDue()) {
        const LevelSelectExit exit = runLevelSelect();
        if (exit != LevelSelectExit::kBack) {
            return exit == LevelSelectExit::kPlay ? 0 : -1;
        }
    }

    while (pSystem->running) {
        ALLEGRO_EVENT event;
        if (waitForEvent(pSystem->eventQueue, &event, kEventWaitSeconds)) {
            if (windowModeTakeEvent(pSystem->display, event, kWindowWidth, kWindowHeight) ||
                levelFileTakeEvent(event)) {
                continue;
            }
            switch (event.type) {
                case ALLEGRO_EVENT_TIMER:
                    onTick();
                    break;
                case ALLEGRO_EVENT_DISPLAY_CLOSE:
                    pSystem->running = false;
                    return -1;
                case ALLEGRO_EVENT_JOYSTICK_CONFIGURATION:
                    padReconfigure();
                    gameControls.forgetAll();
                    break;
                default: {
                    const StartChoice choice = startScreenTakeEvent(event);
                    if (choice == StartChoice::kPlay && gameRun.level == kNoCampaignLevel) {
                        startPlay();  // a level maker's file has no list
                        return 0;
                    }
                    if (choice == StartChoice::kPlay) {
                        const LevelSelectExit exit = runLevelSelect();
                        if (exit == LevelSelectExit::kBack) {
                            pSystem->redraw = true;
                            break;
                        }
                        return exit == LevelSelectExit::kPlay ? 0 : -1;
                    }
                    if (choice == StartChoice::kExit) {
                        pSystem->running = false;
                        return -1;
                    }
                    break;
                }
            }
        }
        if (pSystem->redraw && al_is_event_queue_empty(pSystem->eventQueue)) {
            drawStartFrame();
            // Once the window shows something: the level's image and the
            // lighting's tile programs for play are made here rather than
            // before the first frame (once; nothing after).
            if (pMap != nullptr) {
                pMap->buildLevelTiles();
            }
            if (pShaderSystem != nullptr) {
                pShaderSystem->buildTileShaders();
            }
        }
    }
    return -1;
}
