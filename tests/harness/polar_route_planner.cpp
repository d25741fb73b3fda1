#include "polar_route_planner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "map/colors.h"
#include "map/map.h"
#include "penguins/penguin_system.h"
#include "polar_route_map.h"
#include "shell/game_rules.h"
#include "shell/system.h"

namespace blackbox {
namespace {

constexpr int kWallPastReach = 16;  // how far past a segment's end a wall still counts
constexpr double kFriction = 0.1;   // speed lost a tick at full grip, key released

// How far Santa still slides from this speed once the key is released.
double slideDistance(double v) {
    double d = 0;
    const double friction = kFriction * pSanta->traction;
    while (v > 1e-6) {
        v -= friction;
        d += std::max(v, 0.0);
    }
    return d;
}

void pushAgainstWall(int dir, Script* script);
bool probing = false;  // in a copy of the game that only tries a move

// How near the route comes to each penguin's sight: the pixels between the
// foot point and the box a penguin sees into from some point of its patrol.
// A level's difficulty is measured by it: the patrols a route passes close
// by, and the closest it must come.
constexpr float kPassedWithin = 96;
std::vector<float> closestToSight;
void observeSight() {
    const auto& penguins = pPenguinSystem->penguins;
    closestToSight.resize(penguins.size(), 1e9f);
    for (size_t i = 0; i < penguins.size(); ++i) {
        const Box reach = reachOf(penguins[i], 0);
        const float dx = std::max({reach.x0 - footX(), 0.0f, footX() - reach.x1});
        const float dy = std::max({reach.y0 - footY(), 0.0f, footY() - reach.y1});
        closestToSight[i] = std::min(closestToSight[i], std::max(dx, dy));
    }
}
// One tick of the game while Santa walks.
void walkTick() {
    updateGame();
    observeSight();
}

// True when a wall stands just past the end of a segment: holding the key
// until it stops Santa ends the leg in the same place however long the key
// is held, so that leg takes up the drift of the ones before.
bool wallPast(const Segment& seg) {
    const float sx = seg.dir < 2 ? footX() : static_cast<float>(seg.target);
    const float sy = seg.dir < 2 ? static_cast<float>(seg.target) : footY();
    const int fx = static_cast<int>(sx) + kDX[seg.dir] * kWallPastReach;
    const int fy = static_cast<int>(sy) + kDY[seg.dir] * kWallPastReach;
    return anyPixel(fx - 20, fx + 19, fy - 11, fy + 4, kColorWall) &&
           !anyPixel(std::min(static_cast<int>(sx), fx) - 8, std::max(static_cast<int>(sx), fx) + 8,
                     std::min(static_cast<int>(sy), fy) - 12,
                     std::max(static_cast<int>(sy), fy) + 8, kColorWater);
}

// The first segment of a path that moves Santa more than a pixel: the grid
// node he stands on may lie a pixel or two beside him, which makes a first
// segment that goes nowhere.
Segment firstMove(const std::vector<Segment>& path) {
    for (const Segment& seg : path) {
        const float along = seg.dir < 2 ? footY() : footX();
        if (std::fabs(static_cast<float>(seg.target) - along) > 1) {
            return seg;
        }
    }
    return path.back();
}

// Tries the push on a copy of the game: the wall must stop Santa, still
// playing, near the segment's end (ice or a gap in the wall may let him on).
constexpr float kPushLanding = 40;
bool pushStopsNear(const Segment& seg) {
    const pid_t child = fork();
    if (child == 0) {
        probing = true;
        Script scratch;
        pushAgainstWall(seg.dir, &scratch);
        const float along = seg.dir < 2 ? footY() : footX();
        _exit(!scratch.failed && std::fabs(along - static_cast<float>(seg.target)) <= kPushLanding
                  ? 0
                  : 1);
    }
    int status = 1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Drives the game along the segments, writing the holds into the script.
void drive(const std::vector<Segment>& segments, Script* script) {
    for (const Segment& seg : segments) {
        const int key = seg.dir;
        const int sign = (seg.dir == 0 || seg.dir == 2) ? -1 : 1;
        auto along = [&]() { return seg.dir < 2 ? footY() : footX(); };
        auto speed = [&]() { return sign * (seg.dir < 2 ? pSanta->speedY : pSanta->speedX); };
        if (sign * (seg.target - along()) <= 1) {
            continue;
        }
        if (wallPast(seg) && pushStopsNear(seg)) {
            pushAgainstWall(seg.dir, script);
            if (script->failed) {
                return;
            }
            continue;
        }
        giveKey(ALLEGRO_EVENT_KEY_DOWN, kKeys[key].code);
        int held = 0;
        do {
            walkTick();
            ++held;
        } while (playing() && held < 3000 &&
                 sign * (seg.target - along()) > slideDistance(speed()));
        giveKey(ALLEGRO_EVENT_KEY_UP, kKeys[key].code);
        int waited = 0;
        while (playing() && (pSanta->speedX != 0 || pSanta->speedY != 0) && waited < 1000) {
            walkTick();
            ++waited;
        }
        for (int i = 0; i < 10 && playing(); ++i, ++waited) {
            walkTick();
        }
        if (std::getenv("ROUTE_TRACE") != nullptr) {
            std::fprintf(stderr, "leg %s to %d: foot (%.1f, %.1f)\n", kKeys[key].name, seg.target,
                         footX(), footY());
        }
        script->lines.push_back(std::string("hold ") + kKeys[key].name + " " +
                                std::to_string(held));
        script->lines.push_back("wait " + std::to_string(waited));
        if (!playing()) {
            std::fprintf(stderr, "state %d alert %d at (%.0f, %.0f) foot (%.0f, %.0f)\n", gameState,
                         pPenguinSystem->alertKind, pPenguinSystem->alertX, pPenguinSystem->alertY,
                         footX(), footY());
            script->failed = true;
            return;
        }
    }
}

// Holds a key until a wall stops Santa, and a little longer: wherever the
// hold began, he ends in the same place, which takes up the drift a replay
// has gathered so far.
constexpr int kPushExtra = 15;
constexpr int kAimShort = 3;
constexpr int kFaceReach = 12;  // pixels above and below the row
void pushAgainstWall(int dir, Script* script) {
    giveKey(ALLEGRO_EVENT_KEY_DOWN, kKeys[dir].code);
    int held = 0;
    int still = 0;
    while (playing() && held < 600 && still < kPushExtra) {
        walkTick();
        ++held;
        const float v = dir < 2 ? pSanta->speedY : pSanta->speedX;
        still = v == 0 ? still + 1 : 0;
    }
    giveKey(ALLEGRO_EVENT_KEY_UP, kKeys[dir].code);
    int waited = 0;
    while (playing() && (pSanta->speedX != 0 || pSanta->speedY != 0) && waited < 1000) {
        updateGame();
        ++waited;
    }
    script->lines.push_back(std::string("hold ") + kKeys[dir].name + " " + std::to_string(held));
    script->lines.push_back("wait " + std::to_string(waited + 10));
    for (int i = 0; i < 10; ++i) {
        updateGame();
    }
    if (!playing()) {
        if (!probing) {
            std::fprintf(stderr, "pushing %s: state %d, alert %d, foot (%.0f, %.0f)\n",
                         kKeys[dir].name, gameState, pPenguinSystem->alertKind, footX(), footY());
        }
        script->failed = true;
    }
}

// A place beside the feeding spot where a wall stops Santa walking the way
// he must face, with a straight way from there to the spot: first along the
// wall's face, then toward the dolphin.
struct Anchor {
    int x = 0, y = 0;  // foot point against the wall
    int goalX = 0, goalY = 0;
    bool found = false;
};
template <typename Goal>
Anchor findAnchor(int arriveDir, const std::vector<Box>& danger, Goal goal) {
    const int s = arriveDir == 2 ? -1 : 1;  // the way he walks into the spot
    Anchor best;
    int bestDistance = INT32_MAX;
    for (int gy = 0; gy < pMap->levelHeight(); gy += kGrid) {
        for (int gx = 0; gx < pMap->levelWidth(); gx += kGrid) {
            if (!goal(gx, gy) || !standable(gx, gy, danger, kEdgeMargin)) {
                continue;
            }
            for (int d = 16; d <= 160; d += kGrid) {
                const int fx = gx - s * d;
                for (int fy = gy - 320; fy <= gy + 320; fy += kGrid) {
                    const int distance = std::abs(fy - gy) + d;
                    if (distance >= bestDistance || !standable(fx, fy, danger)) {
                        continue;
                    }
                    const int faceLo = s < 0 ? fx - 36 : fx + 21;
                    // The face must be tall enough to catch Santa a few pixels
                    // above or below the planned row as well.
                    bool face = true;
                    for (int o = -kFaceReach; o <= kFaceReach && face; o += 4) {
                        face = anyPixel(faceLo, faceLo + 15, fy + o - 5, fy + o - 3, kColorWall);
                    }
                    if (!face) {
                        continue;
                    }
                    bool clear = true;
                    for (int y = std::min(fy, gy); y <= std::max(fy, gy) && clear; y += kGrid) {
                        clear = standable(fx, y, danger);
                    }
                    for (int x = std::min(fx, gx); x <= std::max(fx, gx) && clear; x += kGrid) {
                        clear = standable(x, gy, danger) ||
                                (goal(x, gy) && standable(x, gy, danger, kEdgeMargin));
                    }
                    if (clear) {
                        // Aim at the middle of the dry part of the spot's cell,
                        // a little short of it: the last step slides on a bit.
                        const int cellLeft = cellOf(static_cast<float>(gx)) * kCellSize;
                        int dryLo = cellLeft + kCellSize - 1;
                        int dryHi = cellLeft;
                        for (int x = cellLeft; x < cellLeft + kCellSize; ++x) {
                            if (!colorEquals(pMap->collisionAt(x, gy - 3), kColorWater)) {
                                dryLo = std::min(dryLo, x);
                                dryHi = std::max(dryHi, x);
                            }
                        }
                        const int aimX = (dryLo + dryHi) / 2 - s * kAimShort;
                        best = Anchor{fx, fy, aimX, gy, true};
                        bestDistance = distance;
                    }
                }
            }
        }
    }
    return best;
}

// Finds the current dolphin's feeding spot, feeds it and waits until play
// resumes. The first dolphin is approached walking left, the second right,
// so Santa already faces it when he stops.
constexpr int kFeedHold = 240;          // Space held: feeding takes 200 ticks
constexpr int kSeekShort = 16;          // pixels short of the spot a way without a wall ends
constexpr int kThanksWait = 100;        // ticks into the thanks and into the message
constexpr int kResumedMarkTicks = 240;  // after a respawn the picture has faded in again
constexpr int kWonMarkTicks = 120;
constexpr int kStartMarkTicks = 260;  // the start screen has faded in
constexpr int kRiseMarkTicks = 150;   // halfway up
constexpr int kRisenMarkTicks = 294;  // all but the last step, before the thanks show
void feedDolphin(int index, Script* script) {
    const int spotCode = kSpotCodes[index];
    const int arriveDir = index == 0 ? 2 : 3;
    auto goal = [&](int fx, int fy) {
        // Well inside the spot cell, so a few pixels of drift stay on it.
        return pMap->objectCode(cellOf(fx), cellOf(fy)) == spotCode &&
               pMap->objectCode(cellOf(fx), cellOf(fy - 24)) == spotCode &&
               pMap->objectCode(cellOf(fx), cellOf(fy + 24)) == spotCode;
    };
    // One leg at a time, planned again from where Santa came to rest.
    const int facing = index == 0 ? ALLEGRO_FLIP_HORIZONTAL : 0;
    const std::vector<Box> danger = allDanger(kDangerMargin);
    const Anchor anchor = findAnchor(arriveDir, danger, goal);
    if (anchor.found) {
        // To the anchor's row a little way out from the wall, then against it.
        const int startX = anchor.x + (arriveDir == 2 ? 24 : -24);
        auto nearStart = [&](int fx, int fy) {
            return std::abs(fx - startX) <= 8 && std::abs(fy - anchor.y) <= 4;
        };
        for (int legs = 0;
             legs < 60 && !nearStart(static_cast<int>(footX()), static_cast<int>(footY()));
             ++legs) {
            const std::vector<Segment> path = planPath(footX(), footY(), danger, -1, nearStart);
            if (path.empty() || script->failed) {
                break;
            }
            drive({firstMove(path)}, script);
        }
        if (script->failed) {
            return;
        }
        pushAgainstWall(arriveDir, script);
        drive({{anchor.goalY < footY() ? 0 : 1, anchor.goalY}, {arriveDir, anchor.goalX}}, script);
        if (script->failed) {
            return;
        }
    }
    // Without a wall to walk up against, the way ends a step short of the
    // spot, facing it, and the taps of the seek (steered by the radar) take
    // him on: a walk that ends a few pixels long, as a replayed one may, then
    // stops on the spot's dry part instead of in the sea beside it.
    const int toward = arriveDir == 2 ? -1 : 1;
    auto shortOfSpot = [&](int fx, int fy) {
        return pMap->objectCode(cellOf(static_cast<float>(fx)), cellOf(static_cast<float>(fy))) !=
                   spotCode &&
               goal(fx + toward * kSeekShort, fy);
    };
    for (int legs = 0; legs < 60; ++legs) {
        const float fx = footX();
        const float fy = footY();
        if (pSanta->flip == facing && (legs > 0 || anchor.found) &&
            (pMap->objectCode(cellOf(fx), cellOf(fy)) == spotCode ||
             (!anchor.found && shortOfSpot(static_cast<int>(fx), static_cast<int>(fy))))) {
            break;
        }
        std::vector<Segment> path;
        if (!anchor.found) {
            path = planPath(fx, fy, danger, arriveDir, shortOfSpot);
        }
        if (path.empty()) {
            path = planPath(fx, fy, danger, arriveDir, goal);
        }
        if (path.empty()) {
            std::fprintf(stderr, "no path to dolphin %d from (%.0f, %.0f)\n", index + 1, fx, fy);
            script->failed = true;
            return;
        }
        drive({firstMove(path)}, script);
        if (script->failed) {
            return;
        }
    }
    // "seek KEY TAP REST MAX TAPS": the taps the plan needed, and how to tap.
    const int taps = seekSpot(kKeys[arriveDir].code, [] { walkTick(); });
    script->lines.push_back(std::string("seek ") + kKeys[arriveDir].name + " " +
                            std::to_string(kSeekTap) + " " + std::to_string(kSeekRest) + " " +
                            std::to_string(kSeekMax) + " " + std::to_string(taps));
    script->lines.push_back("mark spot" + std::to_string(index + 1));
    if (std::getenv("ROUTE_TRACE") != nullptr) {
        std::fprintf(stderr, "at spot: code %d flip %d pose %d speed %.2f %.2f foot %.1f %.1f\n",
                     pMap->objectCode(cellOf(footX()), cellOf(footY())), pSanta->flip, pSanta->pose,
                     pSanta->speedX, pSanta->speedY, footX(), footY());
    }
    giveKey(ALLEGRO_EVENT_KEY_DOWN, ALLEGRO_KEY_SPACE);
    int held = 0;
    int fedAt = -1;
    for (; held < kFeedHold; ++held) {
        updateGame();
        if (fedAt < 0 && gameState == kStateDolphinRises) {
            fedAt = held + 1;
        }
    }
    giveKey(ALLEGRO_EVENT_KEY_UP, ALLEGRO_KEY_SPACE);
    script->lines.push_back("hold space " + std::to_string(held));
    if (fedAt < 0) {
        std::fprintf(stderr,
                     "dolphin %d was not fed: code %d, flip %d, pose %d, index %d, state %d\n",
                     index + 1, pMap->objectCode(cellOf(footX()), cellOf(footY())), pSanta->flip,
                     pSanta->pose, pSanta->dolphinIndex, gameState);
        script->failed = true;
        return;
    }
    script->lines.push_back("fed " + std::to_string(fedAt));
    // Halfway through the rise (300 ticks from the feeding), nearly at its
    // end, and to its end.
    const int n = index + 1;
    const int alreadyRising = held - fedAt;
    int rising = alreadyRising;
    while (gameState == kStateDolphinRises && rising < kRiseMarkTicks) {
        updateGame();
        ++rising;
    }
    script->lines.push_back("wait " + std::to_string(rising - alreadyRising));
    script->lines.push_back("mark rising" + std::to_string(n));
    int markedAt = rising;
    while (gameState == kStateDolphinRises && rising < kRisenMarkTicks) {
        updateGame();
        ++rising;
    }
    script->lines.push_back("wait " + std::to_string(rising - markedAt));
    script->lines.push_back("mark risen" + std::to_string(n));
    markedAt = rising;
    while (gameState == kStateDolphinRises && rising < 1000) {
        updateGame();
        ++rising;
    }
    script->lines.push_back("wait " + std::to_string(rising - markedAt));
    // Well into the thanks, and well into the message that follows them.
    char santa[64];
    std::snprintf(santa, sizeof santa, "santa %.1f %.1f", pSanta->x, pSanta->y);
    script->lines.push_back(santa);
    auto waitInState = [&](int state, int ticks, const std::string& mark) {
        int waited = 0;
        while (gameState != state && waited < 2000) {
            updateGame();
            ++waited;
        }
        for (int i = 0; i < ticks; ++i, ++waited) {
            updateGame();
        }
        script->lines.push_back("wait " + std::to_string(waited));
        script->lines.push_back("mark " + mark + std::to_string(n));
    };
    waitInState(kStateDolphinThanks, kThanksWait, "thanks");
    waitInState(kStateDolphinFed, kThanksWait, "fed");
    int waited = 0;
    while (gameState != kStatePlaying && gameState != kStateWon && waited < 2000) {
        updateGame();
        ++waited;
    }
    if (gameState == kStateWon) {
        script->won = true;
        // Into the victory screen, and past it back to the start screen.
        int won = 0;
        while (gameState == kStateWon && won < 2000) {
            updateGame();
            ++won;
        }
        script->lines.push_back("wait " + std::to_string(waited + kWonMarkTicks));
        script->lines.push_back("mark won");
        script->lines.push_back("wait " + std::to_string(won - kWonMarkTicks + kStartMarkTicks));
        script->lines.push_back("mark start_screen");
        return;
    }
    // Once the picture has faded in again.
    for (int i = 0; i < kResumedMarkTicks && gameState == kStatePlaying; ++i, ++waited) {
        updateGame();
    }
    script->lines.push_back("wait " + std::to_string(waited));
    script->lines.push_back("mark playing");
}

// Walks Santa to a spot just below the patrol line of the first penguin
// that can be reached: it will see him as it passes, while his prints stay
// out of its reach.
void beSeen(Script* script) {
    for (size_t target = 0; target < pPenguinSystem->penguins.size(); ++target) {
        const _Penguin* p = pPenguinSystem->penguins[target];
        if (p->homeY != p->targetY) {
            continue;  // a horizontal patrol passes every point of its line
        }
        std::vector<Box> danger;
        for (size_t i = 0; i < pPenguinSystem->penguins.size(); ++i) {
            const Box reach = reachOf(pPenguinSystem->penguins[i], kDangerMargin);
            if (i != target) {
                danger.push_back(reach);
            } else {
                // Only the part above the line where he will be seen.
                danger.push_back(Box{reach.x0, reach.x1, reach.y0, p->homeY + 80});
            }
        }
        const float midX = (p->homeX + p->targetX) / 2 + 20;
        auto goal = [&](int fx, int fy) {
            return std::fabs(fx - midX) <= 40 && fy >= p->homeY + 84 && fy <= p->homeY + 100;
        };
        bool arrived = false;
        for (int legs = 0; legs < 60 && !script->failed; ++legs) {
            if (legs > 0 && goal(static_cast<int>(footX()), static_cast<int>(footY()))) {
                arrived = true;
                break;
            }
            const std::vector<Segment> path = planPath(footX(), footY(), danger, 0, goal);
            if (path.empty()) {
                break;
            }
            drive({firstMove(path)}, script);
            if (gameState == kStateAlarmPan && pPenguinSystem->alertKind == 1) {
                script->failed = false;  // seen on the way in: that is the aim
                arrived = true;
                break;
            }
        }
        if (!arrived) {
            if (script->failed) {
                return;
            }
            continue;
        }
        char santa[64];
        std::snprintf(santa, sizeof santa, "mark waiting");
        script->lines.push_back(santa);
        return;
    }
    script->failed = true;
}

// Once Santa has been seen: marks through the pan, the fade, the message
// and the respawn, for the screenshots and the sound a test checks there,
// each with the camera's place in the level ("camera X Y" after the mark).
// Each mark lies in the middle of its phase, so a tick or two of drift
// leaves it inside.
constexpr int kMessageMarkTicks = 100;
void followSpotted(Script* script) {
    int before = 0;
    while (gameState == kStatePlaying && before < 1500) {
        updateGame();
        ++before;
    }
    if (gameState != kStateAlarmPan) {
        script->failed = true;
        return;
    }
    // Spotted by the last of those updates. From here on, one entry per
    // update: the state it left and the camera.
    struct Step {
        int state;
        float camX, camY;
    };
    std::vector<Step> steps{{gameState, pMap->camX, pMap->camY}};
    int resumedFor = 0;
    while (resumedFor < kResumedMarkTicks && steps.size() < 3000) {
        updateGame();
        steps.push_back({gameState, pMap->camX, pMap->camY});
        resumedFor = gameState == kStatePlaying ? resumedFor + 1 : 0;
    }
    auto firstNot = [&](size_t from, int state) {
        while (from < steps.size() && steps[from].state == state) {
            ++from;
        }
        return from;
    };
    const size_t panEnd = firstNot(0, kStateAlarmPan);
    const size_t fadeEnd = firstNot(panEnd, kStateFadeOut);
    const size_t messageEnd = firstNot(fadeEnd, kStateSantaSeen);
    const std::pair<const char*, size_t> marks[] = {{"alarm", 0},
                                                    {"panning", panEnd / 2},
                                                    {"panned", panEnd},
                                                    {"fading", (panEnd + fadeEnd) / 2},
                                                    {"message_start", fadeEnd},
                                                    {"message", fadeEnd + kMessageMarkTicks},
                                                    {"respawn", messageEnd},
                                                    {"resumed", steps.size() - 1}};
    size_t at = 0;
    int waitTicks = before;
    for (const auto& [name, step] : marks) {
        waitTicks += static_cast<int>(step - at);
        at = step;
        script->lines.push_back("wait " + std::to_string(waitTicks));
        script->lines.push_back(std::string("mark ") + name);
        char camera[64];
        std::snprintf(camera, sizeof camera, "camera %.0f %.0f", steps[step].camX,
                      steps[step].camY);
        script->lines.push_back(camera);
        waitTicks = 0;
    }
}

}  // namespace

int plan(const std::string& what, const std::string& levelFile) {
    buildGame(levelFile);
    Script script;
    const int pid = fork();
    if (pid == 0) {
        beginPlay(kStartDelay);
        // First up against the top of the screen: a known place, whatever
        // became of the first key press.
        pushAgainstWall(0, &script);
        if (what == "seen") {
            beSeen(&script);
            if (!script.failed) {
                followSpotted(&script);
            }
        } else {
            feedDolphin(0, &script);
            if (what == "game" && !script.failed) {
                feedDolphin(1, &script);
                if (!script.won) {
                    script.failed = true;
                }
            }
        }
        if (script.failed) {
            for (const std::string& line : script.lines) {
                std::fprintf(stderr, "  %s\n", line.c_str());
            }
            _exit(1);
        }
        int passed = 0;
        float closest = 1e9f;
        for (const float d : closestToSight) {
            passed += d <= kPassedWithin ? 1 : 0;
            closest = std::min(closest, d);
        }
        std::fprintf(stderr,
                     "route: passes %d of %zu patrols within %.0f px of their sight, "
                     "the closest %.0f px away\n",
                     passed, closestToSight.size(), kPassedWithin, closest);
        if (std::getenv("ROUTE_TRACE") != nullptr) {
            for (size_t i = 0; i < closestToSight.size(); ++i) {
                const _Penguin* p = pPenguinSystem->penguins[i];
                std::fprintf(stderr, "patrol at cell (%d, %d): %.0f px\n",
                             static_cast<int>(p->homeX) / kCellSize,
                             static_cast<int>(p->homeY) / kCellSize, closestToSight[i]);
            }
        }
        // The first key comes this many updates after Play.
        std::printf("begin %d\n", kStartDelay);
        for (const std::string& line : script.lines) {
            std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
        _exit(0);
    }
    int status = 1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace blackbox
