// Where a planned route may take Santa: the boxes a penguin sees into, the
// places he can stand, and the shortest way between them on a grid over the
// level.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "map/colors.h"
#include "map/map.h"

class _Penguin;

namespace blackbox {

constexpr int kGrid = 8;  // planning step of the foot point, pixels
// The planning grid over the loaded level.
inline int gridWidth() {
    return pMap->levelWidth() / kGrid;
}
inline int gridHeight() {
    return pMap->levelHeight() / kGrid;
}
constexpr int kTurnCost = 24;
constexpr int kIceCost = 6;       // 0 would keep routes off slick ice altogether
constexpr int kWaterMargin = 16;  // kept between the ground probe and the sea
constexpr int kEdgeMargin = 6;    // the same on a feeding spot
constexpr int kCloseCost = 4;
constexpr float kClearance = 40;     // pixels beyond the margin that still count as close
constexpr int kWallClearance = 24;   // the same for walls and the sea
constexpr float kDangerMargin = 16;  // kept between a route and a penguin's reach

struct Box {
    float x0, x1, y0, y1;
    bool holds(float x, float y) const { return x > x0 && x < x1 && y > y0 && y < y1; }
};

// Where Santa's foot point (his top-left + (32, 59)) must never be: within
// sight of a penguin's patrol line or close enough to it that a print would
// be spotted. Sight: Santa's corner within (-110, +100) x (-80, +60) of the
// penguin; prints lie at the foot point + (-14 or +4, -3) and are seen within
// (-60, +50) x (-60, +50).
Box reachOf(const _Penguin* p, float margin);

// The reach of every penguin, widened by margin.
std::vector<Box> allDanger(float margin);

// Whether any pixel of the collision image in [x0, x1] x [y0, y1] has this colour.
bool anyPixel(int x0, int x1, int y0, int y1, MapColor color);

// Santa can stand with his foot point here: no wall under his feet and their
// probes, no sea and no slick ice near (ice would let him slide on), inside
// the level, out of every danger box.
bool standable(int fx, int fy, const std::vector<Box>& danger, int waterMargin = kWaterMargin);

// The object codes of the two dolphins' feeding spots, first and second.
constexpr int kSpotCodes[2] = {10, 11};

// The foot point lies on a feeding spot's cell (either dolphin's). After a
// feeding Santa stands there, as close to the water as the spot let him
// come, and walks off it.
bool onFeedingSpot(int fx, int fy);

// Directions, as the keys of kKeys: up, down, left, right.
constexpr int kDX[4] = {0, 0, -1, 1};
constexpr int kDY[4] = {-1, 1, 0, 0};

struct Segment {
    int dir;
    int target;  // foot point coordinate along the segment's axis
};

// Fewest-turns shortest grid path from the foot point to a node for which
// goal() holds, arriving in the direction wanted (-1: any).
template <typename Goal>
std::vector<Segment> planPath(float startX, float startY, const std::vector<Box>& danger,
                              int arriveDir, Goal goal) {
    // Slick ice is crossed only where there is no way round: Santa slides far on it.
    // Close to a penguin's reach costs extra too: a replayed hold may drift.
    std::vector<Box> wide = danger;
    for (Box& box : wide) {
        box =
            Box{box.x0 - kClearance, box.x1 + kClearance, box.y0 - kClearance, box.y1 + kClearance};
    }
    const int kGridW = gridWidth();
    const int kGridH = gridHeight();
    const auto cells = static_cast<size_t>(kGridW) * kGridH;
    std::vector<char> ok(cells), slick(cells), close(cells);
    for (int gy = 0; gy < kGridH; ++gy) {
        for (int gx = 0; gx < kGridW; ++gx) {
            const int fx = gx * kGrid;
            const int fy = gy * kGrid;
            // The feeding spots lie at the water's edge: only there may Santa
            // come closer to it, on the way in and on the way out again.
            ok[gy * kGridW + gx] =
                (standable(fx, fy, danger) || ((goal(fx, fy) || onFeedingSpot(fx, fy)) &&
                                               standable(fx, fy, danger, kEdgeMargin))) &&
                (kIceCost > 0 || !anyPixel(fx - 12, fx + 12, fy - 12, fy + 8, kColorSlickIce));
            slick[gy * kGridW + gx] = anyPixel(fx - 12, fx + 12, fy - 12, fy + 8, kColorSlickIce);
            close[gy * kGridW + gx] =
                ok[gy * kGridW + gx] &&
                (!standable(fx, fy, wide, kWaterMargin + kWallClearance) ||
                 anyPixel(fx - 20 - kWallClearance, fx + 19 + kWallClearance,
                          fy - 11 - kWallClearance, fy + 4 + kWallClearance, kColorWall));
        }
    }
    const int sx = static_cast<int>(startX) / kGrid;
    const int sy = static_cast<int>(startY) / kGrid;
    const int n = kGridW * kGridH * 4;
    std::vector<int> cost(n, INT32_MAX), from(n, -1);
    using Item = std::pair<int, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
    for (int d = 0; d < 4; ++d) {
        cost[(sy * kGridW + sx) * 4 + d] = 0;
        queue.push({0, (sy * kGridW + sx) * 4 + d});
    }
    int found = -1;
    while (!queue.empty()) {
        const auto [c, state] = queue.top();
        queue.pop();
        if (c != cost[state]) {
            continue;
        }
        const int node = state / 4;
        const int dir = state % 4;
        const int gx = node % kGridW;
        const int gy = node / kGridW;
        if (from[state] >= 0 && (arriveDir < 0 || dir == arriveDir) &&
            goal(gx * kGrid, gy * kGrid)) {
            found = state;
            break;
        }
        for (int d = 0; d < 4; ++d) {
            const int nx = gx + kDX[d];
            const int ny = gy + kDY[d];
            if (nx < 0 || ny < 0 || nx >= kGridW || ny >= kGridH || !ok[ny * kGridW + nx]) {
                continue;
            }
            const int next = (ny * kGridW + nx) * 4 + d;
            const int nc = c + 1 + (d == dir ? 0 : kTurnCost) + kIceCost * slick[ny * kGridW + nx] +
                           kCloseCost * close[ny * kGridW + nx];
            if (nc < cost[next]) {
                cost[next] = nc;
                from[next] = state;
                queue.push({nc, next});
            }
        }
    }
    std::vector<Segment> segments;
    if (found < 0) {
        return segments;
    }
    std::vector<int> states;
    for (int s = found; s >= 0; s = from[s]) {
        states.push_back(s);
    }
    std::reverse(states.begin(), states.end());
    for (size_t i = 1; i < states.size(); ++i) {
        const int node = states[i] / 4;
        const int dir = states[i] % 4;
        const int coord = dir < 2 ? (node / kGridW) * kGrid : (node % kGridW) * kGrid;
        if (!segments.empty() && segments.back().dir == dir) {
            segments.back().target = coord;
        } else {
            segments.push_back({dir, coord});
        }
    }
    return segments;
}

// polar_blackbox_helper okmap [LEVEL]: where routes may go on the level
// file (the first level by default), one character every 32 pixels (. free,
// D a penguin's reach, W wall, ~ sea or off the level).
int okmap(const std::string& levelFile);

// polar_blackbox_helper pixels X Y: 64 pixels of the collision image from
// (X, Y) rightward (~ sea, W wall, = slick ice, . the rest).
int pixels(int x, int y);

}  // namespace blackbox
