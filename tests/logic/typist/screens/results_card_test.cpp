// What the results card says: every figure on a line of its own, the best at
// the pace with its mark, and why a game was not recorded.
#include "screens/results_card.h"

#include <gtest/gtest.h>

#include <string>

#include "records/storage.h"

namespace {
// Checks the words and the layout of the results card without drawing it. Each text test fills a
// ResultsCard by hand, passes it to ResultsCard_Lines and picks lines out by the kCard positions,
// which the layout test uses as well. The lines depend on the card alone except for the storage
// note, which also asks a check installed for the whole program through Storage_SetFailureCheck.
TEST(ResultsCardText, EveryFigureHasItsLine) {
    ResultsCard card{};
    // In order: words completed, words escaped, characters typed, wrong keys and seconds played.
    card.tally = GameTally{3, 1, 15, 2, 41.9};
    card.step = 4;
    card.best = 12;
    card.newBest = false;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    const std::vector<std::string> lines = ResultsCard_Lines(card);
    // Stops the test when the number of lines is off, since the lookups below would otherwise read
    // past the end.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kCardLineCount));
    EXPECT_EQ(lines[kCardTitle], "RESULTS");
    EXPECT_EQ(lines[kCardPace], "Pace: Learner (4 px a frame)");
    EXPECT_EQ(lines[kCardWords], "Words completed: 3");
    EXPECT_EQ(lines[kCardEscaped], "Words escaped: 1");
    EXPECT_EQ(lines[kCardCharacters], "Characters typed: 15");
    EXPECT_EQ(lines[kCardWrong], "Wrong keys: 2");
    EXPECT_EQ(lines[kCardTime], "Time played: 0:41");
    EXPECT_EQ(lines[kCardWpm], "Words per minute: 4");  // 3 words of 5 in 41.9 s
    // 15 right out of 17 keys is 88.2 %, shown without the fraction.
    EXPECT_EQ(lines[kCardAccuracy], "Accuracy: 88 %");
    EXPECT_EQ(lines[kCardBest], "Best at this pace: 12 WPM");
    // A line with nothing to say stays in the list as an empty string, so the positions of the
    // lines after it do not move.
    EXPECT_EQ(lines[kCardNote], "");
    EXPECT_EQ(lines[kCardWeakKeys], "Weak keys: none missed this game");
    EXPECT_EQ(lines[kCardPractice], "Words: All");
    EXPECT_EQ(lines[kCardKeys], "Enter: play again  Tab: progress  Esc: quit");
}

TEST(ResultsCardText, TheWeakKeysLineNamesEachKeyWithItsShareOfMisses) {
    KeyCount q;
    q.right = 3;
    q.wrong = 2;
    KeyCount o;
    o.right = 2;
    o.wrong = 1;
    KeyCount space;
    space.right = 9;
    space.wrong = 1;
    // Counts past what 64 bits hold once multiplied by 100.
    KeyCount huge;
    huge.right = 999999999999999999;
    huge.wrong = 999999999999999999;
    struct Row {
        std::vector<RankedKey> weak;
        bool practice;
        std::vector<int> practised;
        const char* weakLine;
        const char* practiceLine;
        bool keysUnheld = false;
    };
    const Row rows[] = {
        {{{'q', q}}, false, {}, "Weak keys: Q 40 %", "Words: All"},
        {{{'q', q}, {0xF6, o}, {' ', space}},
         true,
         {'q', 0x436},
         "Weak keys: Q 40 %, \xC3\x96 33 %, Space 10 %",
         "Practised: Q \xD0\x96"},
        {{},
         true,
         {},
         "Weak keys: none missed this game",
         "Words: All (too few tries for weak keys yet)"},
        // Weak keys there were, but the list has no word that holds one:
        // the game drew from all words, and the card says why.
        {{{'q', huge}},
         true,
         {},
         "Weak keys: Q 50 %",
         "Words: All (no word of the list holds a weak key)",
         true},
    };
    for (const Row& row : rows) {
        ResultsCard card{};
        card.step = 25;
        card.verdict = TallyVerdict::kRecorded;
        card.weakKeys = row.weak;
        card.practice = row.practice;
        card.practised = row.practised;
        card.keysUnheld = row.keysUnheld;
        const std::vector<std::string> lines = ResultsCard_Lines(card);
        EXPECT_EQ(lines[kCardWeakKeys], row.weakLine);
        EXPECT_EQ(lines[kCardPractice], row.practiceLine);
    }
    // ö is in raylib's own font; ж needs the word list's.
    EXPECT_FALSE(ResultsCard_NeedsWordFont("Weak keys: Q 40 %, \xC3\x96 33 %"));
    EXPECT_TRUE(ResultsCard_NeedsWordFont("Practised: Q \xD0\x96"));
}

TEST(ResultsCardText, TheNoteSaysNewBestOrWhyNothingWasKept) {
    struct Row {
        TallyVerdict verdict;
        // Separate from the verdict: a game can be good enough to record and still not reach the
        // file, which is the last row.
        bool recorded;
        bool newBest;
        // -1 stands for no best at this pace yet. An earlier best is still shown when the game
        // itself did not count, as in the row with 8.
        int best;
        const char* note;
        const char* bestLine;
    };
    const Row rows[] = {
        {TallyVerdict::kRecorded, true, true, 30, "NEW BEST!", "Best at this pace: 30 WPM"},
        {TallyVerdict::kRecorded, true, false, 30, "", "Best at this pace: 30 WPM"},
        {TallyVerdict::kNoKey, false, false, -1, "Not recorded: no key was typed",
         "Best at this pace: none yet"},
        {TallyVerdict::kTooShort, false, false, 8, "Not recorded: shorter than 5 s",
         "Best at this pace: 8 WPM"},
        {TallyVerdict::kRecorded, false, false, -1,
         "Not recorded: the results file cannot be written", "Best at this pace: none yet"},
    };
    for (const Row& row : rows) {
        ResultsCard card{};
        // The step gives both the name and the number in the pace line, and neither changes with
        // the verdict.
        card.step = 25;
        card.verdict = row.verdict;
        card.recorded = row.recorded;
        card.newBest = row.newBest;
        card.best = row.best;
        const std::vector<std::string> lines = ResultsCard_Lines(card);
        EXPECT_EQ(lines[kCardNote], row.note);
        EXPECT_EQ(lines[kCardBest], row.bestLine);
        EXPECT_EQ(lines[kCardPace], "Pace: Zindle (25 px a frame)");
    }
}

// A browser copies the results file to its storage a moment after the card
// shows; when that copy fails, the card says so from then on, in place of
// "NEW BEST!", and says nothing more where the game was not kept anyway.
TEST(ResultsCardText, AFailedCopyToStorageIsOnTheCard) {
    // Static, so that the lambda below can read it without a capture and the test can change the
    // answer after the check is installed.
    static bool failed = false;
    Storage_SetFailureCheck([] { return failed; });
    ResultsCard card{};
    card.step = 25;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    card.newBest = true;
    card.best = 30;
    EXPECT_EQ(ResultsCard_Lines(card)[kCardNote], "NEW BEST!");
    failed = true;
    // The card is the same as before and only the check's answer changed, so the check must be
    // asked anew each time the lines are built.
    EXPECT_EQ(ResultsCard_Lines(card)[kCardNote], "Not saved: the browser's storage refused it");
    // The check still reports a failure here, but a game that never reached the file keeps the
    // note that says so.
    card.recorded = false;
    card.newBest = false;
    EXPECT_EQ(ResultsCard_Lines(card)[kCardNote],
              "Not recorded: the results file cannot be written");
    // The check outlives this test, so it is taken out again before other tests build cards;
    // without one, no failure is reported.
    Storage_SetFailureCheck(nullptr);
    EXPECT_FALSE(Storage_WriteFailed());
}

TEST(ResultsCardText, TimeIsMinutesAndWholeSeconds) {
    struct Row {
        double seconds;
        const char* shown;
    };
    // Fractions of a second are dropped, not rounded (59.9 is 0:59), a negative time shows as
    // zero, and minutes run on past 59 because there is no hours field.
    const Row rows[] = {{0.0, "0:00"},  {-1.0, "0:00"}, {4.99, "0:04"},    {59.9, "0:59"},
                        {60.0, "1:00"}, {61.5, "1:01"}, {3599.0, "59:59"}, {3600.0, "60:00"}};
    for (const Row& row : rows) {
        EXPECT_EQ(ResultsCard_Time(row.seconds), row.shown) << row.seconds;
    }
}

TEST(ResultsCardLayout, LinesStayInsideThePanelInOrder) {
    for (int line = 1; line < kCardLineCount; ++line) {
        EXPECT_GT(ResultsCard_LineY(line),
                  ResultsCard_LineY(line - 1) + ResultsCard_LineFontSize(line - 1) - 1);
    }
    EXPECT_GT(ResultsCard_LineY(kCardTitle), kCardY);
    EXPECT_LE(ResultsCard_LineY(kCardKeys) + kCardFontSize, kCardY + kCardHeight);
}
int TenPerCharacter(const char* text, int) {
    return static_cast<int>(std::string(text).size()) * 10;
}

// A click on the keys line: each part does what its key does, and a click
// beside the line or past its end does nothing.
TEST(ResultsCardText, AClickOnTheKeysLineDoesWhatItsKeyDoes) {
    const std::string line = "Enter: play again  Tab: progress  Esc: quit";
    const float y = static_cast<float>(ResultsCard_LineY(kCardKeys)) + 5.0f;
    const float x = static_cast<float>(kCardTextX);
    struct Row {
        Vector2 point;
        CardChoice choice;
    };
    const Row rows[] = {
        {{x + 5, y}, CardChoice::kEnter},
        {{x + 10 * 19 + 5, y}, CardChoice::kTab},     // "Tab:" is the 20th character
        {{x + 10 * 34 + 5, y}, CardChoice::kEscape},  // "Esc:" the 35th
        {{x + 10 * 43 + 5, y}, CardChoice::kNone},    // past the end
        {{x - 5, y}, CardChoice::kNone},
        {{x + 5, y - 10}, CardChoice::kNone},  // above the line
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ResultsCard_ChoiceAt(line, row.point, TenPerCharacter), row.choice)
            << row.point.x << "," << row.point.y;
    }
}
}  // namespace
