#pragma once

#include <string>

class _Map;

// Which level a run was played on: a stable name ("level1" for the
// campaign's first level, "file_NAME" for a level maker's file) and a hash
// of the level's data, so a run is never played on a level that has changed
// under it. The one place that names the level being played.
struct ReplayLevel {
    std::string name;
    std::string dataHash;  // 16 hex digits
};

// The level the map has loaded.
ReplayLevel levelIdentityOf(const _Map& map);
