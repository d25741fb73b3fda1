#include "polar_sea_route.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "polar_sim_game.h"
#include "santa/santa.h"
#include "shell/game_rules.h"
#include "shell/system.h"

namespace blackbox {
namespace {

constexpr int kTickLimit = 1800;  // about 30 seconds of walking
constexpr int kDelayStep = 10;
constexpr int kLegSlack = 12;  // how far a leg's release may drift, in ticks

// One leg of a route: hold a key for a number of ticks (0: until the sea).
struct Leg {
    int key;
    int ticks;
};

// Plays one attempt in a child process so that every attempt starts from the
// same game. Returns the ticks from the first key press to the fall into the
// sea, or -1 when Santa is seen, stops short or runs out of time.
int attempt(int startDelay, const std::vector<Leg>& legs) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFd[0]);
        int result = -1;
        gameState = kStatePlaying;
        pSystem->fade = 1;
        for (int i = 0; i < startDelay && gameState == kStatePlaying; ++i) {
            updateGame();
        }
        int elapsed = 0;
        for (const Leg& leg : legs) {
            if (gameState != kStatePlaying) {
                break;
            }
            giveKey(ALLEGRO_EVENT_KEY_DOWN, kKeys[leg.key].code);
            const int limit = leg.ticks > 0 ? leg.ticks : kTickLimit;
            for (int i = 0; i < limit && gameState == kStatePlaying; ++i) {
                updateGame();
                ++elapsed;
            }
            giveKey(ALLEGRO_EVENT_KEY_UP, kKeys[leg.key].code);
        }
        if (gameState == kStateSinking) {
            result = elapsed;
        }
        if (write(pipeFd[1], &result, sizeof(result)) != sizeof(result)) {
            _exit(1);
        }
        _exit(0);
    }
    close(pipeFd[1]);
    int result = -1;
    if (read(pipeFd[0], &result, sizeof(result)) != sizeof(result)) {
        result = -1;
    }
    close(pipeFd[0]);
    waitpid(child, nullptr, 0);
    return result;
}

// The longest time to the sea over every start in the window, or -1 when
// some start fails.
int worstCase(const std::vector<Leg>& legs) {
    int worst = 0;
    for (int delay = kStartDelay - kStartSlack; delay <= kStartDelay + kStartSlack;
         delay += kDelayStep) {
        // The first leg's release drifts with the machine too.
        for (int drift : {0, -kLegSlack, kLegSlack}) {
            std::vector<Leg> drifted = legs;
            if (drifted.size() > 1) {
                drifted[0].ticks += drift;
            } else if (drift != 0) {
                continue;
            }
            const int ticks = attempt(delay, drifted);
            if (ticks < 0) {
                return -1;
            }
            worst = std::max(worst, ticks);
        }
    }
    return worst;
}

}  // namespace

int route() {
    buildGame();
    int bestTicks = -1;
    std::vector<Leg> best;
    for (int k = 0; k < 4; ++k) {
        const std::vector<Leg> legs = {{k, 0}};
        const int ticks = worstCase(legs);
        if (ticks >= 0 && (bestTicks < 0 || ticks < bestTicks)) {
            bestTicks = ticks;
            best = legs;
        }
    }
    if (bestTicks < 0) {
        // Two legs: walk one way for a while, then another way into the sea.
        for (int first = 0; first < 4 && bestTicks < 0; ++first) {
            for (int hold = 60; hold <= 600 && bestTicks < 0; hold += 60) {
                for (int second = 0; second < 4; ++second) {
                    if (second == first) {
                        continue;
                    }
                    const std::vector<Leg> legs = {{first, hold}, {second, 0}};
                    const int ticks = worstCase(legs);
                    if (ticks >= 0) {
                        bestTicks = ticks;
                        best = legs;
                        break;
                    }
                }
            }
        }
    }
    if (bestTicks < 0) {
        std::fprintf(stderr, "no route into the sea found\n");
        return 1;
    }
    for (size_t i = 0; i < best.size(); ++i) {
        const bool last = i + 1 == best.size();
        const int elapsedBefore = last ? (best.size() > 1 ? best[0].ticks : 0) : 0;
        std::printf("hold %s %d\n", kKeys[best[i].key].name,
                    last ? bestTicks - elapsedBefore : best[i].ticks);
    }
    return 0;
}

}  // namespace blackbox
