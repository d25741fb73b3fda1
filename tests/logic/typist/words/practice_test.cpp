// The practice pool: over fixed seeds and a list whose weak keys are rare,
// at least half of every pool holds one of them; without keys, or when no
// word holds one, the pool is drawn exactly as in All mode.
#include "words/practice.h"

#include <gtest/gtest.h>
#include <raylib.h>

#include <cstring>
#include <string>
#include <vector>

#include "words/gameplay.h"

namespace {
// A list of 1,000 words; every 50th holds a q (2 %), the rest only letters
// from "abcdefgh".
Dictionary* RareList() {
    Dictionary* dict = dictionary_init();
    dict->count = 1000;
    dict->words = dictionary_create_array(dict->count);
    const char* letters = "abcdefgh";
    for (int i = 0; i < dict->count; ++i) {
        std::string word;
        for (int j = 0; j < 5; ++j) {
            word += letters[(i * 7 + j * 3) % 8];
        }
        if (i % 50 == 0) {
            word[2] = 'Q';  // the list's case, not the key's
        }
        std::strncpy(dict->words[i], (word + "\n").c_str(), kWordBufferSize - 1);
    }
    return dict;
}

int Holding(char** pool, const std::vector<int>& keys) {
    int count = 0;
    for (int i = 0; i < kPoolWords; ++i) {
        count += Practice_WordHolds(pool[i], keys) ? 1 : 0;
    }
    return count;
}

void Free(char** pool, int count = kPoolWords) {
    for (int i = 0; i < count; ++i) {
        delete[] pool[i];
    }
    delete[] pool;
}

void FreeList(Dictionary* dict) {
    Free(dict->words, dict->count);
    delete dict;
}

TEST(PracticeDraw, AtLeastHalfOfEachPoolHoldsAWeakKeyWhenTheyAreRare) {
    Dictionary* dict = RareList();
    const std::vector<int> keys = {'q'};
    int holders = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SetRandomSeed(seed);
        char** pool = Practice_DrawPool(dict, keys, kPoolWords, &holders);
        ASSERT_NE(pool, nullptr);
        EXPECT_GE(Holding(pool, keys), kPoolWords / 2) << "seed " << seed;
        Free(pool);
    }
    EXPECT_EQ(holders, 20);
    // All mode over the same seeds: q stays as rare as the list has it.
    int allHolding = 0;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SetRandomSeed(seed);
        char** pool = dictionary_array_random_words(dict, kPoolWords);
        allHolding += Holding(pool, keys);
        Free(pool);
    }
    EXPECT_LT(allHolding, 200 * kPoolWords / 10);
    FreeList(dict);
}

TEST(PracticeDraw, WithoutKeysOrWordsThatHoldThemThePoolIsAllModes) {
    Dictionary* dict = RareList();
    const std::vector<std::vector<int>> keySets = {{}, {'z'}, {0x436}};
    for (const std::vector<int>& keys : keySets) {
        for (unsigned seed : {7u, 99u}) {
            SetRandomSeed(seed);
            char** all = dictionary_array_random_words(dict, kPoolWords);
            SetRandomSeed(seed);
            char** practice = Practice_DrawPool(dict, keys, kPoolWords);
            for (int i = 0; i < kPoolWords; ++i) {
                EXPECT_STREQ(practice[i], all[i]) << "seed " << seed << " word " << i;
            }
            Free(all);
            Free(practice);
        }
    }
    EXPECT_EQ(Practice_DrawPool(nullptr, {'q'}, kPoolWords), nullptr);
    FreeList(dict);
}

// The caller is told which keys the pool was drawn for: only those some word
// holds, none when the draw fell back to all words, so that the card, the
// console and the results file say what the game was.
TEST(PracticeDraw, ThePoolSaysWhichKeysItWasDrawnFor) {
    Dictionary* dict = RareList();
    struct Row {
        std::vector<int> keys;
        std::vector<int> practised;
    };
    const Row rows[] = {
        {{'q'}, {'q'}}, {{'z', 'q'}, {'q'}},  // no word holds z
        {{'z'}, {}},    {{0x436}, {}},       {{}, {}},
    };
    for (const Row& row : rows) {
        std::vector<int> practised = {'x'};  // whatever was there goes
        char** pool = Practice_DrawPool(dict, row.keys, kPoolWords, nullptr, &practised);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(practised, row.practised) << row.keys.size() << " keys";
        Free(pool);
    }
    FreeList(dict);
}

TEST(PracticeDraw, AWordHoldsAKeyInEitherCaseAndInAnyScript) {
    struct Row {
        const char* word;
        std::vector<int> keys;
        bool holds;
    };
    const Row rows[] = {
        {"quiet\n", {'q'}, true},
        {"QUIET\n", {'q'}, true},
        {"tree\n", {'q', 'x'}, false},
        {"\xD0\x96\xD0\xB0\xD1\x80\n", {0x436}, true},  // Жар
        {"sch\xC3\x96n\n", {0xF6}, true},               // schÖn
        {"\n", {'q'}, false},
        {"quiet\n", {}, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Practice_WordHolds(row.word, row.keys), row.holds) << row.word;
    }
}
}  // namespace
