// Lessons: the player starts with the list's six most frequent letters and a
// letter joins when every open letter is typed fast enough, as often enough.
// Only words made of open letters are played (lesson_pool.h), so a beginner
// learns a few keys at a time. The letters are the list's own: a German or
// Russian list opens its own alphabet in its own order.
#pragma once
#include <string>
#include <vector>

#include "records/key_stats.h"
#include "words/dict.h"

// The most frequent letters rather than a home row: typist hears characters,
// not keys, so it cannot tell which keys are the home row of the player's
// layout, and the frequent letters make real words from the first game.
constexpr int kLessonStartLetters = 6;
// Right keys an open letter needs before its mean time counts.
constexpr int kLessonMinRightKeys = 35;
constexpr int kLessonDefaultTargetWpm = 35;
constexpr int kLessonMinTargetWpm = 10;
constexpr int kLessonMaxTargetWpm = 150;
constexpr int kLessonTargetStep = 5;

struct LessonState {
    std::vector<int> order;  // the list's letters (case folded), most frequent first
    std::vector<int> open;   // the open letters, in the order's order
    int focus = 0;           // the player's focused letter; 0: the newest letter
    int targetWpm = kLessonDefaultTargetWpm;
};

// The letters of the list's words that are made of letters only, case
// folded, most frequent first (ties by code point, so the order is fixed).
std::vector<int> Lesson_LetterOrder(const Dictionary* dt);
// The lesson over a list's letter order: the first kLessonStartLetters open,
// with the remembered letters that the list holds; a focus the list does not
// open is dropped and the target is bounded.
LessonState Lesson_Start(const std::vector<int>& order, const std::vector<int>& remembered,
                         int focus, int targetWpm);
// The letter that joins next; 0 when every letter of the list is open.
int Lesson_NextLetter(const LessonState& lesson);
// The letter half the pool holds: the player's, or the letter that joined
// last once one has joined; 0 for none.
int Lesson_Focus(const LessonState& lesson);
// The target's time per key: w words a minute are 5 w characters a minute,
// so 60,000 / (5 w) milliseconds a key (342.9 ms at 35 words a minute).
double Lesson_TargetMilliseconds(int targetWpm);
// True when the letter has kLessonMinRightKeys right keys and its mean time
// between keys is under the target's.
bool Lesson_LetterReady(const KeyCount& count, int targetWpm);
// The open letters not ready yet, in the order's order.
std::vector<int> Lesson_Lagging(const LessonState& lesson, const KeyTable& keys);
// Opens the next letter when every open letter is ready; returns it, or 0.
int Lesson_Advance(LessonState* lesson, const KeyTable& keys);
// The player's own hand: opens the next letter, or closes the last one
// opened (never the starting letters). False when there is none.
bool Lesson_OpenNext(LessonState* lesson);
bool Lesson_CloseLast(LessonState* lesson);
// Focus on the newest letter, then on each open letter in turn, then again.
void Lesson_CycleFocus(LessonState* lesson);
void Lesson_SetTarget(LessonState* lesson, int targetWpm);
// "E N I A R L": letters as the player reads them on the keys.
std::string Lesson_LettersText(const std::vector<int>& letters);
// The same, cut to the first `first` and the newest letters around " ... "
// when there are more than `shown`.
std::string Lesson_LettersShort(const std::vector<int>& letters, int shown, int first);
// The letters as one UTF-8 string, as the lesson file keeps them, and back.
std::string Lesson_LettersUtf8(const std::vector<int>& letters);
std::vector<int> Lesson_LettersFromUtf8(const std::string& text);
// Which list a cache was filled from: a list read later may lie where a
// freed one lay, so its words are compared too.
struct LessonListKey {
    const Dictionary* dict = nullptr;
    char** words = nullptr;
    int count = 0;
    std::string first;
    std::string last;
};
LessonListKey Lesson_ListKey(const Dictionary* dt);
bool Lesson_SameList(const LessonListKey& key, const Dictionary* dt);
// The case-folded letters of a word up to its line end, into *letters;
// false when the word holds anything but letters (an apostrophe, a digit),
// such a word being no lesson's.
bool Lesson_WordLetters(const char* word, std::vector<int>* letters);
