/*
 * Plays a script once in a newly built game and saves the run as a replay file. The script's begin
 * delay is ticked off first, then runScript plays the steps through the same tick function, then
 * the tail follows. startPlay has to come before the first key, since giveKey notes keys for the
 * run being recorded.
 */
#include "polar_route_record.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "polar_route_replay.h"
#include "polar_sim_game.h"
#include "records/results_file.h"
#include "replay/replay_files.h"
#include "replay/replay_format.h"
#include "replay/replay_session.h"
#include "shell/game_rules.h"
#include "shell/game_run.h"

namespace blackbox {

int record(const std::string& script, const std::string& out, int tail, bool keep) {
    std::vector<std::string> lines;
    int begin = 0;
    if (FILE* f = std::fopen(script.c_str(), "r")) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
            lines.emplace_back(buffer);
            // Lines of another kind leave begin as it was, so a script without a begin line starts
            // at tick 0.
            std::sscanf(buffer, "begin %d", &begin);
        }
        std::fclose(f);
    }
    buildGame();
    resultsBook.writable = false;  // a route's game is nobody's result
    gameState = kStateStartScreen;
    replayKeepFiles = keep;
    startPlay();
    const auto tick = [] {
        // Once the run has ended, leftover steps and the tail no longer advance the game.
        if (gameRun.running) {
            updateGame();
        }
    };
    for (int i = 0; i < begin; ++i) {
        tick();
    }
    runScript(lines, 0, tick,
              [](const char* name) { std::printf("mark %s %d\n", name, gameRun.ticks); });
    for (int i = 0; i < tail; ++i) {
        tick();
    }
    gameRunEnd(kOutcomeQuit);
    const Replay& run = replayRecorded();
    std::printf("end %s %d\n", run.outcome.c_str(), run.ticks);
    std::string why;
    if (!replayWriteFile(out, replayFormat(run), &why)) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), why.c_str());
        return 1;
    }
    return 0;
}

}  // namespace blackbox
