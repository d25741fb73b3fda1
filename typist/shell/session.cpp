#include "shell/session.h"

#include <raylib.h>

#include <cstdio>
#include <string>

#include "platform/window_close.h"
#include "records/pace.h"
#include "records/results.h"
#include "records/storage.h"
#include "records/tally.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "screens/results_card.h"
#include "shell/quit_signals.h"

namespace {
// Read once before the menu, appended to after each recorded game.
ResultsBook results;

enum class GameEnd { kCard, kCloseBox, kSignal };

void LogWarnings(std::vector<std::string>* warnings) {
    for (const std::string& warning : *warnings) {
        TraceLog(LOG_WARNING, "%s", warning.c_str());
    }
    warnings->clear();
}

GameEnd PlayGame() {
    for (;;) {
        if (QuitSignals_Pending() != 0) {
            return GameEnd::kSignal;
        }
        switch (Window_TakeCloseRequest()) {
            case CloseRequest::kEscape:
                return GameEnd::kCard;
            case CloseRequest::kCloseBox:
                return GameEnd::kCloseBox;
            case CloseRequest::kNone:
                break;
        }
        Game_Frame();
    }
}

// Records the game when it counts and says how it went on the console.
ResultsCard FinishGame(int step, double startTime) {
    gameTally.seconds = GetTime() - startTime;
    ResultsCard card{};
    card.tally = gameTally;
    card.step = step;
    card.verdict = Tally_Verdict(gameTally);
    const int earlierBest = Results_Best(results, step);
    if (card.verdict == TallyVerdict::kRecorded) {
        card.recorded = Results_Append(&results, Results_RowFor(gameTally, step));
        LogWarnings(&results.warnings);
    }
    const int wpm = Tally_Wpm(gameTally);
    card.newBest = card.recorded && wpm > earlierBest;
    card.best = Results_Best(results, step);
    std::printf("RESULT: %d words, %d WPM, %d %% accuracy\n", gameTally.wordsCompleted, wpm,
                Tally_AccuracyPercent(gameTally));
    return card;
}

// Until Enter (true) or Escape or the close box (false).
bool ShowCard(const ResultsCard& card) {
    for (;;) {
        const int signalNumber = QuitSignals_Pending();
        if (signalNumber != 0) {
            QuitSignals_Resend(signalNumber);
        }
        if (Window_TakeCloseRequest() != CloseRequest::kNone) {
            return false;
        }
        if (IsKeyPressed(KEY_ENTER)) {
            return true;
        }
        ResultsCard_Frame(card);
    }
}
}  // namespace

void Session_Prepare(const TypistOptions& options) {
    results = Results_Load(Storage_Path(kResultsFileName));
    LogWarnings(&results.warnings);
    int step = options.speed;
    if (!options.speedGiven) {
        std::string warning;
        step = Pace_Load(Storage_Path(kPaceFileName), &warning);
        if (!warning.empty()) {
            TraceLog(LOG_WARNING, "%s", warning.c_str());
        }
    }
    Menu_SetPace(step, &results);
}

void Session_RememberPace() {
    // (An unwritable folder has had its warning already.)
    if (Menu_PaceChosen() && !Pace_Save(Storage_Path(kPaceFileName), Menu_Pace()) &&
        results.writable) {
        TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the pace is not remembered",
                 Storage_Path(kPaceFileName).c_str());
    }
}

int Session_Play(const TypistOptions& options) {
    const int step = Menu_Pace();
    Session_RememberPace();
    QuitSignals_Catch();
    bool first = true;
    for (;;) {
        if (first) {
            Game_Start(options.wordsFile.c_str(), step);
            first = false;
        } else {
            Game_Restart(step);
        }
        std::printf("PACE: %d px a frame (%s)\n", step, Pace_Name(step));
        Tally_Reset();
        const double startTime = GetTime();
        const GameEnd end = PlayGame();
        const ResultsCard card = FinishGame(step, startTime);
        if (end == GameEnd::kSignal) {
            QuitSignals_Resend(QuitSignals_Pending());
        }
        if (end == GameEnd::kCloseBox || !ShowCard(card)) {
            return 0;
        }
    }
}
