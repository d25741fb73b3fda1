// The results file: one line per recorded game, tab-separated, under a
// header naming the columns, and the best words per minute at each pace read
// from it. Lines are only ever appended; a damaged line or a file that is not
// ours is skipped with one warning, and a file that cannot be written leaves
// the game playing with one warning and nothing recorded.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "records/tally.h"

constexpr const char* kResultsFileName = "results.tsv";
// The first line of every results file; a file starting otherwise is not ours.
constexpr const char* kResultsHeader =
    "date\tpace\tstep\tseconds\twords\tescaped\tcharacters\twrong\twpm\taccuracy\tmode";
constexpr int kResultsColumns = 11;
// Files from before the mode column: read as they are, and given the new
// header (their lines unchanged) before the first game is added to them. A
// line without the mode is a game of all words.
constexpr const char* kResultsOldHeader =
    "date\tpace\tstep\tseconds\twords\tescaped\tcharacters\twrong\twpm\taccuracy";
constexpr int kResultsOldColumns = 10;
// The words a game drew from, as the mode column names them.
constexpr const char* kModeAll = "All";
constexpr const char* kModeWeakKeys = "Weak keys";
constexpr const char* kModeLesson = "Lesson";
constexpr const char* kModeText = "Text";
// The mode whose name the text is; otherwise unknown (null by default).
const char* Results_ModeNamed(const char* begin, const char* end, const char* unknown = nullptr);
// The progress chart's games at each pace.
constexpr int kRecentGames = 30;

// One recorded game, in the column order of kResultsHeader.
struct ResultRow {
    std::string date;  // local time the game ended, "YYYY-MM-DD HH:MM:SS"
    std::string pace;  // the pace's name
    int step;          // pixels a frame
    int seconds;       // time played, whole seconds
    int words;
    int escaped;
    int characters;  // accepted keys
    int wrong;
    int wpm;
    int accuracy;  // percent
    std::string mode = kModeAll;
};

// What the progress chart needs of a game.
struct RecentGame {
    std::string date;
    int wpm;
    int accuracy;
};

struct ResultsBook {
    std::string path;
    bool writable = true;                          // false: nothing is recorded in this run
    int games = 0;                                 // good lines read and lines appended
    int damaged = 0;                               // lines skipped
    std::map<int, int> bestWpm;                    // step -> best words per minute
    std::map<int, std::deque<RecentGame>> recent;  // step -> its last kRecentGames, oldest first
    bool oldHeader = false;                        // the header from before the mode column
    std::vector<std::string> warnings;             // for the console; the caller takes them
};

// Reads the file at path (missing is an empty book) and checks that it, or
// its folder, can be written.
ResultsBook Results_Load(const std::string& path);
// One line of the file for a game; false when the line is damaged.
bool Results_ParseLine(const std::string& line, ResultRow* row);
std::string Results_FormatLine(const ResultRow& row);
// The row for a finished game at a pace, dated now.
ResultRow Results_RowFor(const GameTally& tally, int step, const char* mode = kModeAll);
// Appends the row (the header first into a new file). False, with one
// warning the first time, when it cannot be written.
bool Results_Append(ResultsBook* book, const ResultRow& row);
// The best words per minute at the step; -1 when no game was recorded there.
int Results_Best(const ResultsBook& book, int step);
// The last games at the step, oldest first; empty when none was recorded.
const std::deque<RecentGame>& Results_Recent(const ResultsBook& book, int step);
