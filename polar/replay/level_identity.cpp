#include "replay/level_identity.h"

#include <vector>

#include "map/map.h"
#include "replay/replay_format.h"

namespace {
// The built-in level, the only one there is so far.
constexpr const char* kBuiltInLevelName = "level1";
}  // namespace

LevelIdentity levelIdentityOf(const _Map& map) {
    // Both layers as loaded, the objects first: the same numbers hash alike
    // on every platform the game is built for (all little-endian).
    std::vector<unsigned char> bytes(sizeof map.objectLayer + sizeof map.tileLayer);
    const auto* objects = reinterpret_cast<const unsigned char*>(map.objectLayer);
    const auto* tiles = reinterpret_cast<const unsigned char*>(map.tileLayer);
    std::copy(objects, objects + sizeof map.objectLayer, bytes.begin());
    std::copy(tiles, tiles + sizeof map.tileLayer,
              bytes.begin() + static_cast<std::ptrdiff_t>(sizeof map.objectLayer));
    return {kBuiltInLevelName, replayHash(bytes.data(), bytes.size())};
}
