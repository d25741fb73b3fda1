// libFuzzer target: polar's replay reader on any bytes, as a file a player
// was sent. Beyond the sanitizers' checks: what it reads is within the
// format's bounds, its events come in the order of their ticks, and written
// out again it reads back the same.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "replay/replay_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Replay replay;
    std::string why;
    if (!replayParse(text, &replay, &why)) {
        FUZZ_CHECK(!why.empty());
        return 0;
    }
    FUZZ_CHECK(replay.ticks >= 0 && replay.ticks <= kReplayMostTicks);
    FUZZ_CHECK(replay.endTick >= 0 && replay.endTick <= kReplayMostTicks);
    int previous = 0;
    for (const ReplayEvent& event : replay.events) {
        FUZZ_CHECK(event.tick >= previous && event.tick <= replay.endTick);
        FUZZ_CHECK(event.pauseTicks >= 0 && event.pauseTicks <= kReplayMostTicks);
        FUZZ_CHECK(event.kind == ReplayEventKind::kPause || event.kind == ReplayEventKind::kSnow ||
                   replayKeyLetter(event.key) != 0);
        previous = event.tick;
    }
    Replay again;
    FUZZ_CHECK(replayParse(replayFormat(replay), &again, &why));
    FUZZ_CHECK(again.events == replay.events && again.ticks == replay.ticks &&
               again.seed == replay.seed && again.outcome == replay.outcome &&
               again.endTick == replay.endTick);
    return 0;
}
