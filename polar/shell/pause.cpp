#include "shell/pause.h"

#include <allegro5/allegro_font.h>

#include "effects/snowflake_system.h"
#include "lang/translate.h"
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
constexpr const char* kPauseKeys = TR_NOOP("P or Pause: go on    Escape: start screen");
constexpr float kPausedWidth = 1000;
constexpr float kPausedHeight = 50;
constexpr float kPauseKeysWidth = 1200;
constexpr float kPauseKeysHeight = 60;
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
    pSystem->drawTextIn(pSystem->font, white,
                        textPlaceCentred(kPauseX, kPausedY, kPausedWidth, kPausedHeight),
                        Tr("PAUSED"));
    pSystem->drawTextIn(pSystem->fontSmall, white,
                        textPlaceCentred(kPauseX, kPauseKeysY, kPauseKeysWidth, kPauseKeysHeight),
                        Tr(kPauseKeys));
}
