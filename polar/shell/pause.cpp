/*
 * Holds the pause flag and the menu shown while it is set. pauseGame stops the snow's clocks and
 * the sound and notes the pause for the replay; resumeGame undoes all of it, while
 * leavePauseForEscape undoes only what the start screen needs. The two menu functions move
 * pauseSelection and return a PauseChoice without acting on it: ending the pause is left to the
 * caller. drawPause reads the same selection.
 */
#include "shell/pause.h"

#include <allegro5/allegro_font.h>

#include "effects/snowflake_system.h"
#include "replay/replay_session.h"
#include "shell/game_rules.h"
#include "shell/menu_pointer.h"
#include "shell/system.h"
#include "sound/sound_music.h"

bool gamePaused = false;
int pauseSelection = kPauseContinue;

namespace {
// Half dark: the picture stays readable under the words.
constexpr float kPauseDim = 0.5f;
constexpr float kPauseX = 640;
constexpr float kPausedY = 250;
constexpr float kFirstEntryY = 330;
constexpr float kEntryHeight = 45;
// The 30-pixel font's middle below its y.
constexpr float kEntryMiddle = 15;
constexpr float kPauseKeysY = 480;
// The entries' texts, in their order.
constexpr const char* kEntryTexts[kPauseEntries] = {"Continue", "Options",
                                                    "Leave to the start screen"};
// Indexed by the same entry as kEntryTexts, so both lists must keep the order of the kPause
// constants, which choiceOf follows too.
constexpr const char* kEntryChosenTexts[kPauseEntries] = {">Continue<", ">Options<",
                                                          ">Leave to the start screen<"};
constexpr const char* kPauseKeys = "P or Pause: go on    Escape: start screen";

PauseChoice choiceOf(int entry) {
    switch (entry) {
        case kPauseContinue:
            return PauseChoice::kContinue;
        case kPauseOptions:
            return PauseChoice::kOptions;
        default:
            return PauseChoice::kLeave;
    }
}
}  // namespace

// The selection stops at the first and last entry and does not wrap round. kNone is returned for a
// move as well as for a command that means nothing here.
PauseChoice pauseMenuTakeCommand(const ControlCommand& command) {
    if (command.command == Command::kSelect) {
        return choiceOf(pauseSelection);
    }
    if (command.command != Command::kSantaKeyDown) {
        return PauseChoice::kNone;
    }
    if (command.key == ALLEGRO_KEY_UP) {
        pauseSelection = pauseSelection > 0 ? pauseSelection - 1 : 0;
    } else if (command.key == ALLEGRO_KEY_DOWN) {
        pauseSelection = pauseSelection < kPauseEntries - 1 ? pauseSelection + 1 : pauseSelection;
    } else if (command.key == ALLEGRO_KEY_SPACE) {
        return choiceOf(pauseSelection);
    }
    return PauseChoice::kNone;
}

PauseChoice pauseMenuTakePointer(const ALLEGRO_EVENT& event) {
    const PointerInput pointer = pointerInputOf(event);
    if (pointer.kind == PointerInput::Kind::kNone) {
        return PauseChoice::kNone;
    }
    if (pointer.kind == PointerInput::Kind::kWheel) {
        // A positive wheel value moves up the list. The result is held to 0..2: from entry 1 a
        // value of -3 gives 4, which becomes 2.
        const int next = pauseSelection - pointer.wheel;
        pauseSelection = next < 0 ? 0 : (next >= kPauseEntries ? kPauseEntries - 1 : next);
        return PauseChoice::kNone;
    }
    // The entries' middles lie at 345, 390 and 435. Off the entries nothing changes, so a click
    // there chooses nothing and the old selection stays.
    const int row = menuRowAt(pointer.y, kFirstEntryY + kEntryMiddle, kEntryHeight, kPauseEntries);
    if (row < 0) {
        return PauseChoice::kNone;
    }
    pauseSelection = row;
    return pointer.kind == PointerInput::Kind::kClick ? choiceOf(row) : PauseChoice::kNone;
}

void pauseGame() {
    // The second call of a pause must do nothing: it would put the selection back to Continue
    // under the player's hand and note the pause in the replay twice.
    if (gamePaused || gameState == kStateStartScreen) {
        return;
    }
    gamePaused = true;
    pauseSelection = kPauseContinue;
    replayNotePause();
    pSnowflakeSystem->stopClocks();
    pSoundMusic->pauseAll();
}

// Each call here answers one in pauseGame, so something newly stopped there needs its restart
// here, and a decision in leavePauseForEscape.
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
    // The paused sounds are given up, not resumed, and no resume is noted for the replay, as this
    // game does not go on.
    pSoundMusic->forgetPause();
}

void drawPause() {
    // The dimming comes first so that the words drawn after it keep their full brightness; the
    // game's picture has to be drawn before this function is called.
    pSystem->drawDim(kPauseDim);
    const ALLEGRO_COLOR white = al_map_rgb(255, 255, 255);
    const ALLEGRO_COLOR highlight = al_map_rgb(255, 250, 100);
    pSystem->drawText(pSystem->font, white, kPauseX, kPausedY, ALLEGRO_ALIGN_CENTRE, "PAUSED");
    for (int entry = 0; entry < kPauseEntries; ++entry) {
        const bool chosen = entry == pauseSelection;
        pSystem->drawText(pSystem->font, chosen ? highlight : white, kPauseX,
                          kFirstEntryY + kEntryHeight * static_cast<float>(entry),
                          ALLEGRO_ALIGN_CENTRE,
                          chosen ? kEntryChosenTexts[entry] : kEntryTexts[entry]);
    }
    pSystem->drawText(pSystem->fontSmall, white, kPauseX, kPauseKeysY, ALLEGRO_ALIGN_CENTRE,
                      kPauseKeys);
}
