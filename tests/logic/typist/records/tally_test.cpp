// The figures of a game (words per minute, accuracy, whether it is kept) and
// the counts the word rules feed into them as the game is played.
#include "records/tally.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "words/gameplay.h"
#include "words/key_queue.h"

namespace {
// The first three fields go into the tally; WPM, accuracy and verdict are what must come out.
struct FigureRow {
    int accepted;
    int wrong;
    double seconds;
    int wpm;
    int accuracy;
    TallyVerdict verdict;
    const char* why;
};

TEST(TallyFigures, WpmAccuracyAndWhetherTheGameIsKept) {
    // WPM is accepted keys / 5 / minutes, rounded to nearest: 199 keys in a minute are 39.8, shown
    // as 40. Accuracy is rounded down, so 199 of 200 keys shows 99 and not 100. Having no key is
    // decided before being too short, as the first row shows, and wrong keys count as keys.
    const FigureRow rows[] = {
        {0, 0, 0.0, 0, 0, TallyVerdict::kNoKey, "zero keys, zero time"},
        {0, 0, 60.0, 0, 0, TallyVerdict::kNoKey, "a minute without a key"},
        {50, 0, 60.0, 10, 100, TallyVerdict::kRecorded, "50 characters a minute = 10 WPM"},
        {300, 0, 60.0, 60, 100, TallyVerdict::kRecorded, "a fast typist"},
        {15, 2, 30.0, 6, 88, TallyVerdict::kRecorded, "15 of 17 keys: 88.2 % shown as 88"},
        {199, 1, 60.0, 40, 99, TallyVerdict::kRecorded, "39.8 WPM rounds to 40; 99.5 % to 99"},
        {10, 0, 0.0, 0, 100, TallyVerdict::kTooShort, "zero time gives no WPM"},
        {10, 0, 4.99, 24, 100, TallyVerdict::kTooShort, "just under 5 s is not kept"},
        {10, 0, 5.0, 24, 100, TallyVerdict::kRecorded, "5 s is kept"},
        {0, 3, 10.0, 0, 0, TallyVerdict::kRecorded, "only wrong keys: still a game"},
        {1, 0, 3600.0, 0, 100, TallyVerdict::kRecorded, "an hour for one letter"},
    };
    for (const FigureRow& row : rows) {
        SCOPED_TRACE(row.why);
        GameTally tally{};
        tally.acceptedKeys = row.accepted;
        tally.wrongKeys = row.wrong;
        tally.seconds = row.seconds;
        EXPECT_EQ(Tally_Wpm(tally), row.wpm);
        EXPECT_EQ(Tally_AccuracyPercent(tally), row.accuracy);
        EXPECT_EQ(Tally_Verdict(tally), row.verdict);
    }
}

// A running game whose pool holds only the given word.
void StartGameWith(const char* word) {
    gameplay.words = new char*[kPoolWords];
    for (int i = 0; i < kPoolWords; ++i) {
        // The buffer starts zeroed and the copy stops one byte short, so even a word that fills it
        // ends in a zero.
        gameplay.words[i] = new char[kWordBufferSize]();
        std::strncpy(gameplay.words[i], word, kWordBufferSize - 1);
    }
    gameplay.word = TextData_Start(word, kFirstWordX, 300);
    gameplay.score = 0;
    gameplay.config = &level_config[0];
    std::memset(key_input, 0, sizeof(key_input));
    RainKZ_BG = Particle_Init(kMaxParticles);
    // The key queue and the tally are globals, so keys or counts left from an earlier game would
    // otherwise add to this one.
    KeyQueue_Clear();
    Tally_Reset();
}

void Frame(int key, float width) {
    // What the update prints is captured and dropped to keep it out of the test's output.
    testing::internal::CaptureStdout();
    Gameplay_Update(key, width);
    testing::internal::GetCapturedStdout();
}

// One frame of play. The four counts are running totals after the frame, not what the frame added.
struct EventRow {
    int key;
    float width;  // a huge negative width makes the word escape this frame
    int words;
    int escaped;
    int accepted;
    int wrong;
    const char* what;
};

TEST(TallyFromTheRules, EachKeyAndWordIsCountedOnce) {
    // Each pool word is the same, so whichever is drawn next is known. The word keeps its line
    // end, yet X completes it: the player never types the line end.
    StartGameWith("ox\n");
    constexpr float kOnScreen = 100.0f;
    constexpr float kGone = -10000.0f;
    // The rows are one game in order, each going on from the state the last one left, so they
    // cannot be reordered or run alone.
    const EventRow rows[] = {
        {'O', kOnScreen, 0, 0, 1, 0, "accepted"},
        {'Q', kOnScreen, 0, 0, 1, 1, "wrong key in the typed range"},
        {'\r', kOnScreen, 0, 0, 1, 1, "a control character types nothing: not wrong"},
        {0, kOnScreen, 0, 0, 1, 1, "no key"},
        {'X', kOnScreen, 1, 0, 2, 1, "accepted and completes the word"},
        {'O', kGone, 1, 1, 2, 1, "the word escapes: the key of that frame is lost"},
        {'O', kOnScreen, 1, 1, 3, 1, "the next word"},
        {' ', kOnScreen, 1, 1, 3, 2, "space where x is wanted"},
    };
    for (const EventRow& row : rows) {
        SCOPED_TRACE(row.what);
        Frame(row.key, row.width);
        EXPECT_EQ(gameTally.wordsCompleted, row.words);
        EXPECT_EQ(gameTally.wordsEscaped, row.escaped);
        EXPECT_EQ(gameTally.acceptedKeys, row.accepted);
        EXPECT_EQ(gameTally.wrongKeys, row.wrong);
    }
    EXPECT_EQ(gameplay.score, gameTally.wordsCompleted);
    Tally_Reset();
    // The counts stood at 3, 2, 1 and 1 before the reset; as none goes below zero, a sum of 0
    // means that each is 0.
    EXPECT_EQ(gameTally.acceptedKeys + gameTally.wrongKeys + gameTally.wordsCompleted +
                  gameTally.wordsEscaped,
              0);
}
}  // namespace
