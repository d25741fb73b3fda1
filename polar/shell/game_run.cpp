/*
 * Keeps the account of one game, from gameRunStart through gameRunTick to gameRunEnd, and shows
 * its time against the best. The rules add alarms and lost lives straight into gameRun while it
 * runs. Ending a game turns its ticks into tenths of a second, writes a result line to the log and
 * hands that line to the replay; only a game being recorded can enter resultsBook. The drawing
 * functions read what the last ending left behind.
 */
#include "shell/game_run.h"

#include <allegro5/allegro_font.h>

#include <cstdio>

#include "platform/game_log.h"
#include "records/storage.h"
#include "replay/replay_session.h"
#include "santa/santa.h"
#include "shell/system.h"

GameRun gameRun;
ResultsBook resultsBook;

namespace {
constexpr int kTenthsPerSecond = 10;
constexpr int kSecondsPerMinute = 60;
constexpr float kTimesX = 620;  // under the victory message, as centred as it
constexpr float kTimeY = 430;
constexpr float kBestY = 465;
constexpr float kNewBestY = 505;
constexpr float kStartBestX = 640;
constexpr float kStartBestY = 540;  // under the menu's three entries

// Clearing after writing means each warning is logged once, although this runs after the load and
// again after each recorded game.
void logWarnings(ResultsBook* book) {
    for (const std::string& warning : book->warnings) {
        writeLog(warning.c_str(), kStatusOk);
    }
    book->warnings.clear();
}

std::string counted(int count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
}  // namespace

void gameRunLoad() {
    resultsBook = resultsLoad(storagePath(kResultsFileName));
    logWarnings(&resultsBook);
}

// The level outlives gameRunStart, so it can be chosen before play begins. Results and the best
// time shown are looked up under it.
void gameRunChooseLevel(int level) {
    gameRun.level = level;
}

void gameRunStart() {
    // The copy has to come before the reset: level and the last result carry over, while the
    // counters return to their defaults.
    const GameRun last = gameRun;
    gameRun = GameRun{};
    gameRun.running = true;
    gameRun.level = last.level;
    gameRun.lastTenths = last.lastTenths;
    gameRun.lastWasBest = last.lastWasBest;
}

// Called from updateGame, so time spent paused is not counted, but the pans, fades and messages of
// a running game are.
void gameRunTick() {
    if (gameRun.running) {
        gameRun.ticks += 1;
    }
}

int ticksToTenths(int ticks) {
    // The tick is not a whole number of tenths; a hair added keeps exact
    // multiples (6 ticks of 0.1006 s) from rounding down below them.
    return static_cast<int>(ticks * kTickSeconds * kTenthsPerSecond + 1e-9);
}

// Whole seconds, with the tenths cut off and not rounded: 754 tenths are 75 seconds and give
// "1:15". Minutes are not folded into hours, so 36000 tenths give "60:00".
std::string formatClock(int tenths) {
    const int seconds = tenths / kTenthsPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / kSecondsPerMinute,
                  seconds % kSecondsPerMinute);
    return text;
}

// 754 tenths give "1:15.4"; the last digit is the remainder that formatClock drops.
std::string formatClockTenths(int tenths) {
    return formatClock(tenths) + "." + std::to_string(tenths % kTenthsPerSecond);
}

// After the outcome, 754 tenths, 2 alarms and 1 lost life read "in 1:15, 2 alarms, 1 life lost".
// Zero takes the plural.
std::string resultSummary(const char* outcome, int tenths, int alarms, int livesLost) {
    return std::string(outcome) + " in " + formatClock(tenths) + ", " +
           counted(alarms, "alarm", "alarms") + ", " +
           counted(livesLost, "life lost", "lives lost");
}

void gameRunEnd(const char* outcome) {
    // Only the first ending counts. Leaving for the start screen after a win calls this again with
    // quit, and the won result must stand.
    if (!gameRun.running) {
        return;
    }
    gameRun.running = false;
    const int tenths = ticksToTenths(gameRun.ticks);
    const std::string line =
        "RESULT: " + resultSummary(outcome, tenths, gameRun.alarms, gameRun.livesLost);
    // A run played back is nobody's new result.
    if (replayMode == ReplayMode::kRecording) {
        ResultRow row;
        row.date = resultsDateNow();
        row.outcome = outcome;
        row.tenths = tenths;
        row.alarms = gameRun.alarms;
        row.livesLost = gameRun.livesLost;
        row.fishLeft = pSanta->fish;
        row.level = gameRun.level;
        // Looked up before the new row is appended, so the run is compared with earlier ones. A
        // negative value means no win yet; against a best of 800, 754 is a new best and an equal
        // 800 is not.
        const int bestBefore = resultsBest(resultsBook, row.level);
        const bool recorded = row.level != kNoCampaignLevel;
        gameRun.lastTenths = row.tenths;
        // The first won game is the best there is.
        gameRun.lastWasBest =
            recorded && row.outcome == kOutcomeWon && (bestBefore < 0 || row.tenths < bestBefore);
        // A game outside the campaign still sets lastTenths for the victory screen, but leaves no
        // row and can't be a best.
        if (recorded) {
            resultsAppend(&resultsBook, row);
        }
        if (gameRun.lastWasBest) {
            // Also when the file cannot be written: the best of this run.
            resultsBook.bestWon[row.level] = row.tenths;
        }
        logWarnings(&resultsBook);
    } else {
        // A played-back game still needs its time for the victory screen, but must never show as a
        // new best.
        gameRun.lastTenths = tenths;
        gameRun.lastWasBest = false;
    }
    writeLog(line.c_str(), kStatusOk);
    replayGameEnded(outcome, gameRun.ticks, line);
}

void drawVictoryTimes() {
    const ALLEGRO_COLOR white = al_map_rgb_f(1, 1, 1);
    const std::string time = "Time " + formatClockTenths(gameRun.lastTenths);
    pSystem->drawText(pSystem->fontSmall, white, kTimesX, kTimeY, ALLEGRO_ALIGN_CENTRE,
                      time.c_str());
    // After a new best this already equals the time above, because gameRunEnd has stored it in the
    // book.
    const int levelBest = resultsBest(resultsBook, gameRun.level);
    if (levelBest >= 0) {
        const std::string best = "Best " + formatClockTenths(levelBest);
        pSystem->drawText(pSystem->fontSmall, white, kTimesX, kBestY, ALLEGRO_ALIGN_CENTRE,
                          best.c_str());
    }
    if (gameRun.lastWasBest) {
        pSystem->drawText(pSystem->font, al_map_rgb_f(1, 1, 0.1f), kTimesX, kNewBestY,
                          ALLEGRO_ALIGN_CENTRE, "NEW BEST!");
    }
}

void drawBestOnStartScreen() {
    // Uses the book's lastLevel, not gameRun.level, and draws nothing when that level has no won
    // time.
    const int levelBest = resultsBest(resultsBook, resultsBook.lastLevel);
    if (levelBest < 0) {
        return;
    }
    const std::string best = "Best time " + formatClockTenths(levelBest);
    pSystem->drawText(pSystem->fontSmall, al_map_rgb(200, 220, 255), kStartBestX, kStartBestY,
                      ALLEGRO_ALIGN_CENTRE, best.c_str());
}
