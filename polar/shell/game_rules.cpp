#include "shell/game_rules.h"

#include "effects/shader_system.h"
#include "effects/snowflake_system.h"
#include "lang/translate.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "records/results_file.h"
#include "replay/replay_session.h"
#include "santa/santa.h"
#include "shell/game_run.h"
#include "shell/level_select_screen.h"
#include "shell/system.h"
#include "sound/sound_music.h"

int gameState = kStateStartScreen;

namespace {

// The state Escape left play in, until "Play" has finished its phase.
int stateLeft = kStatePlaying;

// Phase lengths in ticks.
constexpr int kMessageTicks = 200;
constexpr int kGameOverTicks = 300;
constexpr int kVictoryTicks = 600;
constexpr int kThanksTicks = 200;

constexpr float kFadeInStep = 0.005f;  // per tick after a respawn: 200 ticks
constexpr float kFadeOutStep = 0.01f;  // per tick after an alarm: 100 ticks
constexpr float kSinkFadeStep = 0.005f;
constexpr float kSinkStep = 0.005f;  // 200 ticks from 0 to 1

constexpr float kPanStep = 2;  // camera pixels per tick toward the alarm
constexpr float kHalfWindowWidth = 640;
constexpr float kHalfWindowHeight = 360;

constexpr int kStartFish = 3;
constexpr int kStartLives = 3;

constexpr int kAlertSanta = 1;
constexpr int kAlertFootprint = 2;
constexpr int kDolphinCount = 2;

// Santa's light hangs 28 pixels right of and 58 below his position.
constexpr int kSantaLightSlot = 0;
constexpr float kSantaLightDX = 28;
constexpr float kSantaLightDY = 58;
constexpr float kSantaLightPower = 60;

constexpr StateMessage kMessages[] = {
    // state  first line                                              second line  colour
    {5, TR_NOOP("Your footsteps were seen by a penguin!"), TR_NOOP("You lost a fish!"), 1, 0.3f,
     0.3f},
    {6, TR_NOOP("You were seen by a penguin!"), TR_NOOP("You lost a fish!"), 1, 0.3f, 0.3f},
    {8, TR_NOOP("You fell into the freezing sea!"), TR_NOOP("You lost a life!"), 1, 0.3f, 0.3f},
    {11, TR_NOOP("You found and fed a dolphin!"),
     TR_NOOP("The dolphin regained strength and swam home!"), 0.5f, 0.5f, 1},
    {12, TR_NOOP("You ran out lives and have to return to the North Pole!"),
     TR_NOOP("Bad luck santa!"), 1, 0.3f, 0.3f},
    {13, TR_NOOP("You ran out fish and have to return to the North Pole!"),
     TR_NOOP("Bad luck santa!"), 1, 0.3f, 0.3f},
    {15, TR_NOOP("You saved all the dolphins!!"), TR_NOOP("CONGRATULATIONS SANTA!"), 0.5f, 1, 0.5f},
};
constexpr float kMessageX = 620;
constexpr float kFirstLineY = 320;
constexpr float kSecondLineY = 370;
constexpr int kAlignCentre = 1;
constexpr float kThanksDY = 85;
constexpr float kThanksDXFirst = -60;  // beside the first dolphin, on Santa's left
constexpr float kThanksDXSecond = 135;
// The message band: each line centred on kMessageX, with a margin to the
// window's left edge; a longer translation shrinks or wraps inside it.
constexpr float kMessageWidth = 1200;
constexpr float kMessageLineHeight = 50;
// The thanks beside Santa: wider than the English, kept inside the window.
constexpr float kThanksWidth = 560;
constexpr float kThanksHeight = 60;

// The sound object always holds a music handle (a silent one without a
// device or a readable file).
void pauseMusic() {
    pSoundMusic->music->setIsPaused(true);
}

void resumeMusic() {
    pSoundMusic->music->setIsPaused(false);
}

// Santa, the penguins, the lights, the daylight and the snow, in that order.
void worldStep(bool playing) {
    const int flakes = pSnowflakeSystem->flakeCount();
    pSanta->update(pMap, flakes, playing);
    pPenguinSystem->updatePenguins();
    pShaderSystem->setLight(kSantaLightSlot, pSanta->x + kSantaLightDX, pSanta->y + kSantaLightDY,
                            kSantaLightPower, 1, 1, 1);
    pShaderSystem->updateLights(pMap, pPenguinSystem);
    pShaderSystem->setDaylight(flakes);
    pSnowflakeSystem->update(pMap);
}

// True while the timed phase goes on; the phase ends on its Nth tick.
bool stillCounting() {
    --pSystem->countdown;
    return pSystem->countdown > 0;
}

void respawn() {
    pMap->placeAtStart(&pSanta->x, &pSanta->y);
    pSystem->fade = 1;
    gameState = kStatePlaying;
    pSanta->clearFootsteps();
    pPenguinSystem->resetPenguins();
}

void spotted() {
    gameState = kStateAlarmPan;
    pauseMusic();
    pSoundMusic->startPenguinAlarm();
    pMap->scrollDX = 0;
    pMap->scrollDY = 0;
    pSanta->speedX = 0;
    pSanta->speedY = 0;
}

void updatePlaying() {
    worldStep(true);
    pSanta->checkFeeding(pMap);
    // No lower clamp: the fade stops at the first value not above 0, so after
    // a respawn the picture fades in while the player already has control.
    if (pSystem->fade > 0) {
        pSystem->fade -= kFadeInStep;
    }
    // Every test runs; when several hold, the last one's state remains.
    if (pSanta->dolphinFed) {
        gameState = kStateDolphinRises;
        pauseMusic();
        pSoundMusic->playSuccess();
    }
    if (pSanta->inSea) {
        gameState = kStateSinking;
        pSanta->sinkLevel = 0;
        pMap->scrollDX = 0;
        pMap->scrollDY = 0;
        pSanta->speedX = 0;
        pSanta->speedY = 0;
        pauseMusic();
        pSoundMusic->playLose();
    }
    if (pSanta->seenByPenguin(pMap, pPenguinSystem)) {
        spotted();
    }
    if (pPenguinSystem->spotFootsteps(pSanta)) {
        spotted();
    }
    // Both penguin tests in one tick raise one alarm.
    if (gameState == kStateAlarmPan) {
        gameRun.alarms += 1;
    }
}

// The camera pans toward the alarm two pixels a tick while Santa keeps his
// place in the level; at a level edge it stops without centring the alarm.
void updateAlarmPan() {
    worldStep(false);
    const float tx = pPenguinSystem->alertX - kHalfWindowWidth;
    const float ty = pPenguinSystem->alertY - kHalfWindowHeight;
    const float maxCamX = static_cast<float>(pMap->maxCamX);
    const float maxCamY = static_cast<float>(pMap->maxCamY);
    float& camX = pMap->camX;
    float& camY = pMap->camY;

    if (camX > tx && camX > 0) {
        camX -= kPanStep;
        pSanta->x += kPanStep;
        if (camX < 0) {
            camX = 0;
        }
        if (camX <= tx) {
            camX = tx;
        }
    }
    if (camX < tx && camX < maxCamX) {
        camX += kPanStep;
        pSanta->x -= kPanStep;
        if (camX > maxCamX) {
            camX = maxCamX;
        }
        if (camX >= tx) {
            camX = tx;
        }
    }
    if (camY > ty && camY > 0) {
        camY -= kPanStep;
        pSanta->y += kPanStep;
        if (camY < 0) {
            camY = 0;
        }
        if (camY <= ty) {
            camY = ty;
        }
    }
    if (camY < ty && camY < maxCamY) {
        camY += kPanStep;
        pSanta->y -= kPanStep;
        if (camY > maxCamY) {
            camY = maxCamY;
        } else if (camY >= ty) {
            camY = ty;
        }
    }

    const bool arrivedX = camX == tx || camX == 0 || camX == maxCamX;
    const bool arrivedY = camY == ty || camY == 0 || camY == maxCamY;
    if (arrivedX && arrivedY) {
        pSoundMusic->stopPenguinAlarm();
        gameState = kStateFadeOut;
    }
}

void updateFadeOut() {
    worldStep(false);
    if (pSystem->fade < 1) {
        pSystem->fade += kFadeOutStep;
        return;
    }
    if (pPenguinSystem->alertKind == kAlertFootprint) {
        gameState = kStateFootprintsSeen;
    } else if (pPenguinSystem->alertKind == kAlertSanta) {
        gameState = kStateSantaSeen;
    } else {
        return;
    }
    pSystem->countdown = kMessageTicks;
    pSanta->loseFish();
}

void updateSpottedMessage() {
    if (stillCounting()) {
        return;
    }
    respawn();
    if (pSanta->fish == 0) {
        pSystem->fade = 1;
        gameState = kStateNoFish;
        pSystem->countdown = kGameOverTicks;  // the music stays paused
        gameRunEnd(kOutcomeNoFish);
    } else {
        resumeMusic();
    }
}

void updateSinking() {
    // No upper clamp: the picture is black long before the sinking ends.
    pSystem->fade += kSinkFadeStep;
    worldStep(false);
    if (pSanta->sinkLevel < 1) {
        pSanta->sinkLevel += kSinkStep;
        return;
    }
    pSanta->loseLife();
    gameRun.livesLost += 1;
    pMap->placeAtStart(&pSanta->x, &pSanta->y);
    gameState = kStateFellInSea;
    pSanta->sinkLevel = 0;
    pSanta->inSea = false;
    pSystem->countdown = kMessageTicks;
}

void updateSeaMessage() {
    if (stillCounting()) {
        return;
    }
    respawn();
    if (pSanta->lives == 0) {
        pSystem->fade = 1;
        gameState = kStateNoLives;
        pSystem->countdown = kGameOverTicks;  // the music stays paused
        gameRunEnd(kOutcomeNoLives);
    } else {
        resumeMusic();
    }
}

void updateDolphinRises() {
    worldStep(false);
    pSanta->updateDolphinRise();
    if (pSanta->dolphinGone) {
        pSoundMusic->playDolphinSpeak();
        pSanta->pose = kPoseIdle;
        pSanta->loseFish();  // given back when the thanks end
        pSystem->countdown = kThanksTicks;
        gameState = kStateDolphinThanks;
    }
}

void updateDolphinThanks() {
    worldStep(false);
    if (stillCounting()) {
        return;
    }
    pSanta->radarLevel = 0;
    pSanta->dolphinFed = false;
    pSystem->fade = 1;
    pSystem->countdown = kMessageTicks;
    pSanta->feedTicks = 0;
    pSanta->riseTick = 0;
    pSanta->dolphinGone = false;
    pSanta->dolphinRise = 0;
    pSanta->addFish();
    gameState = kStateDolphinFed;
}

void updateDolphinFed() {
    if (stillCounting()) {
        return;
    }
    // No respawn: Santa stays where he fed the dolphin and the picture fades in.
    pSystem->fade = 1;
    pSanta->dolphinIndex += 1;
    gameState = kStatePlaying;
    if (pSanta->dolphinIndex == kDolphinCount) {
        pauseMusic();
        pSystem->fade = 1;
        gameState = kStateWon;
        pSystem->countdown = kVictoryTicks;
        pSoundMusic->playVictory();
        gameRunEnd(kOutcomeWon);
    } else {
        resumeMusic();
    }
}

void updateGameOver() {
    if (stillCounting()) {
        return;
    }
    gameState = kStateStartScreen;
}

void updateWon() {
    if (stillCounting()) {
        return;
    }
    pSanta->dolphinIndex = 0;
    levelSelectAfterWonGame(gameRun.level);
    gameState = kStateStartScreen;
    // The victory's phase is over: the next game starts at the level's
    // start, not where the last dolphin was fed.
    stateLeft = kStateWon;
}

// Play left in the middle of a phase. The spotted and sea phases would have
// ended with Santa back at the start; a dolphin's phases would have cleared
// its flags and credited it, but the start screen has begun a new game that
// looks for the first dolphin again, so the credit goes with the old game.
// Either way nothing of the phase is left set to replay in the new game.
void finishLeftPhase() {
    pSanta->keyLeft = false;
    pSanta->keyRight = false;
    pSanta->keyUp = false;
    pSanta->keyDown = false;
    if (pSanta->pose == kPoseRunning) {
        pSanta->pose = kPoseIdle;
    }
    const int left = stateLeft;
    stateLeft = kStatePlaying;
    if (left == kStatePlaying || left == kStateStartScreen) {
        return;  // Santa and the camera stay where they were
    }
    pSanta->inSea = false;
    pSanta->sinkLevel = 0;
    pSanta->radarLevel = 0;
    pSanta->dolphinFed = false;
    pSanta->feedTicks = 0;
    pSanta->riseTick = 0;
    pSanta->dolphinGone = false;
    pSanta->dolphinRise = 0;
    pSanta->pose = kPoseIdle;
    pSanta->speedX = 0;
    pSanta->speedY = 0;
    respawn();
}

}  // namespace

