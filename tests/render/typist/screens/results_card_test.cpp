// The results card over the lava lamp, the menu's pace line under the
// prompt, and how long a word stays on screen at each pace, read back from
// the GPU with the game's own font.
#include "screens/results_card.h"

#include <gtest/gtest.h>
#include <raylib.h>
#include <rlgl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "look/fx.h"
#include "menu_open.h"
#include "records/pace.h"
#include "records/results.h"
#include "screen_pixels.h"
#include "screens/game.h"
#include "screens/menu.h"
#include "words/gameplay.h"

namespace {
constexpr int kW = 800;
constexpr int kH = 600;
const std::string kData = TEST_DATA_DIR;

bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

template <typename Frame>
std::vector<Color> Shown(Frame frame) {
    return ShownAfter(frame);
}

int Count(const std::vector<Color>& shown, Color colour, int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += Same(shown[y * kW + x], colour) ? 1 : 0;
        }
    }
    return count;
}

constexpr Color kPanel = {20, 16, 40, 255};
constexpr Color kText = {245, 245, 245, 255};
constexpr Color kTitleRed = {230, 41, 55, 255};
constexpr Color kNewBestYellow = {253, 249, 0, 255};
constexpr Color kNoteGrey = {160, 160, 160, 255};

ResultsCard ACard() {
    ResultsCard card{};
    card.tally = GameTally{3, 1, 15, 2, 41.0};
    card.step = 4;
    card.best = 12;
    card.newBest = true;
    card.verdict = TallyVerdict::kRecorded;
    card.recorded = true;
    return card;
}

// The strip of one line of the card.
int LineText(const std::vector<Color>& shown, int line, Color colour) {
    const int y = ResultsCard_LineY(line);
    return Count(shown, colour, kCardX + 5, y, kCardX + kCardWidth - 5,
                 y + ResultsCard_LineFontSize(line));
}

TEST(ResultsCardFrames, TheCardLiesOverTheLampWithEveryLineInItsPlace) {
    pallete = Fx_FuzzyColors();
    Fx_SetLavaLampPhase(0.0);
    const ResultsCard card = ACard();
    std::vector<Color> shown = Shown([&] { ResultsCard_Frame(card); });

    // the lamp as computed, around the card
    std::vector<Color> lamp(kW * kH);
    Fx_LavaLampCompute(pallete, 0.0, kW, kH, lamp.data());
    long lampDifferences = 0;
    long lampPixels = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const bool onCard =
                x >= kCardX && x < kCardX + kCardWidth && y >= kCardY && y < kCardY + kCardHeight;
            if (!onCard) {
                lampPixels += 1;
                lampDifferences += Same(shown[y * kW + x], lamp[y * kW + x]) ? 0 : 1;
            }
        }
    }
    EXPECT_GT(lampPixels, 200000);
    EXPECT_EQ(lampDifferences, 0);

    // the panel hides the lamp: its own colour between the lines, its border red
    EXPECT_GT(Count(shown, kPanel, kCardX + 5, kCardY + 5, kCardX + kCardWidth - 5,
                    kCardY + kCardHeight - 5),
              150000);
    EXPECT_GT(Count(shown, kTitleRed, kCardX, kCardY, kCardX + kCardWidth, kCardY + 3), 1400);

    // each line's text in its colour, within its own strip
    EXPECT_GT(LineText(shown, kCardTitle, kTitleRed), 300);
    for (int line = kCardPace; line <= kCardBest; ++line) {
        EXPECT_GT(LineText(shown, line, kText), 100) << "line " << line;
    }
    EXPECT_GT(LineText(shown, kCardNote, kNewBestYellow), 100);
    EXPECT_EQ(LineText(shown, kCardNote, kNoteGrey), 0);

    // each figure shows where its line is: a changed figure changes its
    // strip only
    ResultsCard other = card;
    other.tally.wrongKeys = 7;
    std::vector<Color> changed = Shown([&] { ResultsCard_Frame(other); });
    for (int line = 0; line < kCardLineCount; ++line) {
        const int y0 = ResultsCard_LineY(line);
        const int y1 = y0 + ResultsCard_LineFontSize(line);
        long differences = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = kCardX; x < kCardX + kCardWidth; ++x) {
                differences += Same(shown[y * kW + x], changed[y * kW + x]) ? 0 : 1;
            }
        }
        // wrong keys, and accuracy (15 of 22 keys)
        if (line == kCardWrong || line == kCardAccuracy) {
            EXPECT_GT(differences, 0) << "line " << line;
        } else {
            EXPECT_EQ(differences, 0) << "line " << line;
        }
    }

    // a game that was not kept says so in grey, without the mark
    other = card;
    other.verdict = TallyVerdict::kTooShort;
    other.recorded = false;
    other.newBest = false;
    changed = Shown([&] { ResultsCard_Frame(other); });
    EXPECT_GT(LineText(changed, kCardNote, kNoteGrey), 100);
    EXPECT_EQ(LineText(changed, kCardNote, kNewBestYellow), 0);
}

