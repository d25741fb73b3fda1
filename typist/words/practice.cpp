#include "words/practice.h"

#include <raylib.h>

#include <cstring>
#include <utility>

#include "words/case_fold.h"
#include "words/utf8.h"

namespace {
// The holders of the last list and keys asked about: a game after a game
// draws from the same list, and a long list is not searched again.
struct HolderCache {
    const Dictionary* dict = nullptr;
    int count = 0;
    std::vector<int> keys;
    std::vector<int> holders;
    std::vector<int> held;  // the keys some word holds, in the order asked
};
HolderCache cache;

const std::vector<int>& Holders(const Dictionary* dt, const std::vector<int>& keys) {
    if (cache.dict == dt && cache.count == dt->count && cache.keys == keys) {
        return cache.holders;
    }
    cache.dict = dt;
    cache.count = dt->count;
    cache.keys = keys;
    cache.holders.clear();
    cache.held.clear();
    for (int i = 0; i < dt->count; ++i) {
        if (Practice_WordHolds(dt->words[i], keys)) {
            cache.holders.push_back(i);
        }
    }
    for (int key : keys) {
        for (int holder : cache.holders) {
            if (Practice_WordHolds(dt->words[holder], {key})) {
                cache.held.push_back(key);
                break;
            }
        }
    }
    return cache.holders;
}
}  // namespace

bool Practice_WordHolds(const char* word, const std::vector<int>& keys) {
    const int size = static_cast<int>(std::strlen(word));
    for (int at = 0; at < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(word + at, size - at, &codepoint);
        if (bytes == 0) {
            at += 1;
            continue;
        }
        const int folded = CaseFold_Simple(codepoint);
        for (int key : keys) {
            if (key == folded) {
                return true;
            }
        }
        at += bytes;
    }
    return false;
}

char** Practice_DrawPool(const Dictionary* dt, const std::vector<int>& keys, int n, int* holders,
                         std::vector<int>* practised) {
    if (holders != nullptr) {
        *holders = 0;
    }
    if (practised != nullptr) {
        practised->clear();
    }
    if (dt == nullptr || dt->count <= 0 || keys.empty()) {
        return dictionary_array_random_words(dt, n);
    }
    const std::vector<int>& holding = Holders(dt, keys);
    if (holders != nullptr) {
        *holders = static_cast<int>(holding.size());
    }
    char** words = dictionary_array_random_words(dt, n);
    if (holding.empty() || words == nullptr) {
        return words;
    }
    if (practised != nullptr) {
        *practised = cache.held;
    }
    // Half the pool, rounded up, from the words that hold a key; those lie
    // at random places among the rest, so they do not come all at first.
    const int fromHolders = (n + 1) / 2;
    for (int i = 0; i < fromHolders; ++i) {
        const int pick = holding[GetRandomValue(0, static_cast<int>(holding.size()) - 1)];
        std::strncpy(words[i], dt->words[pick], kWordBufferSize - 1);
    }
    for (int i = n - 1; i > 0; --i) {
        std::swap(words[i], words[GetRandomValue(0, i)]);
    }
    return words;
}