const StateMessage* messageForState(int state) {
    for (const StateMessage& message : kMessages) {
        if (message.state == state) {
            return &message;
        }
    }
    return nullptr;
}

void leaveToStartScreen() {
    // Only the music is reset now; the game stays where it was until "Play".
    // A game still running ends here; one already won or lost has its line.
    gameRunEnd(kOutcomeQuit);
    stateLeft = gameState;
    pauseMusic();
    pSoundMusic->music->setPlayPosition(0);
    // Leaving play mid-pan must not leave the alarm sounding.
    pSoundMusic->stopPenguinAlarm();
    gameState = kStateStartScreen;
}

void startPlay() {
    finishLeftPhase();
    gameState = kStatePlaying;
    pSystem->fade = 1;
    pSoundMusic->music->setPlayPosition(0);
    pSanta->setFish(kStartFish);
    pSanta->setLives(kStartLives);
    resumeMusic();
    gameRunStart();
    replayGameBegins();
}

void levelChanged() {
    // As after a phase that ends back at the start: everything of the old
    // level's game is cleared when play begins.
    stateLeft = kStateFellInSea;
    pSanta->dolphinIndex = 0;
    if (gameState == kStateStartScreen) {
        return;
    }
    gameRunEnd(kOutcomeQuit);
    pSoundMusic->stopPenguinAlarm();
    startPlay();
}

