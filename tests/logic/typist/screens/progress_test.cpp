// The progress chart's layout without a window: round axis steps, the points
// in order across the chart at their heights, the best, and the dates.
#include "screens/progress.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {
TEST(ProgressAxis, StepsAreRoundAndFewLinesCoverTheFastestGame) {
    struct Row {
        int fastest;
        int step;
    };
    const Row rows[] = {{0, 2},    {1, 2},     {10, 2},    {11, 5},     {25, 5},    {26, 10},
                        {50, 10},  {51, 20},   {100, 20},  {101, 25},   {125, 25},  {126, 50},
                        {250, 50}, {251, 100}, {999, 200}, {1250, 250}, {1251, 500}};
    for (const Row& row : rows) {
        const int64_t step = Progress_AxisStep(row.fastest);
        EXPECT_EQ(step, row.step) << row.fastest;
        EXPECT_LE((row.fastest + step - 1) / step, kChartMaxLines) << row.fastest;
    }
}

std::deque<RecentGame> Games(const std::vector<int>& wpms) {
    std::deque<RecentGame> games;
    int day = 1;
    for (int wpm : wpms) {
        char date[32];
        std::snprintf(date, sizeof date, "2026-11-%02d 20:15:00", day++);
        // The accuracy stays between 51 and 100 and follows from the speed, 63 for a speed of 37.
        // The day counts up from 1, so more than 30 games would run past the end of the month.
        games.push_back({date, wpm, 100 - wpm % 50});
    }
    return games;
}

TEST(ProgressChartLayout, PointsSpanTheChartAtTheirValues) {
    // Points keep the inset from the left and right edges but use the full height of the chart.
    const float left = kChartX + kChartInset;
    const float right = kChartX + kChartWidth - kChartInset;
    const float bottom = kChartY + kChartHeight;

    ProgressChart none = Progress_Chart({});
    EXPECT_TRUE(none.wpm.empty());
    EXPECT_EQ(none.best, -1);
    // With no games the fastest counts as 0, and the axis still has one step of 2, so its height
    // is not zero.
    EXPECT_EQ(none.axisMax, 2);

    ProgressChart one = Progress_Chart(Games({37}));
    ASSERT_EQ(one.wpm.size(), 1u);
    EXPECT_FLOAT_EQ(one.wpm[0].x, (left + right) / 2) << "a single game in the middle";
    EXPECT_EQ(one.axisStep, 10);
    // A fastest game of 37 takes step 10, and the axis ends at the next full step, 40.
    EXPECT_EQ(one.axisMax, 40);
    EXPECT_EQ(one.best, 0);
    EXPECT_EQ(one.firstDate, "2026-11-01");
    EXPECT_EQ(one.lastDate, "2026-11-01");

    // Values at the edges: 0 on the bottom line, the fastest on the top.
    std::deque<RecentGame> edges = Games({0, 50});
    // Games would give both of these 100 % (0 and 50 leave no remainder by 50), so the accuracies
    // are set by hand to reach both edges.
    edges[0].accuracy = 100;
    edges[1].accuracy = 0;
    ProgressChart two = Progress_Chart(edges);
    ASSERT_EQ(two.wpm.size(), 2u);
    EXPECT_FLOAT_EQ(two.wpm[0].x, left);
    EXPECT_FLOAT_EQ(two.wpm[1].x, right);
    EXPECT_FLOAT_EQ(two.wpm[0].y, bottom);
    EXPECT_FLOAT_EQ(two.wpm[1].y, kChartY);
    EXPECT_FLOAT_EQ(two.accuracy[0].y, kChartY) << "100 %";
    EXPECT_FLOAT_EQ(two.accuracy[1].y, bottom) << "0 %";
    EXPECT_EQ(two.best, 1);
    EXPECT_EQ(two.lastDate, "2026-11-02");

    std::vector<int> wpms;
    for (int i = 0; i < 30; ++i) {
        // These speeds run from 20 to 60, so the two games set to 61 below are the fastest, and
        // with step 20 the axis ends at 80.
        wpms.push_back(20 + (i * 13) % 41);
    }
    wpms[17] = 61;
    wpms[25] = 61;  // an equal later game is not the best
    ProgressChart thirty = Progress_Chart(Games(wpms));
    ASSERT_EQ(thirty.wpm.size(), 30u);
    EXPECT_EQ(thirty.best, 17);
    EXPECT_EQ(thirty.axisMax, 80);
    for (size_t i = 1; i < thirty.wpm.size(); ++i) {
        EXPECT_GT(thirty.wpm[i].x - thirty.wpm[i - 1].x, kChartPointSize + 2)
            << "points apart, so each can be seen and counted";
        EXPECT_GE(thirty.wpm[i].y, kChartY);
        EXPECT_LE(thirty.wpm[i].y, bottom);
    }
    EXPECT_FLOAT_EQ(thirty.wpm.back().x, right);
    EXPECT_EQ(thirty.lastDate, "2026-11-30");
}

TEST(ProgressKeys, FiguresAreTheShareOfMissesAndTheMeanTime) {
    KeyCount count;
    count.right = 6;
    count.wrong = 2;
    count.timed = 4;
    count.milliseconds = 1250;
    EXPECT_EQ(Progress_KeyFigures({'q', count}), " 25 % missed   312 ms");
}
// A results file may hold any words per minute up to the largest int: the
// chart still gets a round axis above it, in few lines, and is worked out at
// once (the step's search once went on for ever past 10^9). Run in a child
// that an alarm ends, so that a search that never stops fails the test.
TEST(ProgressAxis, AnyWpmTheFileHoldsGetsAnAxisAtOnce) {
    const int rows[] = {999999999, 1000000000, 1000000001, 1250000001, INT_MAX - 1, INT_MAX};
    for (const int fastest : rows) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(2);
            const ProgressChart chart = Progress_Chart(Games({5, fastest}));
            const bool covers = chart.axisMax >= fastest && chart.axisMax % chart.axisStep == 0 &&
                                chart.axisMax / chart.axisStep <= kChartMaxLines;
            const bool inside =
                chart.wpm[1].y >= kChartY && chart.wpm[0].y <= kChartY + kChartHeight;
            _exit(covers && inside ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << fastest << ": the chart was not worked out in 2 s";
        EXPECT_EQ(WEXITSTATUS(status), 0) << fastest << ": the axis does not cover the game";
    }
    EXPECT_EQ(Progress_AxisStep(INT_MAX), 500000000);
}

// What the keys' list says, from an ordinary key to counts near the largest
// the file holds, and a key never typed right: it has no time to show.
TEST(ProgressKeys, FiguresStayTrueForEveryCountAndShowNoTimeWithoutOne) {
    struct Row {
        KeyCount count;
        const char* figures;
    };
    const Row rows[] = {
        {{0, 7, 0, 0}, "100 % missed"},  // never typed right
        {{3, 1, 0, 0}, " 25 % missed"},  // typed right, but each first in its word
        {{6000000000, 6000000000, 6000000000, 9000000000000}, " 50 % missed  1500 ms"},
        {{1, 999999999999999999, 1, 999999999999999999}, "100 % missed  999999999999999999 ms"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Progress_KeyFigures({'q', row.count}), row.figures) << row.figures;
    }
}

TEST(ProgressTitle, TheSubtitleCountsTheGamesShown) {
    struct Row {
        int games;
        const char* subtitle;
    };
    const Row rows[] = {
        {0, "Pace: Zindle, no game yet"},
        {1, "Pace: Zindle, one game"},
        {30, "Pace: Zindle, the last 30 games"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Progress_Subtitle(25, row.games), row.subtitle);
    }
}
}  // namespace
