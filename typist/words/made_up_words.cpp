#include "words/made_up_words.h"

#include <raylib.h>

#include <algorithm>
#include <numeric>

#include "words/lesson.h"
#include "words/utf8.h"

namespace {
// Walks tried before giving up: a walk that ends too early or misses the
// letter it must hold is thrown away.
constexpr int kWalkTries = 64;
constexpr int kPairShift = 32;

long long PairKey(int first, int second) {
    return (static_cast<long long>(first) << kPairShift) | static_cast<unsigned int>(second);
}

struct PairsCache {
    LessonListKey list;
    bool filled = false;
    LetterPairs pairs;
};
PairsCache cache;

// The next letter after `from` (0: the start), drawn by how often the list
// follows `from` with it; 0 for the word's end, -1 when nothing may follow.
int NextLetter(const LetterPairs& pairs, const std::vector<int>& open, int from, bool mayEnd) {
    long long total =
        std::accumulate(open.begin(), open.end(), 0LL, [&](long long sum, int letter) {
            return sum + MadeUpWords_PairCount(pairs, from, letter);
        });
    const int end = mayEnd ? MadeUpWords_PairCount(pairs, from, 0) : 0;
    total += end;
    if (total <= 0) {
        return -1;
    }
    // raylib's draw is an int: a long list's counts are scaled into it.
    const long long pick =
        static_cast<long long>(GetRandomValue(0, 1 << 30)) * total / ((1LL << 30) + 1);
    long long seen = end;
    if (pick < seen) {
        return 0;
    }
    for (int letter : open) {
        seen += MadeUpWords_PairCount(pairs, from, letter);
        if (pick < seen) {
            return letter;
        }
    }
    return -1;
}
}  // namespace

const LetterPairs& MadeUpWords_Pairs(const Dictionary* dt) {
    if (cache.filled && Lesson_SameList(cache.list, dt)) {
        return cache.pairs;
    }
    cache.list = Lesson_ListKey(dt);
    cache.filled = dt != nullptr;
    cache.pairs.counts.clear();
    std::vector<int> letters;
    for (int i = 0; dt != nullptr && i < dt->count; ++i) {
        if (!Lesson_WordLetters(dt->words[i], &letters)) {
            continue;
        }
        int previous = 0;
        for (int letter : letters) {
            cache.pairs.counts[PairKey(previous, letter)] += 1;
            previous = letter;
        }
        cache.pairs.counts[PairKey(previous, 0)] += 1;
    }
    return cache.pairs;
}

int MadeUpWords_PairCount(const LetterPairs& pairs, int first, int second) {
    const auto found = pairs.counts.find(PairKey(first, second));
    return found == pairs.counts.end() ? 0 : found->second;
}

std::string MadeUpWords_Make(const LetterPairs& pairs, const std::vector<int>& open, int mustHold) {
    for (int attempt = 0; attempt < kWalkTries; ++attempt) {
        std::vector<int> word;
        int from = 0;
        for (;;) {
            const int size = static_cast<int>(word.size());
            const bool mayEnd = size >= kMadeUpMinLetters;
            if (size >= kMadeUpMaxLetters) {
                // Only a letter that ends words may end a made-up one.
                if (MadeUpWords_PairCount(pairs, from, 0) == 0) {
                    word.clear();
                }
                break;
            }
            const int next = NextLetter(pairs, open, from, mayEnd);
            if (next <= 0) {
                if (next < 0) {
                    word.clear();
                }
                break;
            }
            word.push_back(next);
            from = next;
        }
        if (word.empty()) {
            continue;
        }
        if (mustHold != 0 && std::find(word.begin(), word.end(), mustHold) == word.end()) {
            continue;
        }
        return Lesson_LettersUtf8(word);
    }
    return "";
}
