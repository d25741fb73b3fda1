#include <allegro5/allegro.h>
#include <allegro5/allegro_opengl.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/display_options.h"
#include "platform/event_wait.h"
#include "platform/game_log.h"
#include "platform/lighting_path.h"
#include "platform/multisample.h"
#include "platform/pad.h"
#include "platform/pointer.h"
#include "platform/present.h"
#include "platform/process_setup.h"
#include "platform/window_mode.h"
#include "platform/write_folder.h"
#include "records/storage.h"
#include "replay/ghost.h"
#include "replay/replay_check.h"
#include "replay/replay_session.h"
#include "replay/replay_watch.h"
#include "santa/santa.h"
#include "shell/command_line.h"
#include "shell/game_events.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/hud.h"
#include "shell/level_file_play.h"
#include "shell/level_select_screen.h"
#include "shell/pause.h"
#include "shell/player_language.h"
#include "shell/settings_store.h"
#include "shell/sound_control.h"
#include "shell/start_screen.h"
#include "shell/system.h"
#include "sound/sound_music.h"

namespace {
constexpr int kFirstLevel = 1;
// How much the footprint program tones the prints down.
constexpr float kSceneTint = 0.3f;

void createObjects(const PolarOptions& options, const std::string& languageLine) {
    // Read before the window opens: it may start in full screen.
    settingsStoreLoad();
    pSystem = new _System();
    pSystem->startFullscreen = options.fullscreen || playerSettings.window.fullScreen;
    pSystem->init();
    writeLog("Application started", kStatusOk);
    if (!languageLine.empty()) {
        writeLog(languageLine.c_str(), kStatusOk);
    }

    pSanta = new _Santa();
    pSanta->loadGfx();

    pMap = new _Map();
    // A level maker's file plays in place of the first level; one that
    // cannot be played shows why over the first level, until F5 reads it
    // again.
    levelFileSet(options.levelFile);
    if (options.levelFile.empty() || !levelFileLoad()) {
        pMap->loadLevel(kFirstLevel);
    }
    // Loading the level leaves no drawing target.
    pSystem->targetBackbuffer();

    pPenguinSystem = new _PenguinSystem();
    pPenguinSystem->spawnPenguins(pMap);

    pShaderSystem = new _ShaderSystem();
    pShaderSystem->initShaders();
    pShaderSystem->lightMapped = lightThroughMap();
    pShaderSystem->initMapLights(pMap);
    pShaderSystem->initPenguinLights(pPenguinSystem);
    pShaderSystem->useShader(kLightsShader);
    pShaderSystem->enableLight(kSantaLightSlot);
    pShaderSystem->setTint(kSceneTint);

    pSnowflakeSystem = new _SnowflakeSystem();
    // The music stays paused until the player chooses "Play".
    pSoundMusic = new _SoundMusic();
    soundControlApply();
    gameControlsUse(playerSettings.controls);
    gameRunLoad();
    levelSelectLoad();
    if (!options.levelFile.empty()) {
        gameRunChooseLevel(kNoCampaignLevel);
    }
    // Without a joystick driver the keyboard still plays.
    padInstall(pSystem->eventQueue);
    // Without a mouse the menus still answer the keys and pads.
    pointerInstall(pSystem->eventQueue);

    windowDC = presentTakeWindow(pSystem->display);
    pSystem->redraw = false;
    pSystem->running = true;

    al_set_target_bitmap(al_get_backbuffer(pSystem->display));
    al_set_current_opengl_context(pSystem->display);
    presentSelectWindowBuffers();
    writeLog("All objects created successfully", kStatusOk);

    pShaderSystem->unuseShader();
    pSystem->loadTitle();
    pSystem->running = true;
    writeLog("Starting main game loop...", kStatusOk);
    glFlush();
    glFinish();
    al_start_timer(pSystem->timer);
    gameState = kStateStartScreen;
}

void handleEvent(const ALLEGRO_EVENT& event) {
    // F11, Alt+Enter and resizing belong to the window, not to the game.
    if (windowModeTakeEvent(pSystem->display, event, kWindowWidth, kWindowHeight)) {
        return;
    }
    if (replayMode == ReplayMode::kWatching && replayWatchTakeEvent(event)) {
        return;
    }
    if (replayMode == ReplayMode::kRecording && ghostTakeEvent(event)) {
        return;
    }
    if (levelFileTakeEvent(event)) {
        return;
    }
    handleGameEvent(event);
}

// The scene goes into the off-screen buffer with the window's buffers
// switched off, then through the lights onto the window, then the unlit
// layers on top.
void drawFrame() {
    presentDrawBuffer(GL_NONE);
    pSystem->targetBuffer();
    pMap->drawTiles();
    pShaderSystem->useShader(kClearShader);
    pSanta->drawFootsteps(pMap);
    pShaderSystem->unuseShader();
    pSanta->draw();
    pPenguinSystem->drawPenguins(pMap);
    pMap->drawOverSanta(pSanta);

    pSystem->targetBackbuffer();
    presentDrawBuffer(kWindowDrawBuffers);
    pShaderSystem->useShader(kLightsShader);
    // The scene buffer at (0, 0), lit tile by tile.
    pShaderSystem->drawScene(pSystem->imgBuffer);
    pShaderSystem->unuseShader();
    if (replayMode == ReplayMode::kRecording) {
        drawGhost();
    }
    pSnowflakeSystem->draw();
    drawHud();
    if (pSystem->fade > 0.0f) {
        pSystem->drawFade();
    }
    // After the overlay, so messages stay readable on a black screen.
    drawMessages();
    drawLevelFileMessage();
    if (gamePaused) {
        drawPause();
    }
    drawSoundNote();
    if (replayMode == ReplayMode::kWatching) {
        drawReplayNote();
    }

    presentSwapBuffers(windowDC);
    presentDrawBuffer(GL_NONE);
    glFinish();
    pSystem->redraw = false;
}

void runMainLoop() {
    while (pSystem->running) {
        if (gameState == kStateStartScreen) {
            if (replayMode == ReplayMode::kWatching) {
                break;  // the run's game is over
            }
            pointerShow(pSystem->display, true);
            runStartScreen();
        }
        ALLEGRO_EVENT event;
        if (waitForEvent(pSystem->eventQueue, &event, kEventWaitSeconds)) {
            handleEvent(event);
        }
        // The pointer is for the menus; in play it would stand over the ice.
        pointerShow(pSystem->display, gamePaused || gameState == kStateStartScreen);
        if (pSystem->redraw && al_is_event_queue_empty(pSystem->eventQueue) &&
            gameState != kStateStartScreen) {
            drawFrame();
        }
    }
}

// The system goes first, so the window, queue and timer are gone before the
// other objects release their bitmaps and shaders. The sound goes last but
// before the library shuts down: a stream still attached at exit hangs it.
void destroyObjects() {
    delete pSystem;
    pSystem = nullptr;
    delete pSanta;
    pSanta = nullptr;
    delete pMap;
    pMap = nullptr;
    delete pSnowflakeSystem;
    pSnowflakeSystem = nullptr;
    delete pShaderSystem;
    pShaderSystem = nullptr;
    delete pPenguinSystem;
    pPenguinSystem = nullptr;
    delete pSoundMusic;
    pSoundMusic = nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    setUpProcess();
    // The results and settings live where the platform puts the log.
    storageSetFolder(writeFolder());
    CommandLine commandLine = parseCommandLine(argc, argv);
    // The language comes before any text: the help and the command line's
    // complaints are read again in it.
    const std::string languageLine =
        playerLanguageStart(commandLine.options.language, commandLine.run);
    if (!commandLine.run) {
        return reportCommandLine(parseCommandLine(argc, argv));
    }
    if (commandLine.options.verify) {
        return replayVerifyFile(commandLine.options.replayFile, commandLine.options.levelFile);
    }
    displayMultisampleChoice = commandLine.options.multisample;
    Replay watched;
    if (!commandLine.options.replayFile.empty()) {
        std::string why;
        if (!replayLoad(commandLine.options.replayFile, &watched, &why)) {
            std::fprintf(stderr, "polar: %s\n", why.c_str());
            return kReplayCheckUnreadable;
        }
    }
    createObjects(commandLine.options, languageLine);
    if (!commandLine.options.replayFile.empty()) {
        const std::string refusal = replayRefusal(watched);
        if (!refusal.empty()) {
            writeLog(("Replay refused: " + refusal).c_str(), kStatusOk);
            std::fprintf(stderr, "polar: %s: %s\n", commandLine.options.replayFile.c_str(),
                         refusal.c_str());
            destroyObjects();
            return kReplayCheckRefused;
        }
        writeLog(("Playing back " + commandLine.options.replayFile).c_str(), kStatusOk);
        // The start screen's first frame would make these; a run skips it.
        pMap->buildLevelTiles();
        pShaderSystem->buildTileShaders();
        replayWatchBegin(watched);
    } else {
        replayKeepFiles = true;
    }
    runMainLoop();
    writeLog("...main game loop finished", kStatusOk);
    destroyObjects();
    al_uninstall_keyboard();
    al_uninstall_system();
    return 0;
}
