// A lesson's pool: only words whose letters are all open, and half of them,
// rounded up, holding the focused letter when there is one. A list with
// fewer than a pool's worth of such words has all of them played, and the
// rest of the pool made up from its letter pairs (made_up_words.h).
#pragma once
#include <vector>

#include "words/dict.h"

struct LessonPoolCount {
    int fitting = 0;  // words of the list made of open letters only
    int madeUp = 0;   // words of this pool made up
};

// True when every character of the word before its line end is an open
// letter (case folded, as matching is).
bool LessonPool_WordFits(const char* word, const std::vector<int>& open);
// n words, each with a line feed, as dictionary_array_random_words gives
// them; none without a list or open letters.
char** LessonPool_Draw(const Dictionary* dt, const std::vector<int>& open, int focus, int n,
                       LessonPoolCount* count = nullptr);