void updateGame() {
    pSnowflakeSystem->tickClocks();
    // The tick a game ends in is still part of it.
    gameRunTick();
    switch (gameState) {
        case kStatePlaying:
            updatePlaying();
            break;
        case kStateAlarmPan:
            updateAlarmPan();
            break;
        case kStateFadeOut:
            updateFadeOut();
            break;
        case kStateFootprintsSeen:
        case kStateSantaSeen:
            updateSpottedMessage();
            break;
        case kStateSinking:
            updateSinking();
            break;
        case kStateFellInSea:
            updateSeaMessage();
            break;
        case kStateDolphinRises:
            updateDolphinRises();
            break;
        case kStateDolphinThanks:
            updateDolphinThanks();
            break;
        case kStateDolphinFed:
            updateDolphinFed();
            break;
        case kStateNoLives:
        case kStateNoFish:
            updateGameOver();
            break;
        case kStateWon:
            updateWon();
            break;
        default:
            break;  // the start screen runs its own loop
    }
    replayNoteTickDone();
}

void drawMessages() {
    if (gameState == kStateDolphinThanks) {
        const float dx = pSanta->dolphinIndex == 0 ? kThanksDXFirst : kThanksDXSecond;
        const TextPlace place = textPlaceInWindow(
            textPlaceCentred(pSanta->x + dx, pSanta->y + kThanksDY, kThanksWidth, kThanksHeight));
        pSystem->drawTextIn(pSystem->fontSmall, al_map_rgb_f(1, 1, 0.1f), place, Tr(kThanksText));
        return;
    }
    const StateMessage* message = messageForState(gameState);
    if (message == nullptr) {
        return;
    }
    pSystem->drawTextIn(pSystem->font, al_map_rgb_f(1, 1, 1),
                        textPlaceCentred(kMessageX, kFirstLineY, kMessageWidth, kMessageLineHeight),
                        Tr(message->first));
    pSystem->drawTextIn(
        pSystem->font, al_map_rgb_f(message->r, message->g, message->b),
        textPlaceCentred(kMessageX, kSecondLineY, kMessageWidth, kMessageLineHeight),
        Tr(message->second));
    if (gameState == kStateWon) {
        drawVictoryTimes();
    }
}
