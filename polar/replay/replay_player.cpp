/*
 * Feeds a run's recorded keys to Santa and steps the rules, following the shared gameRun.ticks
 * rather than a clock of its own. Snow events are not acted on, only compared afterwards with
 * those the session recorded during playback.
 */
#include "replay/replay_player.h"

#include <allegro5/allegro.h>

#include <utility>
#include <vector>

#include "records/results_file.h"
#include "replay/replay_session.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"

namespace {
std::vector<int> snowTicks(const Replay& replay) {
    std::vector<int> ticks;
    for (const ReplayEvent& event : replay.events) {
        if (event.kind == ReplayEventKind::kSnow) {
            ticks.push_back(event.tick);
        }
    }
    return ticks;
}
}  // namespace

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

int ReplayPlayer::prepareTick() {
    while (next_ < replay_.events.size() && replay_.events[next_].tick <= gameRun.ticks) {
        // next_ moves on before a pause returns, so the next call starts after that pause. A pause
        // of 0 ticks is passed over, as 0 means ready.
        const ReplayEvent& event = replay_.events[next_++];
        if (event.kind == ReplayEventKind::kPause && event.pauseTicks > 0) {
            return event.pauseTicks;
        }
        if (event.kind == ReplayEventKind::kPress || event.kind == ReplayEventKind::kRelease) {
            ALLEGRO_EVENT key{};
            key.type = event.kind == ReplayEventKind::kPress ? ALLEGRO_EVENT_KEY_DOWN
                                                             : ALLEGRO_EVENT_KEY_UP;
            key.keyboard.keycode = event.key;
            pSanta->handleKey(key);
        }
    }
    return 0;
}

void ReplayPlayer::runTick(bool inWindow) {
    // Only a game still running is closed here; one that has already ended keeps its own outcome.
    if (gameRun.running && gameRun.ticks >= replay_.endTick) {
        if (inWindow) {
            leaveToStartScreen();
        } else {
            gameRunEnd(kOutcomeQuit);
        }
        return;
    }
    updateGame();
}

bool ReplayPlayer::ended() const {
    return replayResult.ended;
}

std::string ReplayPlayer::snowDifference() const {
    const std::vector<int> recorded = snowTicks(replay_);
    // The session notes snow in playback too. With 891 and 2000 recorded but 891 and 1990 played,
    // the second pair differs and tick 1990 is reported.
    const std::vector<int> played = snowTicks(replayRecorded());
    for (size_t i = 0; i < recorded.size() || i < played.size(); ++i) {
        if (i >= played.size()) {
            return "the snow did not switch at tick " + std::to_string(recorded[i]) +
                   " as it did when the run was played";
        }
        if (i >= recorded.size() || played[i] != recorded[i]) {
            return "the snow switched at tick " + std::to_string(played[i]) +
                   ", not as it did when the run was played";
        }
    }
    return "";
}
