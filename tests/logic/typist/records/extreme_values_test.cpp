// Every reader of typist's player files given the extreme numbers a damaged
// or hand-edited file can hold: 0, negative numbers, 2^31, 2^63, nineteen
// digits, 10^12 seconds. Each is either refused as damaged or taken, and
// what is taken goes through every figure made from it (the chart, the
// ranks, the percents, the means, the sums written back) without wrapping:
// scripts/sanitize.sh runs this under UndefinedBehaviorSanitizer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "records/key_stats.h"
#include "records/pace.h"
#include "records/results.h"
#include "records/words_mode.h"
#include "screens/progress.h"
#include "screens/results_card.h"
#include "test_files.h"

namespace {
// Columns: the number as the file holds it | whether it fits an int | whether
// it fits eighteen digits (the keys file's counts).
struct Extreme {
    const char* text;
    bool fitsInt;
    bool fitsCount;
};
const Extreme kExtremes[] = {
    {"0", true, true},
    {"-1", false, false},
    {"-2147483648", false, false},
    {"2147483647", true, true},      // 2^31 - 1
    {"2147483648", false, true},     // 2^31
    {"1000000000000", false, true},  // 10^12 seconds
    {"999999999999999999", false, true},
    {"9223372036854775807", false, false},  // 2^63 - 1: nineteen digits
    {"9223372036854775808", false, false},  // 2^63
    {"9999999999999999999", false, false},
    {"18446744073709551616", false, false},  // 2^64
    {"+5", false, false},
    {"0x10", false, false},
    {"", false, false},
};

class ExtremeValues : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_extremes_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0); }
    std::string folder_;
};

// Each number of a results line in turn. The words per minute also feed the
// chart, which must still find an axis above them.
TEST_F(ExtremeValues, ResultsLinesTakeWhatFitsAndTheChartCoversIt) {
    const char* columns[] = {"seconds", "words", "escaped", "characters", "wrong", "wpm"};
    const std::string path = folder_ + "/" + kResultsFileName;
    for (size_t column = 0; column < sizeof columns / sizeof columns[0]; ++column) {
        for (const Extreme& value : kExtremes) {
            SCOPED_TRACE(std::string(columns[column]) + " " + value.text);
            std::string numbers[] = {"60", "10", "2", "50", "1", "10"};
            numbers[column] = value.text;
            std::string line = "2027-01-04 01:00:00\tLearner\t4";
            for (const std::string& number : numbers) {
                line += "\t" + number;
            }
            line += "\t98\tAll";
            ResultRow row{};
            ASSERT_EQ(Results_ParseLine(line, &row), value.fitsInt);
            WriteAll(path, std::string(kResultsHeader) + "\n" + line + "\n");
            const ResultsBook book = Results_Load(path);
            EXPECT_EQ(book.games, value.fitsInt ? 1 : 0);
            EXPECT_EQ(book.damaged, value.fitsInt ? 0 : 1);
            const ProgressChart chart = Progress_Chart(Results_Recent(book, 4));
            if (value.fitsInt) {
                EXPECT_GE(chart.axisMax, row.wpm);
                EXPECT_LE(chart.axisMax / chart.axisStep, kChartMaxLines);
            }
        }
    }
    // The step and the accuracy have bounds of their own.
    for (const Extreme& value : kExtremes) {
        SCOPED_TRACE(value.text);
        ResultRow row{};
        EXPECT_FALSE(Results_ParseLine(
            std::string("d\tLearner\t") + value.text + "\t60\t10\t2\t50\t1\t10\t98\tAll", &row))
            << "no step is 0, negative or past 800";
        const bool percent = value.fitsInt && std::atoll(value.text) <= 100;
        EXPECT_EQ(
            Results_ParseLine(
                std::string("d\tLearner\t4\t60\t10\t2\t50\t1\t10\t") + value.text + "\tAll", &row),
            percent);
    }
}

// Each count of a keys line in turn, beside a key at the largest count: the
// line is taken while it fits eighteen digits, and then ranks, percents and
// means come out right, and a game added to it is written as the reader
// takes it.
TEST_F(ExtremeValues, KeysLinesTakeEighteenDigitsAndEveryFigureStaysTrue) {
    const std::string path = folder_ + "/" + kKeysFileName;
    const char* columns[] = {"right", "wrong", "timed", "milliseconds"};
    for (size_t column = 0; column < sizeof columns / sizeof columns[0]; ++column) {
        for (const Extreme& value : kExtremes) {
            SCOPED_TRACE(std::string(columns[column]) + " " + value.text);
            // Right at the largest count, so that a timed count of any size
            // fits under it, and none timed, so that any right count does.
            std::string counts[] = {"999999999999999999", "3", "0", "500"};
            counts[column] = value.text;
            std::string line = "U+0071";
            for (const std::string& count : counts) {
                line += "\t" + count;
            }
            int character = 0;
            KeyCount count;
            ASSERT_EQ(KeyStats_ParseLine(line, &character, &count), value.fitsCount);
            WriteAll(path, std::string(kKeysHeader) + "\n" + line +
                               "\nU+0077\t999999999999999999\t999999999999999999\t1\t1\n");
            KeysBook book = KeyStats_Load(path);
            EXPECT_EQ(book.damaged, value.fitsCount ? 0 : 1);
            for (const RankedKey& key : KeyStats_Weakest(book.totals, 0, -1, false)) {
                const int percent = KeyStats_MissPercent(key.count);
                EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
                EXPECT_GE(KeyStats_MeanMilliseconds(key.count), 0);
                EXPECT_EQ(Progress_KeyFigures(key).find('-'), std::string::npos);
                EXPECT_EQ(ResultsCard_KeyShare(key).find('-'), std::string::npos);
            }
            KeyTable game;
            game['q'] = KeyCount{5, 5, 5, 5000};
            game['w'] = KeyCount{5, 5, 5, 5000};
            ASSERT_TRUE(KeyStats_Record(&book, game));
            const KeysBook again = KeyStats_Load(path);
            EXPECT_EQ(again.damaged, 0) << ReadAll(path);
            EXPECT_EQ(again.totals.at('w').right, kMaxKeyCount);
            int64_t right = 5;  // a damaged line is dropped: this game's alone
            if (value.fitsCount) {
                right = column == 0 ? std::min<int64_t>(std::atoll(value.text) + 5, kMaxKeyCount)
                                    : kMaxKeyCount;
            }
            EXPECT_EQ(again.totals.at('q').right, right);
        }
    }
}

// The one-line files hold names, not numbers: any number is no name, read
// as the first run's choice with one warning.
TEST_F(ExtremeValues, TheRememberedChoicesTakeNoNumberForAName) {
    const std::string pace = folder_ + "/" + kPaceFileName;
    const std::string mode = folder_ + "/" + kWordsModeFileName;
    for (const Extreme& value : kExtremes) {
        SCOPED_TRACE(value.text);
        WriteAll(pace, std::string(value.text) + "\n");
        WriteAll(mode, std::string(value.text) + "\n");
        std::string warning;
        EXPECT_EQ(Pace_Load(pace, &warning), kDesignPaceStep);
        EXPECT_FALSE(warning.empty());
        warning.clear();
        EXPECT_EQ(WordsMode_Load(mode, &warning), WordsMode::kAll);
        EXPECT_FALSE(warning.empty());
    }
}
}  // namespace
