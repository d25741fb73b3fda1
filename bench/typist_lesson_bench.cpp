// What a lesson costs on a long list: loads the list (Debian's American
// list, /usr/share/dict/american-english from the package wamerican, unless
// another is given) and times, median of several rounds, each step before a
// lesson's game: the list's letter order and its letter pairs (once a
// list), the first pool for a set of open letters (the list searched for
// its words), and a later pool for the same letters (drawn from what the
// first found). Each at the start (six letters, few words, made-up ones
// too) and with fourteen letters open and a focus.
//   build/bench/typist_lesson_bench [LIST]
#include <raylib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "words/dict.h"
#include "words/gameplay.h"
#include "words/lesson.h"
#include "words/lesson_pool.h"
#include "words/made_up_words.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 21;
constexpr const char* kDefaultList = "/usr/share/dict/american-english";

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Free(char** pool) {
    for (int i = 0; pool != nullptr && i < kPoolWords; ++i) {
        delete[] pool[i];
    }
    delete[] pool;
}

// A copy of the list: the caches know a list by its place and its words,
// so each round's copy (kept to the end, so that none lies where another
// lay) is searched anew.
Dictionary* Copy(const Dictionary* from) {
    Dictionary* copy = dictionary_init();
    copy->count = from->count;
    copy->words = new char*[static_cast<size_t>(from->count)];
    for (int i = 0; i < from->count; ++i) {
        copy->words[i] = from->words[i];
    }
    return copy;
}
}  // namespace

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : kDefaultList;
    SetTraceLogLevel(LOG_WARNING);
    Dictionary* list = dictionary_start(path);
    if (list == nullptr || list->count <= 0) {
        std::fprintf(stderr, "typist_lesson_bench: cannot read the list '%s'%s\n", path,
                     argc > 1 ? "" : " (apt install wamerican)");
        return 1;
    }
    std::printf("list: %s, %d words\n", path, list->count);
    for (const int open : {kLessonStartLetters, 14}) {
        std::vector<double> order;
        std::vector<double> pairs;
        std::vector<double> first;
        std::vector<double> later;
        LessonPoolCount count;
        std::vector<int> letters;
        std::vector<Dictionary*> copies;
        for (int round = 0; round < kRounds; ++round) {
            Dictionary* copy = Copy(list);
            auto start = Clock::now();
            const std::vector<int> lettersOrder = Lesson_LetterOrder(copy);
            order.push_back(Since(start));
            start = Clock::now();
            MadeUpWords_Pairs(copy);
            pairs.push_back(Since(start));
            LessonState lesson = Lesson_Start(lettersOrder, {}, 0, kLessonDefaultTargetWpm);
            while (static_cast<int>(lesson.open.size()) < open && Lesson_OpenNext(&lesson)) {
            }
            letters = lesson.open;
            const int focus = Lesson_Focus(lesson);
            SetRandomSeed(static_cast<unsigned>(round + 1));
            start = Clock::now();
            char** pool = LessonPool_Draw(copy, lesson.open, focus, kPoolWords, &count);
            first.push_back(Since(start));
            Free(pool);
            start = Clock::now();
            pool = LessonPool_Draw(copy, lesson.open, focus, kPoolWords, &count);
            later.push_back(Since(start));
            Free(pool);
            copies.push_back(copy);
        }
        std::printf("%2d letters open (%s): %d words of them, %d made up in a pool\n", open,
                    Lesson_LettersText(letters).c_str(), count.fitting, count.madeUp);
        std::printf("  letter order %.2f ms, letter pairs %.2f ms (once a list)\n", Median(order),
                    Median(pairs));
        std::printf("  first pool %.2f ms, a later pool %.3f ms (median of %d)\n", Median(first),
                    Median(later), kRounds);
        for (Dictionary* copy : copies) {
            delete[] copy->words;
            delete copy;
        }
    }
    return 0;
}
