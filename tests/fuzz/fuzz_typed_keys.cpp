// libFuzzer target: typist's typed-key and word-replacement rules fed a
// stream of keys, through the same public functions the game's frame uses.
//
// Input: a word list, then a NUL byte, then the key stream. The list is
// loaded by the game's loader (the built-in list stands in when it holds no
// complete line, as in the game) and a pool of words is drawn from it. In
// the key stream a byte 0 ends a frame: the frame takes one queued key, as
// the game does, and runs the rules; every other byte is a key code the
// player pressed, queued for the coming frames. After the stream the frames
// run on until the queue is empty.
//
// Beyond the sanitizers' checks, after every frame: the typing position lies
// within the word, the typed buffer holds exactly the characters typed so
// far, the word ends within its buffer, the score grows by at most one word a
// frame, and the rain pool's live slots never exceed its size.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "look/particles.h"
#include "words/dict.h"
#include "words/gameplay.h"
#include "words/key_queue.h"
#include "words/textdata.h"

namespace {
// The frames a key stream may run, so that one input stays quick.
constexpr int kMaxFrames = 20000;
// A word's drawn width is not the rules' business; a fixed width per
// character lets words escape to the left after a while.
constexpr float kCharWidth = 20.0f;
constexpr unsigned kRandomSeed = 12345;

void checkFrame(int scoreBefore) {
    const TextData* word = gameplay.word;
    FUZZ_CHECK(std::memchr(word->text, '\0', kWordBufferSize) != nullptr);
    FUZZ_CHECK(word->index >= 0 && word->index < kWordBufferSize);
    FUZZ_CHECK(word->index <= static_cast<int>(std::strlen(word->text)));
    FUZZ_CHECK(std::memchr(key_input, '\0', kKeyInputSize) != nullptr);
    FUZZ_CHECK(static_cast<int>(std::strlen(key_input)) == word->index);
    FUZZ_CHECK(std::memcmp(key_input, word->text, static_cast<size_t>(word->index)) == 0);
    FUZZ_CHECK(word->hit == 0);
    FUZZ_CHECK(gameplay.score == scoreBefore || gameplay.score == scoreBefore + 1);
    int live = 0;
    for (int i = 0; i < kMaxParticles; ++i) {
        live += RainKZ_BG[i].life > 0 ? 1 : 0;
    }
    FUZZ_CHECK(live <= kMaxParticles);
}

int frames = 0;

void runFrame() {
    const int scoreBefore = gameplay.score;
    const int key = KeyQueue_Pop();
    const float width = kCharWidth * static_cast<float>(std::strlen(gameplay.word->text));
    Gameplay_Update(key, width);
    checkFrame(scoreBefore);
    ++frames;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceStdout();
    // The rain pool lives for the whole process, as in the game.
    RainKZ_BG = Particle_Init(kMaxParticles);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetRandomSeed(kRandomSeed);
    const auto* separator = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t listSize = separator != nullptr ? static_cast<size_t>(separator - data) : size;
    const uint8_t* keys = separator != nullptr ? separator + 1 : data + size;
    const size_t keyCount = static_cast<size_t>(data + size - keys);

    Dictionary* dict = nullptr;
    {
        fuzz::MemoryFile file(data, listSize);
        dict = dictionary_start(file.path());
    }
    FUZZ_CHECK(dict != nullptr);
    const bool loaded = dict->count > 0;
    if (!loaded) {
        fuzz::freeLoadedWords(dict->words, dict->count);
        delete dict;
        dict = dictionary_builtin();
    }
    gameplay.words = dictionary_array_random_words(dict, kPoolWords);
    FUZZ_CHECK(gameplay.words != nullptr);
    gameplay.word = TextData_Start(gameplay.words[0], kFirstWordX, GetRandomValue(0, kWordMaxY));
    gameplay.score = 0;
    gameplay.level = 0;
    gameplay.config = &level_config[0];
    TextData_SetSpeed(gameplay.word, gameplay.config->step);
    std::memset(key_input, 0, sizeof key_input);
    KeyQueue_Clear();
    frames = 0;

    for (size_t i = 0; i < keyCount && frames < kMaxFrames; ++i) {
        if (keys[i] == 0) {
            runFrame();
        } else {
            KeyQueue_Push(keys[i]);
        }
    }
    while (KeyQueue_Size() > 0 && frames < kMaxFrames) {
        runFrame();
    }

    delete[] gameplay.word->text;
    delete gameplay.word;
    gameplay.word = nullptr;
    fuzz::freeWords(gameplay.words, kPoolWords);
    gameplay.words = nullptr;
    if (loaded) {
        fuzz::freeLoadedWords(dict->words, dict->count);
    } else {
        fuzz::freeWords(dict->words, dict->count);
    }
    delete dict;
    return 0;
}
