#include "replay/level_identity.h"

#include <cstdint>
#include <vector>

#include "map/map.h"
#include "replay/replay_format.h"
#include "shell/game_run.h"

namespace {
// The name of a level maker's own file (polar --level): its name in the
// file, in letters, digits and "_" only, as it also names the best run's
// file.
std::string levelFileName(const std::string& name) {
    std::string safe = "file_";
    for (char c : name) {
        const bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        safe += plain ? c : '_';
    }
    return safe;
}
}  // namespace

ReplayLevel levelIdentityOf(const _Map& map) {
    // The size, Santa's start and both layers as loaded, the objects first:
    // the same numbers hash alike on every platform the game is built for
    // (all little-endian).
    std::vector<int16_t> numbers = {
        static_cast<int16_t>(map.columns), static_cast<int16_t>(map.rows),
        static_cast<int16_t>(map.startX), static_cast<int16_t>(map.startY)};
    const std::vector<int16_t>& objects = map.objectLayer.cells();
    const std::vector<int16_t>& tiles = map.tileLayer.cells();
    numbers.insert(numbers.end(), objects.begin(), objects.end());
    numbers.insert(numbers.end(), tiles.begin(), tiles.end());
    // A campaign level is named by its place in the campaign: "level1".
    const std::string name = gameRun.level == kNoCampaignLevel
                                 ? levelFileName(map.levelName)
                                 : "level" + std::to_string(gameRun.level);
    return {name, replayHash(numbers.data(), numbers.size() * sizeof numbers[0])};
}
