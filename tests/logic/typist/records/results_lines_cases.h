// Lines of the results file and whether each is a good game's line: a table
// the logic tests run, and the browser build too (under node), where long
// is 32 bits wide and a count must still be refused rather than wrap.
#pragma once

struct ResultsLineCase {
    const char* line;
    bool good;
};

inline const ResultsLineCase kResultsLineCases[] = {
    {"2026-12-15 21:00:00\tLearner\t5\t60\t10\t2\t50\t1\t10\t98", true},
    {"d\tCustom\t800\t0\t0\t0\t0\t0\t0\t0", true},
    {"d\tCustom\t801\t0\t0\t0\t0\t0\t0\t0", false},  // a step no game has
    {"d\tCustom\t0\t0\t0\t0\t0\t0\t0\t0", false},
    {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t101", false},  // over 100 %
    {"d\tLearner\t5\t60\t10\t2\t50\t1\t-10\t98", false},
    {"d\tLearner\t5\t60\t10\t2\t50\t1\tten\t98", false},
    {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\textra", false},
    {"d\tLearner\t5\t60\t10\t2\t50\t1\t10", false},  // a column short
    {"\tLearner\t5\t60\t10\t2\t50\t1\t10\t98", false},
    {"d\t\t5\t60\t10\t2\t50\t1\t10\t98", false},
    {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t9 8", false},
    {"d\tLearner\t5\t60\t10\t2\t50\t1\t99999999999\t98", false},  // eleven digits
    // Ten digits: the largest int is a count, one more is not, and neither
    // is the largest ten-digit number (which wraps to 1410065407 in 32 bits).
    {"d\tZindle\t25\t60\t10\t2\t50\t1\t2147483647\t98", true},
    {"d\tZindle\t25\t60\t10\t2\t50\t1\t2147483648\t98", false},
    {"d\tZindle\t25\t60\t10\t2\t50\t1\t9999999999\t98", false},
    {"d\tZindle\t25\t60\t10\t2\t50\t1\t4294967306\t98", false},  // 2^32 + 10
    {"d\tZindle\t25\t60\t10\t2\t50\t1\t0000000010\t98", true},
    {"", false},
    {"date\tpace\tstep", false},
};
