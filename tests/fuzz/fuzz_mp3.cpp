// libFuzzer target: polar's MP3 loader on any bytes, read through an Allegro
// file opened the way the game opens its sound files. Beyond the sanitizers'
// checks: a refused file leaves nothing behind, and a decoded one has one or
// two channels, a rate libmpg123 offers and whole frames only.
#include <allegro5/allegro.h>
#include <mpg123.h>

#include <cstdint>

#include "fuzz_support.h"
#include "platform/mp3_decoder.h"

namespace {
bool rateOffered(unsigned rate) {
    const long* rates = nullptr;
    size_t count = 0;
    mpg123_rates(&rates, &count);
    for (size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned long>(rates[i]) == rate) {
            return true;
        }
    }
    return false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The memory file only reads, but its interface takes a writable buffer.
    fuzz::MemoryFile input(data, size);
    ALLEGRO_FILE* file = al_fopen(input.path(), "rb");
    if (file == nullptr) {
        return 0;
    }
    DecodedAudio audio;
    const bool decoded = decodeMp3(file, audio);
    al_fclose(file);
    if (!decoded) {
        FUZZ_CHECK(audio.samples.empty() && audio.channels == 0 && audio.rate == 0);
        return 0;
    }
    FUZZ_CHECK(audio.channels == 1 || audio.channels == 2);
    FUZZ_CHECK(rateOffered(audio.rate));
    FUZZ_CHECK(!audio.samples.empty());
    FUZZ_CHECK(audio.samples.size() % static_cast<size_t>(audio.channels) == 0);
    return 0;
}
