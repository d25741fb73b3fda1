// The lesson's letters: the start from the list's most frequent letters, the
// rule that opens the next one over a table of key statistics, the hand's
// opening and closing, the focus and the target's time per key.
#include "words/lesson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
const std::vector<int> kOrder = {'e', 'n', 'i', 'a', 'r', 'l', 't', 'o', 's', 'k'};

// Fast and often enough at 35 words a minute (342.9 ms a key).
KeyCount Ready() {
    return KeyCount{40, 0, 38, 38 * 300};
}
}  // namespace

TEST(Lesson, StartsWithTheSixMostFrequentLettersAndRemembersTheOthers) {
    const LessonState fresh = Lesson_Start(kOrder, {}, 0, 0);
    EXPECT_EQ(fresh.open, (std::vector<int>{'e', 'n', 'i', 'a', 'r', 'l'}));
    EXPECT_EQ(Lesson_NextLetter(fresh), 't');
    EXPECT_EQ(fresh.targetWpm, kLessonMinTargetWpm) << "a target of 0 is bounded";
    // Remembered letters the list does not hold, and a focus on one, drop out.
    const LessonState later = Lesson_Start(kOrder, {'t', 's', 'q'}, 'q', 500);
    EXPECT_EQ(later.open, (std::vector<int>{'e', 'n', 'i', 'a', 'r', 'l', 't', 's'}));
    EXPECT_EQ(Lesson_NextLetter(later), 'o');
    EXPECT_EQ(later.focus, 0);
    EXPECT_EQ(later.targetWpm, kLessonMaxTargetWpm);
    // A short alphabet is open whole, with nothing next.
    const LessonState shortList = Lesson_Start({'a', 'b'}, {}, 0, 35);
    EXPECT_EQ(shortList.open.size(), 2u);
    EXPECT_EQ(Lesson_NextLetter(shortList), 0);
}

TEST(Lesson, TargetTimePerKeyIsFiveCharactersAWord) {
    EXPECT_NEAR(Lesson_TargetMilliseconds(35), 342.857, 0.001);
    EXPECT_NEAR(Lesson_TargetMilliseconds(60), 200.0, 0.001);
    EXPECT_NEAR(Lesson_TargetMilliseconds(10), 1200.0, 0.001);
}

TEST(Lesson, OpeningRuleOverATableOfStatistics) {
    const std::vector<int> start = {'e', 'n', 'i', 'a', 'r', 'l'};
    struct Row {
        const char* name;
        KeyTable keys;
        int focus;
        int targetWpm;
        int joins;  // the letter opened, 0 for none
        std::vector<int> lagging;
    };
    KeyTable allReady;
    for (int letter : start) {
        allReady[letter] = Ready();
    }
    KeyTable justUnder = allReady;  // 342 ms a key, the target 342.857
    KeyTable justOver = allReady;   // 343 ms
    KeyTable tooFew = allReady;     // one right key short
    KeyTable oneLagging = allReady;
    KeyTable untimed = allReady;  // right keys, none timed (each first of its word)
    for (int letter : start) {
        justUnder[letter] = KeyCount{35, 0, 10, 3420};
        justOver[letter] = KeyCount{35, 0, 10, 3430};
    }
    tooFew['a'] = KeyCount{34, 0, 34, 34 * 100};
    oneLagging['r'] = KeyCount{200, 3, 190, 190 * 500};
    untimed['l'] = KeyCount{50, 0, 0, 0};
    KeyTable slowAt60 = allReady;  // 300 ms a key: under 35 WPM's time, over 60's
    const Row rows[] = {
        {"no data", {}, 0, 35, 0, start},
        {"every letter ready", allReady, 0, 35, 't', {}},
        {"just under the target", justUnder, 0, 35, 't', {}},
        {"just over the target", justOver, 0, 35, 0, start},
        {"one right key too few", tooFew, 0, 35, 0, {'a'}},
        {"one letter lagging", oneLagging, 0, 35, 0, {'r'}},
        {"a letter never timed", untimed, 0, 35, 0, {'l'}},
        {"a higher target", slowAt60, 0, 60, 0, start},
        // The focus changes which words come, not what opens a letter.
        {"a focused letter lagging", oneLagging, 'r', 35, 0, {'r'}},
        {"a focused letter ready", allReady, 'r', 35, 't', {}},
    };
    for (const Row& row : rows) {
        LessonState lesson = Lesson_Start(kOrder, {}, row.focus, row.targetWpm);
        EXPECT_EQ(Lesson_Lagging(lesson, row.keys), row.lagging) << row.name;
        EXPECT_EQ(Lesson_Advance(&lesson, row.keys), row.joins) << row.name;
        EXPECT_EQ(lesson.open.size(), start.size() + (row.joins != 0 ? 1u : 0u)) << row.name;
        if (row.joins != 0) {
            EXPECT_EQ(lesson.open.back(), row.joins) << row.name;
            // The new letter has no right keys yet: nothing more opens.
            EXPECT_EQ(Lesson_Advance(&lesson, row.keys), 0) << row.name;
            // The focus stays the player's; without one it is the new letter.
            EXPECT_EQ(Lesson_Focus(lesson), row.focus != 0 ? row.focus : row.joins) << row.name;
        } else {
            EXPECT_EQ(Lesson_Focus(lesson), row.focus) << row.name;
        }
    }
}

