#include "words/lesson_pool.h"

#include <raylib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "words/case_fold.h"
#include "words/lesson.h"
#include "words/made_up_words.h"
#include "words/unicode.h"
#include "words/utf8.h"

namespace {
constexpr int kAsciiCount = 128;
// A made-up word already in the pool is made again this often at most.
constexpr int kRepeatTries = 8;
// Letters of a last-resort word, when even the letter pairs make none.
constexpr int kFallbackLetters = 4;

// The open letters in the shape a long list is checked against quickly.
struct OpenSet {
    bool ascii[kAsciiCount] = {false};
    std::vector<int> other;  // sorted

    explicit OpenSet(const std::vector<int>& open) {
        for (int letter : open) {
            if (letter < kAsciiCount) {
                ascii[letter] = true;
            } else {
                other.push_back(letter);
            }
        }
        // A folded letter stands for both cases; ASCII is checked by byte.
        for (int c = 'A'; c <= 'Z'; ++c) {
            if (ascii[CaseFold_Simple(c)]) {
                ascii[c] = true;
                ascii[c - 'A' + 'a'] = true;
            }
        }
        std::sort(other.begin(), other.end());
    }

    bool Holds(int folded) const {
        return folded < kAsciiCount ? ascii[folded]
                                    : std::binary_search(other.begin(), other.end(), folded);
    }
};

bool Fits(const char* word, const OpenSet& set) {
    const int size = static_cast<int>(std::strlen(word));
    int letters = 0;
    for (int at = 0; at < size;) {
        const auto byte = static_cast<unsigned char>(word[at]);
        if (byte == '\n' || byte == '\r') {
            break;
        }
        if (byte < kAsciiCount) {
            if (!set.ascii[byte]) {
                return false;
            }
            at += 1;
            letters += 1;
            continue;
        }
        int codepoint = 0;
        const int bytes = Utf8_Decode(word + at, size - at, &codepoint);
        if (bytes == 0 || !set.Holds(CaseFold_Simple(codepoint))) {
            return false;
        }
        at += bytes;
        letters += 1;
    }
    return letters > 0;
}

// True when a word of open letters holds the letter (either case).
bool Holds(const char* word, int letter) {
    if (letter == 0) {
        return false;
    }
    const int size = static_cast<int>(std::strlen(word));
    for (int at = 0; at < size;) {
        const auto byte = static_cast<unsigned char>(word[at]);
        if (byte < kAsciiCount) {
            if (byte == '\n' || byte == '\r') {
                return false;
            }
            if (CaseFold_Simple(byte) == letter) {
                return true;
            }
            at += 1;
            continue;
        }
        int codepoint = 0;
        const int bytes = Utf8_Decode(word + at, size - at, &codepoint);
        if (bytes == 0) {
            return false;
        }
        if (CaseFold_Simple(codepoint) == letter) {
            return true;
        }
        at += bytes;
    }
    return false;
}

// The fitting words of the last list and letters asked about: a run of
// games draws from the same ones.
struct FittingCache {
    LessonListKey list;
    std::vector<int> open;
    std::vector<int> fitting;
    int focus = 0;  // the letter `holding` was found for
    std::vector<int> holding;
};
FittingCache cache;

const std::vector<int>& Fitting(const Dictionary* dt, const std::vector<int>& open) {
    if (Lesson_SameList(cache.list, dt) && cache.open == open) {
        return cache.fitting;
    }
    cache.list = Lesson_ListKey(dt);
    cache.open = open;
    cache.fitting.clear();
    cache.focus = 0;
    cache.holding.clear();
    const OpenSet set(open);
    for (int i = 0; i < dt->count; ++i) {
        if (Fits(dt->words[i], set)) {
            cache.fitting.push_back(i);
        }
    }
    return cache.fitting;
}

void Put(char* buffer, const std::string& word) {
    std::memset(buffer, 0, kWordBufferSize);
    std::strncpy(buffer, word.c_str(), kWordBufferSize - 2);
    const size_t size = std::strlen(buffer);
    if (size == 0 || buffer[size - 1] != '\n') {
        buffer[size] = '\n';
    }
}

std::string WithoutLineEnd(const char* word) {
    std::string text = word;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// A made-up word not yet among taken, holding mustHold when not 0; a
// repeat when the pairs make nothing new, and open letters drawn at random
// when they make nothing at all.
std::string MadeUp(const Dictionary* dt, const std::vector<int>& open, int mustHold,
                   const std::vector<std::string>& taken) {
    const LetterPairs& pairs = MadeUpWords_Pairs(dt);
    std::string word;
    for (int i = 0; i < kRepeatTries; ++i) {
        word = MadeUpWords_Make(pairs, open, mustHold);
        if (word.empty() || std::find(taken.begin(), taken.end(), word) == taken.end()) {
            break;
        }
    }
    if (!word.empty()) {
        return word;
    }
    std::vector<int> letters;
    if (mustHold != 0) {
        letters.push_back(mustHold);
    }
    while (static_cast<int>(letters.size()) < kFallbackLetters) {
        letters.push_back(open[GetRandomValue(0, static_cast<int>(open.size()) - 1)]);
    }
    return Lesson_LettersUtf8(letters);
}
}  // namespace

bool LessonPool_WordFits(const char* word, const std::vector<int>& open) {
    return Fits(word, OpenSet(open));
}

char** LessonPool_Draw(const Dictionary* dt, const std::vector<int>& open, int focus, int n,
                       LessonPoolCount* count) {
    if (count != nullptr) {
        *count = LessonPoolCount{};
    }
    if (dt == nullptr || dt->count <= 0 || open.empty() || n <= 0) {
        return nullptr;
    }
    const std::vector<int>& fitting = Fitting(dt, open);
    if (cache.focus != focus) {
        cache.focus = focus;
        cache.holding.clear();
        for (int index : fitting) {
            if (focus != 0 && Holds(dt->words[index], focus)) {
                cache.holding.push_back(index);
            }
        }
    }
    const std::vector<int>& holding = cache.holding;
    const int focused = focus != 0 ? (n + 1) / 2 : 0;
    std::vector<std::string> words;
    int madeUp = 0;
    if (static_cast<int>(fitting.size()) >= n) {
        for (int i = 0; i < n; ++i) {
            const std::vector<int>& from = i < focused && !holding.empty() ? holding : fitting;
            words.push_back(WithoutLineEnd(
                dt->words[from[GetRandomValue(0, static_cast<int>(from.size()) - 1)]]));
        }
    } else {
        // Every real word plays; made-up words fill the pool, holding the
        // focus where the real ones fall short of half.
        int holders = 0;
        for (int index : fitting) {
            words.push_back(WithoutLineEnd(dt->words[index]));
            holders += Holds(dt->words[index], focus) ? 1 : 0;
        }
        while (static_cast<int>(words.size()) < n) {
            const int mustHold = holders < focused ? focus : 0;
            words.push_back(MadeUp(dt, open, mustHold, words));
            holders += mustHold != 0 ? 1 : 0;
            madeUp += 1;
        }
    }
    for (int i = n - 1; i > 0; --i) {
        std::swap(words[i], words[GetRandomValue(0, i)]);
    }
    char** pool = dictionary_create_array(n);
    for (int i = 0; i < n; ++i) {
        Put(pool[i], words[i]);
    }
    if (count != nullptr) {
        count->fitting = static_cast<int>(fitting.size());
        count->madeUp = madeUp;
    }
    return pool;
}
