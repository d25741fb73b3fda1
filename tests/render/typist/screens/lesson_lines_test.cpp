// The lesson's lines in the game's look, at their longest: the menu's
// letters and words lines over the plasma, and the card's letters and
// new-letter lines inside the panel, read back from the GPU.
#include <gtest/gtest.h>
#include <raylib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "look/fx.h"
#include "menu_open.h"
#include "screen_pixels.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "screens/results_card.h"
#include "words/lesson.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
const std::string kData = TEST_DATA_DIR;
constexpr Color kGreen = {0, 228, 48, 255};
constexpr Color kWhite = {245, 245, 245, 255};
constexpr Color kYellow = {253, 249, 0, 255};
constexpr Color kPromptRed = {230, 41, 55, 255};
// The widest capitals of raylib's font first: the longest a line can be.
const std::string kWideLetters = "mwqoghndubkvxyzacepfrstlji";

struct Extent {
    int count = 0;
    int left = kW;
    int right = -1;
};

Extent Find(const std::vector<Color>& shown, Color colour, int x0, int y0, int x1, int y1) {
    Extent extent;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (SameRgb(shown[y * kW + x], colour)) {
                extent.count += 1;
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
            }
        }
    }
    return extent;
}

std::vector<int> Letters(const std::string& text) {
    return std::vector<int>(text.begin(), text.end());
}
}  // namespace

TEST(LessonLines, TheMenusLinesAtTheirLongestStayInTheWindowClearOfThePrompt) {
    // Every letter open but the last, the widest first, a focus and the
    // highest target: the longest letters and words lines.
    const std::vector<int> order = Letters(kWideLetters);
    LessonState lesson =
        Lesson_Start(order, std::vector<int>(order.begin(), order.end() - 1), 'm', 150);
    KeyTable keys;
    Menu_SetLesson(&lesson);
    Menu_SetWords(WordsMode::kLesson, {}, &keys);
    ASSERT_TRUE(OpenMenuIn(kData));
    std::vector<Color> shown = ShownAfter([] {
        testing::internal::CaptureStdout();
        Menu_Frame(MenuInput{});
        testing::internal::GetCapturedStdout();
    });
    EXPECT_EQ(Menu_LettersLine(),
              "LETTERS: M W Q O ... H N D U B K V X Y Z A C E P F R S T L J  focus M");
    EXPECT_EQ(Menu_WordsLine(), "WORDS: Lesson, next I, target 150 WPM");

    const int lettersTop = kH - kLettersLineOffsetY;
    const Extent letters = Find(shown, kGreen, 0, lettersTop, kW, lettersTop + kPaceLineFontSize);
    EXPECT_GT(letters.count, 1500);
    EXPECT_EQ(letters.left, kLettersLineX);
    EXPECT_LT(letters.right, kW - 4) << "the letters line is cut by the window's edge";
    const int wordsTop = kH - kWordsLineOffsetY;
    const Extent words = Find(shown, kGreen, 0, wordsTop, kW, kH);
    EXPECT_GT(words.count, 800);
    EXPECT_LT(words.right, kW - 2) << "the words line is cut by the window's edge";
    // The prompt lies between the two lines, apart from both.
    const Extent prompt = Find(shown, kPromptRed, 0, lettersTop - 30, kW, kH);
    EXPECT_GT(prompt.count, 500);
    EXPECT_EQ(Find(shown, kPromptRed, 0, lettersTop, kW, lettersTop + kPaceLineFontSize).count, 0);
    // The lesson's keys over the letters, in the corner hint's white.
    const Extent hint = Find(shown, kWhite, 0, lettersTop - 26, kW, lettersTop - 2);
    EXPECT_GT(hint.count, 500);
    EXPECT_LT(hint.right, kW - 2);

    // In All the lesson's lines are gone.
    Menu_SetWords(WordsMode::kAll, {}, &keys);
    shown = ShownAfter([] {
        testing::internal::CaptureStdout();
        Menu_Frame(MenuInput{});
        testing::internal::GetCapturedStdout();
    });
    EXPECT_EQ(Find(shown, kGreen, 0, lettersTop, kW, lettersTop + kPaceLineFontSize).count, 0);
    Menu_Close();
    Menu_SetLesson(nullptr);
}

TEST(LessonLines, TheCardsLessonLinesAtTheirLongestStayInThePanel) {
    pallete = Fx_FuzzyColors();
    Fx_SetLavaLampPhase(0.0);
    ResultsCard card{};
    card.tally = GameTally{3, 1, 15, 2, 41.0};
    card.step = 4;
    card.best = 12;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    card.lesson = true;
    card.letters = Letters(kWideLetters);
    card.newLetter = 'w';
    const auto strip = [](const std::vector<Color>& shown, int line, Color colour) {
        const int y = ResultsCard_LineY(line);
        return Find(shown, colour, kCardX, y, kCardX + kCardWidth,
                    y + ResultsCard_LineFontSize(line));
    };
    const int inside = kCardX + kCardWidth - 4;  // inside the border
    std::vector<Color> shown = ShownAfter([&] { ResultsCard_Frame(card); });
    const Extent joined = strip(shown, kCardLesson, kYellow);
    EXPECT_GT(joined.count, 150) << "\"New letter: W\" in the new best's yellow";
    EXPECT_EQ(joined.left, kCardTextX);
    const Extent letters = strip(shown, kCardPractice, kWhite);
    EXPECT_GT(letters.count, 600);
    EXPECT_LT(letters.right, inside) << ResultsCard_Lines(card)[kCardPractice];

    // No letter joined: what holds the next one back, at its longest.
    card.newLetter = 0;
    card.nextLetter = 'w';
    card.lagging = Letters("mwqogh");
    shown = ShownAfter([&] { ResultsCard_Frame(card); });
    EXPECT_EQ(ResultsCard_Lines(card)[kCardLesson], "Next W when faster: M W Q O G ...");
    EXPECT_EQ(strip(shown, kCardLesson, kYellow).count, 0);
    const Extent lagging = strip(shown, kCardLesson, kWhite);
    EXPECT_GT(lagging.count, 400);
    EXPECT_LT(lagging.right, inside) << ResultsCard_Lines(card)[kCardLesson];
    // The keys' line under it, still in the panel.
    EXPECT_GT(ResultsCard_LineY(kCardKeys), ResultsCard_LineY(kCardLesson) + kCardFontSize - 1);
    EXPECT_LE(ResultsCard_LineY(kCardKeys) + kCardFontSize, kCardY + kCardHeight - 4);
}
