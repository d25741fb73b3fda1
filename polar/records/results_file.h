#pragma once

#include <map>
#include <string>
#include <vector>

// polar's results file: one line per ended game, tab-separated, under a
// header naming the columns, and the best won time read from it. Lines are
// only ever appended, each in one write; a damaged line or a file that is not
// ours is skipped with one warning, and a file that cannot be written leaves
// the game playing with one warning and nothing recorded.

constexpr const char* kResultsFileName = "results.tsv";
// The first line of every results file; a file starting otherwise is not ours.
constexpr const char* kResultsHeader =
    "date\toutcome\tseconds\talarms\tlives_lost\tfish_left\tlevel";
constexpr int kResultsColumns = 7;
// The header before the campaign had levels. Such a file's lines are games
// of the first level; the next game written to it rewrites the header and
// gives every old line its level first.
constexpr const char* kResultsHeaderWithoutLevel =
    "date\toutcome\tseconds\talarms\tlives_lost\tfish_left";
// Levels are numbered from 1 in the campaign's order.
constexpr int kResultsFirstLevel = 1;
constexpr int kResultsMostLevel = 99;

// How a game ended, as the file spells it.
constexpr const char* kOutcomeWon = "won";
constexpr const char* kOutcomeNoLives = "out of lives";
constexpr const char* kOutcomeNoFish = "out of fish";
constexpr const char* kOutcomeQuit = "quit";

// One ended game, in the column order of kResultsHeader.
struct ResultRow {
    std::string date;     // local time the game ended, "YYYY-MM-DD HH:MM:SS"
    std::string outcome;  // one of the outcomes above
    int tenths = 0;       // time played in tenths of a second ("seconds" as 222.4)
    int alarms = 0;       // alarms raised by the penguins
    int livesLost = 0;
    int fishLeft = 0;
    int level = kResultsFirstLevel;  // the campaign's level, from 1
};

struct ResultsBook {
    std::string path;
    bool writable = true;               // false: nothing is recorded in this run
    int games = 0;                      // good lines read and lines appended
    int damaged = 0;                    // lines skipped
    std::map<int, int> bestWon;         // level -> its shortest won game, in tenths
    int lastLevel = 0;                  // the level of the last game read or added; 0: none
    std::vector<std::string> warnings;  // for the game log; the caller takes them
};

// The shortest won game of the level in tenths; -1 before its first win.
int resultsBest(const ResultsBook& book, int level);
// Whether the level has been won at least once.
bool resultsWon(const ResultsBook& book, int level);

// Reads the file at path (missing is an empty book) and checks that it, or
// its folder, can be written.
ResultsBook resultsLoad(const std::string& path);
// One line of the file, without its line end; false when it is damaged.
bool resultsParseLine(const std::string& line, ResultRow* row);
std::string resultsFormatLine(const ResultRow& row);
// The local time now, as the date column writes it.
std::string resultsDateNow();
// Appends the row (the header first into a new file) in one write; a file
// with the header from before levels is rewritten with the level column
// first. False, with one warning the first time, when it cannot be written.
bool resultsAppend(ResultsBook* book, const ResultRow& row);