TEST(Lesson, EveryLetterOpenOpensNothingMore) {
    LessonState lesson = Lesson_Start({'a', 'b', 'c'}, {}, 0, 35);
    KeyTable keys = {{'a', Ready()}, {'b', Ready()}, {'c', Ready()}};
    EXPECT_EQ(Lesson_Advance(&lesson, keys), 0);
}

TEST(Lesson, TheHandOpensAndClosesButNeverTheStartingLetters) {
    LessonState lesson = Lesson_Start(kOrder, {}, 0, 35);
    EXPECT_FALSE(Lesson_CloseLast(&lesson));
    EXPECT_TRUE(Lesson_OpenNext(&lesson));
    EXPECT_TRUE(Lesson_OpenNext(&lesson));
    EXPECT_EQ(lesson.open.back(), 'o');
    lesson.focus = 'o';
    EXPECT_TRUE(Lesson_CloseLast(&lesson));
    EXPECT_EQ(lesson.open.back(), 't');
    EXPECT_EQ(lesson.focus, 0) << "a closed letter is no focus";
    for (int i = 0; i < 10; ++i) {
        Lesson_OpenNext(&lesson);
    }
    EXPECT_EQ(lesson.open, kOrder);
    EXPECT_FALSE(Lesson_OpenNext(&lesson));
}

TEST(Lesson, FocusGoesThroughTheOpenLettersAndBackToTheNewest) {
    LessonState lesson = Lesson_Start({'e', 'n', 'i', 'a', 'r', 'l', 't'}, {'t'}, 0, 35);
    EXPECT_EQ(Lesson_Focus(lesson), 't') << "the newest letter";
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        Lesson_CycleFocus(&lesson);
        seen.push_back(lesson.focus);
    }
    EXPECT_EQ(seen, (std::vector<int>{'e', 'n', 'i', 'a', 'r', 'l', 't', 0}));
}

TEST(Lesson, LettersAreWrittenAsThePlayerReadsThemAndKeptAsUtf8) {
    const std::vector<int> russian = {0x0441, 0x043D, 0x0435};  // с н е
    EXPECT_EQ(Lesson_LettersText({'e', 'n', 'i'}), "E N I");
    EXPECT_EQ(Lesson_LettersText(russian), "С Н Е");
    EXPECT_EQ(Lesson_LettersFromUtf8(Lesson_LettersUtf8(russian)), russian);
    EXPECT_EQ(Lesson_LettersFromUtf8("Äb1ß"), (std::vector<int>{0xE4, 'b', 0xDF}));
    EXPECT_EQ(Lesson_LettersShort(kOrder, 6, 2), "E N ... T O S K");
    EXPECT_EQ(Lesson_LettersShort(kOrder, 10, 2), "E N I A R L T O S K");
}

TEST(Lesson, WordLettersAreFoldedAndOnlyLettersMakeALessonWord) {
    std::vector<int> letters;
    EXPECT_TRUE(Lesson_WordLetters("Snow\n", &letters));
    EXPECT_EQ(letters, (std::vector<int>{'s', 'n', 'o', 'w'}));
    EXPECT_TRUE(Lesson_WordLetters("Grün\r\n", &letters));
    EXPECT_EQ(letters, (std::vector<int>{'g', 'r', 0xFC, 'n'}));
    for (const char* word : {"don't\n", "x2\n", "two words\n", "\n", ""}) {
        EXPECT_FALSE(Lesson_WordLetters(word, &letters)) << word;
    }
}
