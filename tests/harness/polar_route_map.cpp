/*
 * Decides where on the loaded level a route may put Santa's feet, and prints that as text for
 * diagnosis. The penguins' walks become boxes to stay out of, and standable() combines these with
 * the level's edges and with searches for wall and water pixels. Those searches go through
 * anyPixel(), which remembers its answers in a table shared by all callers. The map and the
 * penguins must be loaded first, which okmap() and pixels() do through buildGame().
 */
#include "polar_route_map.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "penguins/penguin_system.h"
#include "polar_sim_game.h"

namespace blackbox {

// Spans the whole walk between home and target, whichever lies further left or up, then widens it
// unevenly. A walk from x 400 to 600 at y 300 with margin 10 gives x 312 to 742 and y 233 to 429.
Box reachOf(const _Penguin* p, float margin) {
    const float minX = std::min(p->homeX, p->targetX);
    const float maxX = std::max(p->homeX, p->targetX);
    const float minY = std::min(p->homeY, p->targetY);
    const float maxY = std::max(p->homeY, p->targetY);
    return Box{minX - 78 - margin, maxX + 132 + margin, minY - 57 - margin, maxY + 119 + margin};
}

std::vector<Box> allDanger(float margin) {
    std::vector<Box> boxes;
    for (const _Penguin* p : pPenguinSystem->penguins) {
        boxes.push_back(reachOf(p, margin));
    }
    return boxes;
}

namespace {

// Both ends of each range are included, and a range whose end lies before its start finds nothing.
bool scanPixels(int x0, int x1, int y0, int y1, MapColor color) {
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (colorEquals(pMap->collisionAt(x, y), color)) {
                return true;
            }
        }
    }
    return false;
}

// A planned route asks the same few hundred thousand questions of the level
// at every leg (the footing of every grid node): each is answered once per
// level, which keeps the planning of a large level to seconds.
struct PixelQuery {
    int x0, x1, y0, y1;
    uint32_t color;
    // Compares every field, so two questions with the same hash are still told apart.
    bool operator==(const PixelQuery& o) const {
        return x0 == o.x0 && x1 == o.x1 && y0 == o.y0 && y1 == o.y1 && color == o.color;
    }
};
struct PixelQueryHash {
    size_t operator()(const PixelQuery& q) const {
        uint64_t h = 1469598103934665603ull;
        // The inner cast to 32 bits keeps a negative coordinate from being sign-extended to 64
        // bits.
        for (const uint64_t v :
             {static_cast<uint64_t>(static_cast<uint32_t>(q.x0)),
              static_cast<uint64_t>(static_cast<uint32_t>(q.x1)),
              static_cast<uint64_t>(static_cast<uint32_t>(q.y0)),
              static_cast<uint64_t>(static_cast<uint32_t>(q.y1)), static_cast<uint64_t>(q.color)}) {
            h = (h ^ v) * 1099511628211ull;
        }
        return static_cast<size_t>(h);
    }
};
std::unordered_map<PixelQuery, bool, PixelQueryHash> pixelAnswers;
const _Map* answersFor = nullptr;  // the loaded level the answers were read from

}  // namespace

bool anyPixel(int x0, int x1, int y0, int y1, MapColor color) {
    // Answers hold for one map object only, and are dropped when pMap points to another. Collision
    // pixels changed in place would not be noticed.
    if (answersFor != pMap) {
        pixelAnswers.clear();
        answersFor = pMap;
    }
    const PixelQuery query{
        x0, x1, y0, y1,
        (static_cast<uint32_t>(color.r) << 16) | (static_cast<uint32_t>(color.g) << 8) | color.b};
    const auto found = pixelAnswers.find(query);
    if (found != pixelAnswers.end()) {
        return found->second;
    }
    const bool answer = scanPixels(x0, x1, y0, y1, color);
    pixelAnswers.emplace(query, answer);
    return answer;
}

// The cheap tests come first, the pixel searches last. For feet at (100, 200) and a water margin
// of 8, walls are sought in x 80 to 119, y 189 to 204, and water in x 92 to 108, y 189 to 208.
bool standable(int fx, int fy, const std::vector<Box>& danger, int waterMargin) {
    if (fx < 48 || fx > pMap->levelWidth() - 48 || fy < 72 || fy > pMap->levelHeight() - 16) {
        return false;
    }
    for (const Box& box : danger) {
        if (box.holds(static_cast<float>(fx), static_cast<float>(fy))) {
            return false;
        }
    }
    return !anyPixel(fx - 20, fx + 19, fy - 11, fy + 4, kColorWall) &&
           !anyPixel(fx - waterMargin, fx + waterMargin, fy - 3 - waterMargin, fy + waterMargin,
                     kColorWater);
}

bool onFeedingSpot(int fx, int fy) {
    const int code =
        pMap->objectCode(cellOf(static_cast<float>(fx)), cellOf(static_cast<float>(fy)));
    return code == kSpotCodes[0] || code == kSpotCodes[1];
}

int okmap(const std::string& levelFile) {
    buildGame(levelFile);
    const std::vector<Box> danger = allDanger(kDangerMargin);
    // Samples the centre of each 32-pixel square.
    for (int y = 16; y < pMap->levelHeight(); y += 32) {
        for (int x = 16; x < pMap->levelWidth(); x += 32) {
            // Asking again without the penguins' boxes tells D from W and ~. Points too close to
            // the level's edge with no wall near also end as ~.
            std::putchar(
                standable(x, y, danger)
                    ? '.'
                    : (standable(x, y, {})
                           ? 'D'
                           : (anyPixel(x - 20, x + 19, y - 11, y + 4, kColorWall) ? 'W' : '~')));
        }
        std::putchar('\n');
    }
    return 0;
}

int pixels(int x0, int y) {
    buildGame();
    for (int x = x0; x < x0 + 64; ++x) {
        const MapColor c = pMap->collisionAt(x, y);
        std::putchar(colorEquals(c, kColorWater)      ? '~'
                     : colorEquals(c, kColorWall)     ? 'W'
                     : colorEquals(c, kColorSlickIce) ? '='
                                                      : '.');
    }
    std::putchar('\n');
    return 0;
}

}  // namespace blackbox
