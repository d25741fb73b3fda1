#include "replay/replay_session.h"

#include <allegro5/allegro.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "effects/snowflake_system.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/files.h"
#include "platform/game_log.h"
#include "platform/game_random.h"
#include "records/results_file.h"
#include "records/storage.h"
#include "replay/ghost.h"
#include "replay/level_identity.h"
#include "replay/replay_files.h"
#include "santa/santa.h"
#include "shell/command_line.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"
#include "shell/system.h"

ReplayMode replayMode = ReplayMode::kRecording;
ReplayResult replayResult;
bool replayKeepFiles = false;

namespace {
Replay record;
bool recordOn = false;
bool recordFromStart = false;
int snowChangesSeen = 0;
double pauseStartedAt = 0;
int pauseTick = 0;
uint32_t playBackSeed = 0;
int stateSeen = kStateStartScreen;
// Where this game's Santa stood at each tick, kept as the ghost of a best run.
GhostTrack track;

void trackSanta() {
    track.x.push_back(static_cast<int>(std::lround(pMap->camX + pSanta->x)));
    track.y.push_back(static_cast<int>(std::lround(pMap->camY + pSanta->y)));
}

// Each message a game shows, with the tick it came in: a run played back
// writes the same lines at the same ticks as the game it was recorded from.
void logMessageOf(int state) {
    // A game's end has its RESULT line, the last the game writes of it.
    if (state == kStateNoLives || state == kStateNoFish || state == kStateWon) {
        return;
    }
    const StateMessage* message = messageForState(state);
    const char* text = message != nullptr             ? message->first
                       : state == kStateDolphinThanks ? kThanksText
                                                      : nullptr;
    if (text == nullptr) {
        return;
    }
    const std::string line = "Tick " + std::to_string(gameRun.ticks) + ": " + text;
    writeLog(line.c_str(), kStatusOk);
}

uint32_t freshSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(static_cast<uint64_t>(now) ^ (static_cast<uint64_t>(now) >> 32) ^
                                 static_cast<uint64_t>(steady));
}

// Where every game of a fresh program starts: Santa and the camera at the
// start, no footprints, the first dolphin sought, every penguin at home. A
// game after Escape in the middle of play goes on from where it was left.
bool worldAtLevelStart() {
    const float camX = pMap->camX;
    const float camY = pMap->camY;
    float startX = 0;
    float startY = 0;
    pMap->placeAtStart(&startX, &startY);
    const bool atStart =
        pMap->camX == camX && pMap->camY == camY && pSanta->x == startX && pSanta->y == startY;
    pMap->camX = camX;
    pMap->camY = camY;
    if (!atStart || !pSanta->footsteps.empty() || pSanta->dolphinIndex != 0) {
        return false;
    }
    // A world without penguins (a test's) has none away from home.
    if (pPenguinSystem == nullptr) {
        return true;
    }
    for (const _Penguin* penguin : pPenguinSystem->penguins) {
        if (penguin->x != penguin->homeX || penguin->y != penguin->homeY ||
            penguin->mode != kPenguinAtHome) {
            return false;
        }
    }
    return true;
}

// What is left of an earlier game that the rules would read (animation
// counters, a pose, the facing) is set as a fresh program has it, so the
// run plays alike in a world built for it alone.
void settleWorldAtLevelStart() {
    _Santa& santa = *pSanta;
    santa.speedX = santa.speedY = 0;
    santa.idleTick = santa.idleFrame = santa.runTick = santa.runFrame = 0;
    santa.pose = kPoseIdle;
    santa.flip = 0;
    santa.keyLeft = santa.keyRight = santa.keyUp = santa.keyDown = false;
    santa.stepCooldown = 0;
    santa.inSea = false;
    santa.sinkLevel = 0;
    santa.feedTicks = 0;
    santa.dolphinFed = false;
    santa.riseTick = 0;
    santa.dolphinRise = 0;
    santa.dolphinGone = false;
    santa.radarLevel = 0;
    santa.traction = kTractionGround;
    pMap->scrollDX = pMap->scrollDY = 0;
    pSystem->countdown = 0;
    if (pPenguinSystem == nullptr) {
        return;
    }
    pPenguinSystem->resetPenguins();
    for (_Penguin* penguin : pPenguinSystem->penguins) {
        penguin->idleTicks = penguin->idleFrame = penguin->runTicks = penguin->runFrame = 0;
        penguin->flip = 0;
    }
    pPenguinSystem->alertX = pPenguinSystem->alertY = 0;
    pPenguinSystem->alertKind = 0;
}

void logWhy(const std::string& what, const std::string& why) {
    writeLog(("Cannot keep " + what + ": " + why).c_str(), kStatusOk);
}

