// libFuzzer target: polar's level file reader on any bytes, as a level maker
// might leave a file. Beyond the sanitizers' checks: a refused file gets a
// message that starts with the file's name; an accepted level has the size it
// says, within the limits, passes the compiler's checks, and written out and
// read again it is the same level.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "map/level_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelLoad load = parseLevel(text, "fuzz.tmj");
    if (!load.ok()) {
        FUZZ_CHECK(load.message.rfind("fuzz.tmj: ", 0) == 0);
        FUZZ_CHECK(load.level.tiles.empty());
        return 0;
    }
    const LevelLayers& level = load.level;
    FUZZ_CHECK(level.columns >= kMinLevelColumns && level.columns <= kMaxLevelSide);
    FUZZ_CHECK(level.rows >= kMinLevelRows && level.rows <= kMaxLevelSide);
    const size_t cells = static_cast<size_t>(level.columns) * static_cast<size_t>(level.rows);
    FUZZ_CHECK(level.tiles.size() == cells && level.objects.size() == cells);
    for (const int16_t tile : level.tiles) {
        FUZZ_CHECK(tile >= 1 && tile <= kTileSheetTileCount);
    }
    FUZZ_CHECK(checkLevel(level, "fuzz.tmj").empty());
    const LevelLoad again = parseLevel(levelToJson(level), "again.tmj");
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(levelIdentity(again.level).dataHash == levelIdentity(level).dataHash);
    return 0;
}
