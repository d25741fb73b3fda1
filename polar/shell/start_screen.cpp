#include "shell/start_screen.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>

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
#include "shell/menu_pointer.h"
#include "shell/options_screen.h"
#include "shell/sound_control.h"
#include "shell/system.h"

int menuSelection = kMenuPlay;

namespace {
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
constexpr float kFirstEntryY = 380.0f;
constexpr float kEntryHeight = 50.0f;
constexpr int kEntries = 3;
// The entries' texts, in menuSelection's order from 1.
constexpr const char* kEntryTexts[kEntries] = {TR_NOOP("Play"), TR_NOOP("Options"),
                                               TR_NOOP("Exit")};
// Wide enough for any language's entry between its marks.
constexpr float kEntryWidth = 700.0f;
// The entries' texts are the 30-pixel font's: a row's middle is this far
// below its y.
constexpr float kEntryMiddle = 15.0f;

bool menuShown() {
    return pSystem->fade <= 0.0f && pSystem->countdown > 0;
}

float entryY(int entry) {
    return kFirstEntryY + kEntryHeight * static_cast<float>(entry - 1);
}

}  // namespace

void drawStartMenu() {
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const ALLEGRO_COLOR highlight = al_map_rgb(255, 250, 100);
    // During the fade-in the selection is not shown yet.
    const bool shown = menuShown();
    for (int entry = 1; entry <= kEntries; ++entry) {
        const bool chosen = shown && entry == menuSelection;
        // The chosen entry between markers, in the player's language.
        const char* text = Tr(kEntryTexts[entry - 1]);
        const std::string shownText = chosen ? std::string(">") + text + "<" : std::string(text);
        pSystem->drawTextIn(pSystem->font, chosen ? highlight : white,
                            textPlaceCentred(kMenuX, entryY(entry), kEntryWidth, kEntryHeight),
                            shownText.c_str());
    }
    if (!shown) {
        pSystem->drawFade();
    }
}

namespace {
StartChoice choiceOf(int entry) {
    switch (entry) {
        case kMenuPlay:
            return StartChoice::kPlay;
        case kMenuOptions:
            return StartChoice::kOptions;
        default:
            return StartChoice::kExit;
    }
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

void drawStartScreen() {
    drawTitleFrame([] {
        // Under the fade-in as the menu is; the sound note stays readable.
        drawBestOnStartScreen();
        drawStartMenu();
    });
}

void drawTitleFrame(const std::function<void()>& drawContent) {
    drawSnowFrame([&drawContent] {
        al_draw_bitmap(pSystem->imgTitle, kTitleX, kTitleY, 0);
        drawContent();
    });
}

void drawSnowFrame(const std::function<void()>& drawContent) {
    presentDrawBuffer(GL_NONE);
    pSystem->targetBackbuffer();
    presentDrawBuffer(kWindowDrawBuffers);
    al_clear_to_color(pSystem->colorShadow);
    pSnowflakeSystem->draw();
    drawContent();
    drawSoundNote();
    drawLevelFileMessage();
    presentSwapBuffers(windowDC);
    presentDrawBuffer(GL_NONE);
    glFinish();
    pSystem->redraw = false;
}

StartChoice startScreenTakeEvent(const ALLEGRO_EVENT& event) {
    const PointerInput pointer = pointerInputOf(event);
    if (pointer.kind != PointerInput::Kind::kNone) {
        const int row = menuRowAt(pointer.y, kFirstEntryY + kEntryMiddle, kEntryHeight, kEntries);
        if (pointer.kind == PointerInput::Kind::kWheel) {
            menuSelection = std::max(kMenuPlay, std::min(kMenuExit, menuSelection - pointer.wheel));
        } else if (row >= 0) {
            menuSelection = row + 1;
            if (pointer.kind == PointerInput::Kind::kClick) {
                return choiceOf(menuSelection);
            }
        }
        return StartChoice::kNone;
    }
    // Keys and pads alike: up (the stick) and down move over the entries,
    // the fish (Space, the pad's fish button) and Enter choose. Escape and
    // the pause do nothing here; the sound keys work.
    for (const ControlCommand& command : controlCommandsOf(event)) {
        if (command.command == Command::kSelect) {
            return choiceOf(menuSelection);
        }
        if (command.command != Command::kSantaKeyDown) {
            soundControlTake(command.command);
            continue;
        }
        if (command.key == ALLEGRO_KEY_UP) {
            menuSelection = std::max(kMenuPlay, menuSelection - 1);
        } else if (command.key == ALLEGRO_KEY_DOWN) {
            menuSelection = std::min(kMenuExit, menuSelection + 1);
        } else if (command.key == ALLEGRO_KEY_SPACE) {
            return choiceOf(menuSelection);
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
                    if (choice == StartChoice::kOptions) {
                        if (runOptionsScreen() == OptionsExit::kClosed) {
                            return -1;
                        }
                        pSystem->redraw = true;
                        break;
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
            drawStartScreen();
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