TEST(ResultsCardFrames, TheWeakKeysLineChangesWithTheGamesWeakKeysAndNothingElse) {
    pallete = Fx_FuzzyColors();
    Fx_SetLavaLampPhase(0.0);
    ResultsCard card = ACard();
    const std::vector<Color> none = Shown([&] { ResultsCard_Frame(card); });
    KeyCount q;
    q.right = 3;
    q.wrong = 2;
    card.weakKeys = {{'q', q}};
    const std::vector<Color> oneKey = Shown([&] { ResultsCard_Frame(card); });
    card.weakKeys.push_back({'w', q});
    card.weakKeys.push_back({'e', q});
    const std::vector<Color> threeKeys = Shown([&] { ResultsCard_Frame(card); });
    EXPECT_GT(LineText(oneKey, kCardWeakKeys, kText), 100);
    EXPECT_GT(LineText(threeKeys, kCardWeakKeys, kText),
              LineText(oneKey, kCardWeakKeys, kText) + 100)
        << "\"Q 40 %, W 40 %, E 40 %\" is longer than \"Q 40 %\"";
    for (int line = 0; line < kCardLineCount; ++line) {
        const int y0 = ResultsCard_LineY(line);
        const int y1 = y0 + ResultsCard_LineFontSize(line);
        long differences = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = kCardX; x < kCardX + kCardWidth; ++x) {
                differences += Same(none[y * kW + x], threeKeys[y * kW + x]) ? 0 : 1;
            }
        }
        if (line == kCardWeakKeys) {
            EXPECT_GT(differences, 0);
        } else {
            EXPECT_EQ(differences, 0) << "line " << line;
        }
    }
    // the last line, the keys', still inside the panel
    EXPECT_LE(ResultsCard_LineY(kCardKeys) + kCardFontSize, kCardY + kCardHeight - 10);
}

// The menu with its pace line, starting from the design's pace.
class MenuPaceLine : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenMenuIn(kData)); }
    void TearDown() override {
        Menu_Close();
        Menu_SetPace(kDesignPaceStep, nullptr);
    }
    static std::vector<Color> Frame(MenuInput input = MenuInput{}) {
        return Shown([&] {
            testing::internal::CaptureStdout();
            Menu_Frame(input);
            testing::internal::GetCapturedStdout();
        });
    }
};

constexpr Color kPaceYellow = {253, 249, 0, 255};
constexpr Color kPromptRed = {230, 41, 55, 255};
constexpr int kPaceTop = kH - kPaceLineOffsetY;

TEST_F(MenuPaceLine, UnderThePromptOverThePlasmaAndSteadyWhileThePromptBlinks) {
    ResultsBook book;
    book.bestWpm[8] = 42;
    Menu_SetPace(kDesignPaceStep, &book);
    std::vector<Color> plasma(kW * kH);
    Fx_PlasmaCompute(0.0f, kW, kH, plasma.data());

    std::vector<Color> shown = Frame();  // frame 1: the prompt shows
    const int zindle = Count(shown, kPaceYellow, 300, kPaceTop, kW, kH);
    EXPECT_GT(zindle, 300);
    EXPECT_EQ(Count(shown, kPaceYellow, 0, 0, kW, kPaceTop), 0) << "only under the prompt";
    EXPECT_GT(Count(shown, kPromptRed, 340, 490, kW, kPaceTop), 500) << "the prompt above it";
    EXPECT_EQ(Count(shown, kPromptRed, 0, kPaceTop, kW, kH), 0) << "the two do not overlap";
    // the plasma where neither the title, the prompt nor the line lies
    long plasmaLeft = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < 250; ++x) {
            plasmaLeft += Same(shown[y * kW + x], plasma[y * kW + x]) ? 0 : 1;
        }
    }
    EXPECT_EQ(plasmaLeft, 0);
    // between the letters of the line, the plasma still shows: the line is
    // drawn over it, not over a box of its own
    int plasmaInLine = 0;
    for (int y = kPaceTop; y < kPaceTop + kPaceLineFontSize; ++y) {
        for (int x = 350; x < 650; ++x) {
            plasmaInLine += Same(shown[y * kW + x], plasma[y * kW + x]) ? 1 : 0;
        }
    }
    EXPECT_GT(plasmaInLine, 3000);

    // Left: a slower pace with a best; the line grows by its best
    MenuInput left{};
    left.left = true;
    shown = Frame(left);
    EXPECT_EQ(Menu_Pace(), 15);
    shown = Frame(left);
    EXPECT_EQ(Menu_Pace(), 8);
    const int average = Count(shown, kPaceYellow, 300, kPaceTop, kW, kH);
    EXPECT_GT(average, zindle + 200) << "\"best 42 WPM\" after the name";

    // with the prompt hidden (frames 60 to 119) the line stays
    while (Menu_FrameCount() < 61) {
        Frame();
    }
    shown = Frame();
    EXPECT_EQ(Count(shown, kPromptRed, 340, 490, kW, kPaceTop), 0);
    EXPECT_EQ(Count(shown, kPaceYellow, 300, kPaceTop, kW, kH), average);
}

// At each slower pace a five-letter word stays on screen about as long as
// its name promises: from entering on the right until it has left on the
// left.
TEST(PaceTiming, AFiveLetterWordStaysOnScreenForItsPacesTime) {
    Font font = LoadFont((kData + "/res/hippie.ttf").c_str());
    ASSERT_NE(font.texture.id, 0u);
    const char* words[] = {"frost", "ember", "zebra", "quiet", "lemon", "ruby"};
    float width = 0;
    int counted = 0;
    for (const char* word : words) {
        if (std::string(word).size() == 5) {
            width += MeasureTextEx(font, word, kWordFontSize, kWordSpacing).x;
            counted += 1;
        }
    }
    width /= static_cast<float>(counted);
    struct Row {
        const char* name;
        double seconds;
    };
    const Row rows[] = {{"Learner", 3.5}, {"Average", 1.8}, {"Fast", 1.0}, {"Zindle", 0.6}};
    for (int i = 0; i < kPaceCount; ++i) {
        EXPECT_STREQ(kPaces[i].name, rows[i].name);
        const double frames = (kWordRestartX + width) / kPaces[i].step;
        const double seconds = frames / 60.0;
        EXPECT_NEAR(seconds, rows[i].seconds, rows[i].seconds * 0.1)
            << kPaces[i].name << ": a " << width << " px word";
    }
    UnloadFont(font);
}
}  // namespace
