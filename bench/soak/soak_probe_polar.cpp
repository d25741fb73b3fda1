// Preloaded into polar by bench/soak.sh: after every frame the game presents
// (al_flip_display) it publishes the frame count, the game state, the length
// of Santa's footprint list and the snowflake count, with the largest list
// seen. See soak_probe.h.
#include <allegro5/allegro.h>
#include <dlfcn.h>

#include <algorithm>

#include "effects/snowflake_system.h"
#include "santa/santa.h"
#include "soak_probe.h"

namespace {
long frames = 0;
size_t footprintsPeak = 0;
size_t flakesPeak = 0;
soak::Status status;

void publish() {
    static _Santa** santa = soak::global<_Santa*>("pSanta");
    static _SnowflakeSystem** snow = soak::global<_SnowflakeSystem*>("pSnowflakeSystem");
    static int* state = soak::global<int>("gameState");
    const size_t footprints =
        santa != nullptr && *santa != nullptr ? (*santa)->footsteps.size() : 0;
    const size_t flakes = snow != nullptr && *snow != nullptr ? (*snow)->flakes.size() : 0;
    footprintsPeak = std::max(footprintsPeak, footprints);
    flakesPeak = std::max(flakesPeak, flakes);
    status.publish(
        false, "frames=%ld state=%d footprints=%zu footprints_peak=%zu flakes=%zu flakes_peak=%zu",
        frames, state != nullptr ? *state : -1, footprints, footprintsPeak, flakes, flakesPeak);
}
}  // namespace

extern "C" void al_flip_display(void) {
    static auto real = reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "al_flip_display"));
    real();
    ++frames;
    publish();
}