// The best run stays unless this one is faster, decided under the file's
// lock with the file as it is then: a second game that wrote a better one a
// moment ago keeps it. The ghost is written under the same lock.
void keepBest(const std::string& text) {
    const std::string name = bestReplayFileName(record.level);
    const std::string path = storagePath(name.c_str());
    bool better = false;
    std::string ghostWhy;
    const auto merge = [&](const std::string& current) {
        Replay best;
        std::string unread;
        if (replayParse(current, &best, &unread) && best.outcome == kOutcomeWon &&
            best.level == record.level && best.levelData == record.levelData &&
            best.ticks <= record.ticks) {
            return current;
        }
        better = true;
        const std::string ghost = storagePath(ghostFileName(record.level).c_str());
        if (!replayWriteFile(ghost, ghostFormat(track, replayHash(text.data(), text.size())),
                             &ghostWhy)) {
            logWhy(ghostFileName(record.level), ghostWhy);
        }
        return text;
    };
    std::string why;
    if (!fileUpdateLocked(path, merge, &why)) {
        logWhy(name, why);
        return;
    }
    storageWritten();
    if (better) {
        writeLog(("The best run is kept in " + name).c_str(), kStatusOk);
    }
}

void keepRun() {
    if (!recordFromStart) {
        writeLog("This game went on from one left with Escape: it is kept in no replay", kStatusOk);
        return;
    }
    if (levelIdentityOf(*pMap).dataHash != record.levelData) {
        writeLog("The level changed during this game (F5): it is kept in no replay", kStatusOk);
        return;
    }
    const std::string text = replayFormat(record);
    std::string why;
    if (!replayWriteFile(storagePath(kLastReplayFileName), text, &why)) {
        logWhy(kLastReplayFileName, why);
    }
    if (record.outcome == kOutcomeWon) {
        keepBest(text);
    }
}
}  // namespace

void replayGameBegins() {
    const uint32_t seed = replayMode == ReplayMode::kRecording ? freshSeed() : playBackSeed;
    gameSrand(seed);
    pSnowflakeSystem->restart();
    snowChangesSeen = pSnowflakeSystem->changes;
    recordFromStart = worldAtLevelStart();
    if (recordFromStart) {
        settleWorldAtLevelStart();
    }
    const ReplayLevel level = levelIdentityOf(*pMap);
    record = Replay{};
    record.version = polarVersion();
    record.level = level.name;
    record.levelData = level.dataHash;
    record.seed = seed;
    recordOn = true;
    replayResult = ReplayResult{};
    track = GhostTrack{};
    trackSanta();
    if (replayMode == ReplayMode::kRecording && replayKeepFiles) {
        ghostGameBegins(record.level);
    }
}

void replayNoteSantaKey(bool down, int key) {
    if (!recordOn || replayMode != ReplayMode::kRecording || replayKeyLetter(key) == 0) {
        return;
    }
    ReplayEvent event;
    event.tick = gameRun.ticks;
    event.kind = down ? ReplayEventKind::kPress : ReplayEventKind::kRelease;
    event.key = key;
    record.events.push_back(event);
}

bool replayTakesPlayersKeys() {
    return replayMode == ReplayMode::kRecording;
}

void replayNotePause() {
    pauseStartedAt = al_get_time();
    pauseTick = gameRun.ticks;
}

void replayNoteResume() {
    if (!recordOn || replayMode != ReplayMode::kRecording) {
        return;
    }
    const double ticks = (al_get_time() - pauseStartedAt) / kTickSeconds;
    ReplayEvent event;
    event.tick = pauseTick;
    event.kind = ReplayEventKind::kPause;
    event.pauseTicks = ticks < 0                  ? 0
                       : ticks > kReplayMostTicks ? kReplayMostTicks
                                                  : static_cast<int>(std::lround(ticks));
    record.events.push_back(event);
}

void replayNoteTickDone() {
    const bool changed = gameState != stateSeen;
    if (changed) {
        stateSeen = gameState;
        logMessageOf(gameState);
    }
    if (recordOn && replayMode == ReplayMode::kRecording) {
        trackSanta();
        const bool fed = changed && gameState == kStateDolphinRises;
        if (fed) {
            track.fedTicks.push_back(gameRun.ticks);
        }
        ghostNoteTick(gameRun.ticks, fed, pSanta->dolphinIndex);
    }
    while (snowChangesSeen < pSnowflakeSystem->changes) {
        snowChangesSeen += 1;
        if (recordOn) {
            ReplayEvent event;
            event.tick = gameRun.ticks;
            event.kind = ReplayEventKind::kSnow;
            record.events.push_back(event);
        }
    }
}

void replayGameEnded(const char* outcome, int ticks, const std::string& resultLine) {
    if (!recordOn) {
        return;
    }
    recordOn = false;
    record.outcome = outcome;
    record.ticks = ticks;
    record.endTick = ticks;
    replayResult = ReplayResult{true, outcome, ticks, resultLine};
    if (replayMode == ReplayMode::kRecording && replayKeepFiles) {
        keepRun();
    }
}

void replayPlayBack(const Replay& replay, ReplayMode mode) {
    replayMode = mode;
    playBackSeed = replay.seed;
}

const Replay& replayRecorded() {
    return record;
}

bool replayRecordedFromStart() {
    return recordFromStart;
}
