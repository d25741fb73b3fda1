#include "shell/pause.h"

#include <allegro5/allegro_font.h>

#include "effects/snowflake_system.h"
#include "replay/replay_session.h"
#include "shell/game_rules.h"
#include "shell/system.h"
#include "sound/sound_music.h"

bool gamePaused = false;

namespace {
// Half dark: the picture stays readable under the words.
constexpr float kPauseDim = 0.5f;
constexpr float kPauseX = 640;
constexpr float kPausedY = 300;
constexpr float kPauseKeysY = 370;
constexpr const char* kPauseKeys = "P or Pause: go on    Escape: start screen";
}  // namespace

void pauseGame() {
    if (gamePaused || gameState == kStateStartScreen) {
        return;
    }
    gamePaused = true;
    replayNotePause();
    pSnowflakeSystem->stopClocks();
    pSoundMusic->pauseAll();
}

bool resumeGame() {
    if (!gamePaused) {
        return false;
    }
    gamePaused = false;
    replayNoteResume();
    pSnowflakeSystem->resumeClocks();
    pSoundMusic->resumeAfterPause();
    return true;
}

void leavePauseForEscape() {
    if (!gamePaused) {
        return;
    }
    gamePaused = false;
    // The start screen's snow runs on the same clocks.
    pSnowflakeSystem->resumeClocks();
    pSoundMusic->forgetPause();
}

void drawPause() {
    pSystem->drawDim(kPauseDim);
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    pSystem->drawText(pSystem->font, white, kPauseX, kPausedY, ALLEGRO_ALIGN_CENTRE, "PAUSED");
    pSystem->drawText(pSystem->fontSmall, white, kPauseX, kPauseKeysY, ALLEGRO_ALIGN_CENTRE,
                      kPauseKeys);
}
