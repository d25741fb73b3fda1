#include "replay/replay_watch.h"

#include <allegro5/allegro_font.h>

#include <memory>
#include <string>

#include "records/results_file.h"
#include "replay/replay_player.h"
#include "replay/replay_session.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/pause.h"
#include "shell/sound_control.h"
#include "shell/system.h"

namespace {
constexpr float kNoteX = 1260;
// Bottom right, clear of the HUD and the messages.
constexpr float kNoteY = 684;

std::unique_ptr<ReplayPlayer> player;
std::function<void()> backFromRun;
int speed = 1;
// Ticks of the clock left of a pause the run had; 0 when none is shown.
int recordedPauseLeft = 0;

void stepRun() {
    if (recordedPauseLeft > 0) {
        recordedPauseLeft -= 1;
        if (recordedPauseLeft == 0) {
            resumeGame();
        }
        return;
    }
    if (gamePaused) {
        return;  // the watcher's own pause
    }
    const int pause = player->prepareTick();
    if (pause > 0) {
        recordedPauseLeft = pause;
        pauseGame();
        return;
    }
    player->runTick(true);
}

// The run is over or left: the program ends, or goes back to where the run
// was chosen with the game at the start screen, recording the player again.
void endRun() {
    if (!backFromRun) {
        pSystem->running = false;
        return;
    }
    if (gamePaused) {
        leavePauseForEscape();
    }
    if (gameState != kStateStartScreen) {
        leaveToStartScreen();
    }
    replayMode = ReplayMode::kRecording;
    speed = 1;
    recordedPauseLeft = 0;
    player.reset();
    const std::function<void()> back = std::move(backFromRun);
    backFromRun = nullptr;
    back();
}
}  // namespace

void replayWatchBegin(const Replay& replay, std::function<void()> back) {
    backFromRun = std::move(back);
    speed = 1;
    recordedPauseLeft = 0;
    player = std::make_unique<ReplayPlayer>(replay);
    replayPlayBack(replay, ReplayMode::kWatching);
    startPlay();
}

bool replayWatchTakeEvent(const ALLEGRO_EVENT& event) {
    if (event.type == ALLEGRO_EVENT_TIMER) {
        soundControlTick();
        for (int i = 0; i < speed && gameState != kStateStartScreen; ++i) {
            stepRun();
        }
        if (gameState == kStateStartScreen) {
            endRun();  // the run's game is over
        }
        pSystem->redraw = true;
        return true;
    }
    if (event.type == ALLEGRO_EVENT_DISPLAY_SWITCH_OUT) {
        // A run plays on as a film does when the window loses the keyboard:
        // nothing of the watcher's is at stake.
        return true;
    }
    if (event.type != ALLEGRO_EVENT_KEY_DOWN) {
        return false;
    }
    switch (event.keyboard.keycode) {
        case ALLEGRO_KEY_1:
            speed = 1;
            return true;
        case ALLEGRO_KEY_2:
            speed = 2;
            return true;
        case ALLEGRO_KEY_4:
            speed = 4;
            return true;
        case ALLEGRO_KEY_ESCAPE:
            gameRunEnd(kOutcomeQuit);
            endRun();
            return true;
        case ALLEGRO_KEY_P:
        case ALLEGRO_KEY_PAUSE:
            // A pause the run had ends with the watcher's key as well.
            recordedPauseLeft = 0;
            return false;
        default:
            return false;
    }
}

void drawReplayNote() {
    std::string note = "REPLAY";
    if (speed > 1) {
        note += " " + std::to_string(speed) + "x";
    }
    pSystem->drawText(pSystem->fontSmall, al_map_rgb(255, 250, 100), kNoteX, kNoteY,
                      ALLEGRO_ALIGN_RIGHT, note.c_str());
}
