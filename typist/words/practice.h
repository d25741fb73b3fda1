// The practice mode's pool: drawn so that at least half of its words hold one
// of the player's weakest keys, the rest drawn from the whole list as
// always. A key matches a word's letter in either case, as typing does.
#pragma once
#include <vector>

#include "words/dict.h"

// True when the word holds one of the keys (case-folded code points).
bool Practice_WordHolds(const char* word, const std::vector<int>& keys);
// n words, as dictionary_array_random_words gives them. Without keys, or
// when no word of the list holds one, the pool is drawn as in All mode;
// *holders (when given) is the number of words of the list that hold a key,
// and *practised (when given) the keys, of those asked for, that some word
// holds: the keys the pool was drawn for, none when it was drawn as in All.
char** Practice_DrawPool(const Dictionary* dt, const std::vector<int>& keys, int n,
                         int* holders = nullptr, std::vector<int>* practised = nullptr);
