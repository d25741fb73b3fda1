// polar's records readers given the numbers a damaged or hand-edited file can
// hold: 0, negative numbers, 2^31, 2^63, 19 digits and 10^12 seconds, in
// every numeric column of a results line and in the settings' volume. Each
// is a good value or a damaged line, never a wrapped number; run under
// UndefinedBehaviorSanitizer (scripts/sanitize.sh) any arithmetic on an
// unbounded number is a finding.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "records/results_file.h"
#include "records/settings_file.h"
#include "scratch_folder.h"

namespace {
// The values, and whether a count column and the time's whole seconds take
// each (the time's tenths must fit an int).
struct Extreme {
    const char* text;
    bool goodCount;
    bool goodSeconds;
};
const Extreme kExtremes[] = {
    {"0", true, true},
    {"-1", false, false},
    {"-2147483648", false, false},
    {"2147483647", false, false},            // 2^31 - 1: ten digits, more than a game counts
    {"2147483648", false, false},            // 2^31
    {"4294967296", false, false},            // 2^32
    {"9223372036854775807", false, false},   // 2^63 - 1
    {"9223372036854775808", false, false},   // 2^63
    {"9999999999999999999", false, false},   // 19 digits
    {"18446744073709551616", false, false},  // 2^64
    {"1000000000000", false, false},         // 10^12
    {"214748363", true, true},               // the most whole seconds a time takes
    {"214748364", true, false},
    {"999999999", true, false},  // the most digits a count takes
};

TEST(RecordsExtremes, EveryNumericColumnOfAResultsLine) {
    for (const Extreme& extreme : kExtremes) {
        SCOPED_TRACE(extreme.text);
        const std::string value = extreme.text;
        // The time: whole seconds and a tenth.
        ResultRow row;
        const bool timeGood = resultsParseLine("d\twon\t" + value + ".5\t0\t0\t0\t1", &row);
        EXPECT_EQ(timeGood, extreme.goodSeconds);
        if (timeGood) {
            EXPECT_GE(row.tenths, 0);
            EXPECT_EQ(row.tenths % 10, 5);
        }
        EXPECT_EQ(resultsParseLine("d\twon\t1." + value + "\t0\t0\t0\t1", &row), value == "0")
            << "one tenth digit only";
        // The alarms take any count; lives lost and fish left three at most.
        EXPECT_EQ(resultsParseLine("d\twon\t1.0\t" + value + "\t0\t0\t1", &row), extreme.goodCount);
        if (extreme.goodCount) {
            EXPECT_GE(row.alarms, 0);
        }
        const bool fewEnough = value == "0";
        EXPECT_EQ(resultsParseLine("d\twon\t1.0\t0\t" + value + "\t0\t1", &row), fewEnough);
        EXPECT_EQ(resultsParseLine("d\twon\t1.0\t0\t0\t" + value + "\t1", &row), fewEnough);
        // The level: from 1 to the campaign's most, none of these.
        EXPECT_FALSE(resultsParseLine("d\twon\t1.0\t0\t0\t0\t" + value, &row));
    }
    // 10^12 seconds and the largest time a line may hold, with their tenths.
    ResultRow row;
    EXPECT_FALSE(resultsParseLine("d\twon\t1000000000000.0\t0\t0\t0\t1", &row));
    ASSERT_TRUE(resultsParseLine("d\twon\t214748363.9\t0\t0\t0\t1", &row));
    EXPECT_EQ(row.tenths, INT_MAX - 8);
}

using RecordsFiles = ScratchFolder;

// Whole files of extremes: the best time comes from the good lines only, and
// every other line is counted damaged.
TEST_F(RecordsFiles, AResultsFileOfExtremesKeepsItsGoodLines) {
    std::string text = std::string(kResultsHeader) + "\n";
    int bad = 0;
    for (const Extreme& extreme : kExtremes) {
        text += std::string("d\twon\t") + extreme.text + ".0\t0\t0\t0\t1\n";
        bad += extreme.goodSeconds ? 0 : 1;
    }
    writeAll(folder_ + "/results.tsv", text);
    const ResultsBook book = resultsLoad(folder_ + "/results.tsv");
    EXPECT_EQ(book.damaged, bad);
    EXPECT_EQ(book.games, static_cast<int>(sizeof kExtremes / sizeof kExtremes[0]) - bad);
    EXPECT_EQ(resultsBest(book, 1), 0);
}

TEST_F(RecordsFiles, ASettingsVolumeOfExtremesIsSkipped) {
    for (const Extreme& extreme : kExtremes) {
        SCOPED_TRACE(extreme.text);
        writeAll(folder_ + "/settings.txt", std::string("volume=") + extreme.text + "\n");
        const SettingsRead read = settingsLoad(folder_ + "/settings.txt");
        const bool good = std::string(extreme.text) == "0";
        EXPECT_EQ(read.skipped, good ? 0 : 1);
        EXPECT_EQ(read.settings.volumePercent, good ? 0 : kVolumeMostPercent);
    }
}
}  // namespace
