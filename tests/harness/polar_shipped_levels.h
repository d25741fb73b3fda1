// The campaign's levels as the game's folder holds them, for the benches that
// measure the largest one beside the built-in level.
#pragma once

#include <string>

#include "campaign/campaign.h"
#include "map/level_file.h"

namespace blackbox {

struct ShippedLevel {
    std::string path;  // relative to the game's folder; empty when none loads
    std::string name;  // with its size, "The Long Night (120 x 70)"
    int cells = 0;
};

// The level of the campaign table with the most cells, read from the current
// folder (the game's).
inline ShippedLevel largestShippedLevel() {
    ShippedLevel largest;
    for (const CampaignLevel& level : campaignLoad(kCampaignFileName).levels) {
        const std::string path = std::string("levels/") + level.file;
        const LevelLoad load = readLevelFile(path);
        if (load.ok() && load.level.columns * load.level.rows > largest.cells) {
            largest.cells = load.level.columns * load.level.rows;
            largest.path = path;
            largest.name = level.name + " (" + std::to_string(load.level.columns) + " x " +
                           std::to_string(load.level.rows) + ")";
        }
    }
    return largest;
}

}  // namespace blackbox
