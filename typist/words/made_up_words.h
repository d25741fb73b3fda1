// Words that look like the list's language, made up for a lesson whose open
// letters make too few real words: a walk over the list's letter pairs (which
// letter follows which, how often, and which letters start and end its
// words), taking only open letters. Every pair of a made-up word, its first
// and its last letter included, is one that the list's own words hold.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "words/dict.h"

constexpr int kMadeUpMinLetters = 3;
constexpr int kMadeUpMaxLetters = 7;

struct LetterPairs {
    // (first << 32 | second) -> how often second follows first in the list's
    // words; a first of 0 is a word's start, a second of 0 its end.
    std::unordered_map<long long, int> counts;
};

// The pairs of the list's words made of letters only (case folded); kept for
// the last list asked about.
const LetterPairs& MadeUpWords_Pairs(const Dictionary* dt);
// How often the pair occurs; 0 for a word's start or end as above.
int MadeUpWords_PairCount(const LetterPairs& pairs, int first, int second);
// One word of open letters whose pairs all occur in the list, holding
// mustHold when it is not 0; empty when the pairs make none (a list too small
// or too strange for the open letters).
std::string MadeUpWords_Make(const LetterPairs& pairs, const std::vector<int>& open, int mustHold);
