/*
 * Reads a route's script line by line and plays it on the simulated game, as planned or with its
 * holds shifted by a few ticks. check builds the game once, then forks a child for each pairing of
 * start delay and drift; the child plays the script through runScript while its tick function
 * watches for alarms, falls, fed dolphins and a win. The child's exit status carries the verdict
 * back, and one failed pairing fails the whole check.
 */
#include "polar_route_replay.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "penguins/penguin_system.h"
#include "polar_route_planner.h"
#include "polar_sim_game.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/system.h"

namespace blackbox {

void runScript(const std::vector<std::string>& lines, int drift, const std::function<void()>& tick,
               const std::function<void(const char*)>& mark) {
    int holds = 0;
    for (const std::string& line : lines) {
        char word[16] = {}, name[32] = {};
        int n = 0;
        // A wait line has its number in second place: "wait 30" leaves "30" in name and n at 0, so
        // the wait branch converts name instead. Lines that match no branch, such as begin and
        // santa, take no time here.
        std::sscanf(line.c_str(), "%15s %31s %d", word, name, &n);
        if (std::strcmp(word, "hold") == 0) {
            // A name that is not in kKeys, which lists the arrows, is taken as the space bar.
            int code = ALLEGRO_KEY_SPACE;
            for (const Key& k : kKeys) {
                if (std::strcmp(k.name, name) == 0) {
                    code = k.code;
                }
            }
            giveKey(ALLEGRO_EVENT_KEY_DOWN, code);
            // drift 2 stands for holds alternately one tick short and long
            const int d = drift == 2    ? (holds % 2 == 0 ? -1 : 1)
                          : drift == -2 ? (holds % 2 == 0 ? 1 : -1)
                                        : drift;
            ++holds;
            // Space keeps its planned length. An arrow is held for at least one tick, so a hold of
            // 1 with drift -1 stays 1 and does not become 0.
            const int ticks = code == ALLEGRO_KEY_SPACE ? n : std::max(1, n + d);
            for (int i = 0; i < ticks; ++i) {
                tick();
            }
            giveKey(ALLEGRO_EVENT_KEY_UP, code);
        } else if (std::strcmp(word, "seek") == 0) {
            for (const Key& k : kKeys) {
                if (std::strcmp(k.name, name) == 0) {
                    // The taps follow seekSpot's own constants and end by the radar, so drift does
                    // not touch them.
                    seekSpot(k.code, tick);
                }
            }
        } else if (std::strcmp(word, "wait") == 0) {
            const int ticks = std::atoi(name);
            for (int i = 0; i < ticks; ++i) {
                tick();
            }
            if (std::getenv("ROUTE_TRACE") != nullptr) {
                std::fprintf(stderr, "  rest at (%.1f, %.1f)\n", footX(), footY());
            }
        } else if (std::strcmp(word, "mark") == 0) {
            mark(name);
        }
    }
}

namespace {

constexpr int kHoldDrift = 1;  // ticks a replayed hold may end early or late

// Replays a script in a child process, with every hold lengthened by drift
// ticks, and tells whether it reaches the same marks in the same states.
bool replayHolds(const std::vector<std::string>& lines, int startDelay, int drift,
                 const std::string& what) {
    // Playing changes the global game objects, so each replay runs in a forked copy and the
    // parent's game stays as built for the next one.
    const pid_t child = fork();
    if (child == 0) {
        beginPlay(startDelay);
        int alarms = 0;
        int firstAlarm = 0;  // the state and kind of the first alarm or fall
        int firstKind = 0;
        int dolphinsFed = 0;  // the most seen at once (a won game starts over at 0)
        bool won = false;
        auto tick = [&]() {
            updateGame();
            dolphinsFed = std::max(dolphinsFed, pSanta->dolphinIndex);
            won = won || gameState == kStateWon;
            if (gameState == kStateAlarmPan || gameState == kStateSinking) {
                // Counts ticks spent in an alarm or a fall, not separate alarms; the state and
                // kind are taken on the first such tick.
                if (alarms++ == 0) {
                    firstAlarm = gameState;
                    firstKind = pPenguinSystem->alertKind;
                    if (std::getenv("ROUTE_TRACE") != nullptr) {
                        std::fprintf(stderr, "  state %d at foot (%.0f, %.0f)\n", gameState,
                                     footX(), footY());
                    }
                }
            }
        };
        runScript(lines, drift, tick, [](const char* /*name*/) {});
        bool good = false;
        if (what == "seen") {
            // Standing still now: the penguin must come by within a round,
            // if it has not seen him on his way in already.
            for (int i = 0; i < 1500 && alarms == 0; ++i) {
                tick();
            }
            good = firstAlarm == kStateAlarmPan && firstKind == 1;
        } else {
            good = alarms == 0 && (what == "game" ? won : dolphinsFed >= 1);
        }
        if (!good) {
            std::fprintf(stderr, "  state %d, alarms %d, foot (%.1f, %.1f), feeding %d\n",
                         gameState, alarms, footX(), footY(), pSanta->feedTicks);
        }
        _exit(good ? 0 : 1);
    }
    // If waitpid fails, status keeps this 1, which does not read as an exit with 0, so the replay
    // counts as failed; so does a child killed by a signal.
    int status = 1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int check(const std::string& what, const std::string& file, const std::string& levelFile) {
    buildGame(levelFile);
    std::vector<std::string> lines;
    if (FILE* f = std::fopen(file.c_str(), "r")) {
        char buffer[128];
        while (std::fgets(buffer, sizeof buffer, f) != nullptr) {
            lines.emplace_back(buffer);
        }
        std::fclose(f);
    }
    int failures = 0;
    // Three starts (180, 240 and 300 ticks) times five drifts make 15 replays; the loops go on
    // after a failure so that all failing pairings are printed.
    for (int delay : {kStartDelay - kStartSlack, kStartDelay, kStartDelay + kStartSlack}) {
        for (int drift : {-kHoldDrift, 0, kHoldDrift, 2, -2}) {
            if (!replayHolds(lines, delay, drift, what)) {
                std::fprintf(stderr, "fails with start %d and holds %+d\n", delay, drift);
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace blackbox
