// The results file: appending (header first, one write a line), the best won
// time read back, damaged lines, a file that is not ours and a folder that
// cannot be written, each with exactly one warning.
#include "records/results_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "records/storage.h"
#include "scratch_folder.h"
#include "two_games.h"

namespace {
// The hook takes no arguments, so its count has to live outside the fixture; SetUp sets it back to
// 0 for each test.
int writesSeen = 0;
void countWrite() {
    writesSeen += 1;
}

class ResultsFile : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // The base SetUp has to run before this: the path is built from the storage folder, which
        // the first test expects to be folder_ by now.
        path_ = storagePath(kResultsFileName);
        writesSeen = 0;
    }
    // Only the outcome and the time vary. The other fields are fixed at values the parser accepts,
    // so each line written from a row ends in 2, 1, 3.
    static ResultRow row(const char* outcome, int tenths) {
        ResultRow r;
        r.date = "2026-12-15 21:00:00";
        r.outcome = outcome;
        r.tenths = tenths;
        r.alarms = 2;
        r.livesLost = 1;
        r.fishLeft = 3;
        return r;
    }
    std::string path_;
};

TEST_F(ResultsFile, PathsComeFromTheStorageFolderAndWritesCallTheHook) {
    EXPECT_EQ(path_, folder_ + "/results.tsv");
    // A slash at the end of the folder must not be doubled in the path, and an empty folder means
    // the working directory, where paths are the bare name.
    storageSetFolder(folder_ + "/");
    EXPECT_EQ(storagePath("settings.txt"), folder_ + "/settings.txt");
    storageSetFolder("");
    EXPECT_EQ(storageFolder(), ".");
    EXPECT_EQ(storagePath("settings.txt"), "settings.txt");

    storageSetWriteHook(countWrite);
    // path_ was worked out before the folder was changed, so this append still goes into the
    // scratch folder.
    ResultsBook book = resultsLoad(path_);
    ASSERT_TRUE(resultsAppend(&book, row(kOutcomeQuit, 10)));
    // The file is new, so both the header and the line are due, yet the hook may be called only
    // once.
    EXPECT_EQ(writesSeen, 1);
}

TEST_F(ResultsFile, AppendWritesTheHeaderOnceAndNeverTouchesEarlierLines) {
    ResultsBook book = resultsLoad(path_);
    EXPECT_TRUE(book.writable);
    EXPECT_TRUE(book.warnings.empty());
    EXPECT_EQ(resultsBest(book, 1), -1);

    ASSERT_TRUE(resultsAppend(&book, row(kOutcomeWon, 2224)));
    const std::string first = readAll(path_);
    EXPECT_EQ(first,
              std::string(kResultsHeader) + "\n2026-12-15 21:00:00\twon\t222.4\t2\t1\t3\t1\n");
    ASSERT_TRUE(resultsAppend(&book, row(kOutcomeNoLives, 95)));
    const std::string second = readAll(path_);
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(second.substr(first.size()), "2026-12-15 21:00:00\tout of lives\t9.5\t2\t1\t3\t1\n");
    EXPECT_EQ(book.games, 2);
    EXPECT_EQ(resultsBest(book, 1), 2224);

    ResultsBook again = resultsLoad(path_);
    EXPECT_EQ(again.games, 2);
    EXPECT_EQ(again.damaged, 0);
    EXPECT_EQ(resultsBest(again, 1), 2224);
}

TEST_F(ResultsFile, TheBestIsTheShortestWonGameOnly) {
    ResultsBook book = resultsLoad(path_);
    for (const ResultRow& r :
         {row(kOutcomeWon, 3000), row(kOutcomeQuit, 50), row(kOutcomeNoFish, 40),
          row(kOutcomeWon, 2500), row(kOutcomeWon, 2700)}) {
        ASSERT_TRUE(resultsAppend(&book, r));
    }
    EXPECT_EQ(resultsBest(book, 1), 2500);
    EXPECT_EQ(resultsBest(resultsLoad(path_), 1), 2500);
}

TEST(ResultsLines, WhichLinesAreGoodAndWhichDamaged) {
    struct LineRow {
        const char* line;
        bool good;
    };
    const LineRow rows[] = {
        {"2026-12-15 21:00:00\twon\t222.4\t2\t1\t3\t1", true},
        {"d\tout of lives\t0.0\t0\t3\t0\t1", true},
        {"d\tout of fish\t10.9\t12\t0\t0\t5", true},
        {"d\tquit\t1.0\t0\t0\t3\t99", true},
        {"d\tlost\t1.0\t0\t0\t3\t1", false},  // an outcome polar never writes
        {"d\twon\t222\t2\t1\t3\t1", false},   // no tenths
        {"d\twon\t222.45\t2\t1\t3\t1", false},
        {"d\twon\t.4\t2\t1\t3\t1", false},
        {"d\twon\t222.4\t-2\t1\t3\t1", false},
        {"d\twon\t222.4\t2\t4\t3\t1", false},  // more lives lost than a game has
        {"d\twon\t222.4\t2\t1\t4\t1", false},
        {"d\twon\t222.4\t2\t1\t3", false},  // a column short: the level
        {"d\twon\t222.4\t2\t1\t3\t1\textra", false},
        {"\twon\t222.4\t2\t1\t3\t1", false},
        {"d\twon\t2 22.4\t2\t1\t3\t1", false},
        {"d\twon\t222.4\t9999999999\t1\t3\t1", false},
        {"d\twon\t222.4\t2\t1\t3\t0", false},    // levels count from 1
        {"d\twon\t222.4\t2\t1\t3\t100", false},  // more than a campaign holds
        {"d\twon\t222.4\t2\t1\t3\t-1", false},
        {"d\twon\t222.4\t2\t1\t3\t", false},
        {"d\twon\t222.4\t2\t1\t3\t2x", false},
        // Times whose tenths do not fit an int are damage, not a best.
        {"d\twon\t214748363.9\t0\t0\t0\t1", true},
        {"d\twon\t214748364.0\t0\t0\t0\t1", false},
        {"d\twon\t300000000.0\t0\t0\t0\t1", false},
        {"d\twon\t429496730.0\t0\t0\t0\t1", false},
        {"d\twon\t999999999.9\t0\t0\t0\t1", false},
        {"", false},
        {"date\toutcome\tseconds", false},
    };
    for (const LineRow& r : rows) {
        ResultRow parsed;
        EXPECT_EQ(resultsParseLine(r.line, &parsed), r.good) << r.line;
    }
    ResultRow parsed;
    ASSERT_TRUE(resultsParseLine("d\tout of fish\t10.9\t12\t0\t0\t5", &parsed));
    EXPECT_EQ(parsed.outcome, "out of fish");
    EXPECT_EQ(parsed.tenths, 109);
    EXPECT_EQ(parsed.alarms, 12);
    EXPECT_EQ(parsed.level, 5);
    EXPECT_EQ(resultsFormatLine(parsed), "d\tout of fish\t10.9\t12\t0\t0\t5");
}

TEST_F(ResultsFile, DamagedLinesAreSkippedWithOneWarning) {
    const std::string good = "d\twon\t300.0\t0\t0\t3\t1\n";
    const std::string better = "d\twon\t200.5\t0\t0\t3\t1\r\n";  // CR LF
    writeAll(path_, std::string(kResultsHeader) + "\n" + good + "garbage\n" + better +
                        "d\twon\t100.0\t0\t9\t3\t1\n" +  // damaged: not the best
                        "d\twon\t50.0\t0\t0\t3");        // cut short: not the best
    ResultsBook book = resultsLoad(path_);
    EXPECT_EQ(book.games, 2);
    EXPECT_EQ(book.damaged, 3);
    ASSERT_EQ(book.warnings.size(), 1u);
    EXPECT_NE(book.warnings[0].find("skipped 3 damaged lines"), std::string::npos)
        << book.warnings[0];
    EXPECT_TRUE(book.writable);
    EXPECT_EQ(resultsBest(book, 1), 2005);

    // The next game goes on a line of its own after the cut one.
    const std::string before = readAll(path_);
    ASSERT_TRUE(resultsAppend(&book, row(kOutcomeWon, 1500)));
    const std::string after = readAll(path_);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size(), 2), "\n2");
    ResultsBook again = resultsLoad(path_);
    EXPECT_EQ(again.games, 3);
    EXPECT_EQ(again.damaged, 3);
    EXPECT_EQ(resultsBest(again, 1), 1500);
}

TEST_F(ResultsFile, AFileThatIsNotOursIsLeftAloneWithOneWarning) {
    // Even a file holding a single empty line counts as foreign and is not taken for a new, empty
    // one.
    const char* foreign[] = {
        "shopping list\nmilk\teggs\n",
        "date\toutcome\n",  // the start of our header is not our header
        "\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : foreign) {
        SCOPED_TRACE(text);
        writeAll(path_, text);
        ResultsBook book = resultsLoad(path_);
        EXPECT_FALSE(book.writable);
        EXPECT_EQ(book.games, 0);
        ASSERT_EQ(book.warnings.size(), 1u);
        EXPECT_NE(book.warnings[0].find("not a polar results file"), std::string::npos);
        // Cleared so that the check after the append sees only new warnings: the refusal itself
        // must be silent, because loading has already warned.
        book.warnings.clear();
        EXPECT_FALSE(resultsAppend(&book, row(kOutcomeWon, 10)));
        EXPECT_TRUE(book.warnings.empty());
        EXPECT_EQ(readAll(path_), text);
    }
}

TEST_F(ResultsFile, AFolderThatCannotBeWrittenGivesOneWarningAndRecordsNothing) {
    struct Case {
        std::string path;
        const char* what;
    };
    writeAll(folder_ + "/plain", "a file, not a folder\n");
    std::vector<Case> cases = {
        {folder_ + "/missing/results.tsv", "a folder that is not there"},
        {folder_ + "/plain/results.tsv", "a file where the folder should be"},
        {folder_ + "/shelf", "a folder where the file should be"},
    };
    ASSERT_EQ(mkdir((folder_ + "/shelf").c_str(), 0700), 0);
    ASSERT_EQ(mkfifo((folder_ + "/pipe").c_str(), 0600), 0);
    cases.push_back({folder_ + "/pipe", "a named pipe where the file should be"});
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        ASSERT_EQ(mkdir((folder_ + "/locked").c_str(), 0500), 0);
        cases.push_back({folder_ + "/locked/results.tsv", "a folder without write permission"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultsBook book = resultsLoad(c.path);
        EXPECT_FALSE(book.writable);
        ASSERT_EQ(book.warnings.size(), 1u);
        EXPECT_NE(book.warnings[0].find("Cannot write"), std::string::npos) << book.warnings[0];
        book.warnings.clear();
        EXPECT_FALSE(resultsAppend(&book, row(kOutcomeWon, 10)));
        EXPECT_TRUE(book.warnings.empty()) << "one warning in all";
        struct stat status {};
        EXPECT_TRUE(stat(c.path.c_str(), &status) != 0 || S_ISDIR(status.st_mode) ||
                    S_ISFIFO(status.st_mode))
            << "nothing written";
    }
}

TEST_F(ResultsFile, AWriteThatFailsLaterWarnsOnceAndStops) {
    ResultsBook book = resultsLoad(path_);
    ASSERT_TRUE(book.writable);
    // The folder goes away between the start and the end of the game.
    book.path = folder_ + "/gone/results.tsv";
    EXPECT_FALSE(resultsAppend(&book, row(kOutcomeWon, 10)));
    EXPECT_EQ(book.warnings.size(), 1u);
    EXPECT_FALSE(resultsAppend(&book, row(kOutcomeWon, 10)));
    EXPECT_EQ(book.warnings.size(), 1u);
    EXPECT_EQ(resultsBest(book, 1), -1);
}
// Each level keeps its own best; the level played last is remembered.
TEST_F(ResultsFile, EveryLevelHasItsOwnBest) {
    ResultsBook book = resultsLoad(path_);
    struct Game {
        int level;
        const char* outcome;
        int tenths;
    };
    const Game games[] = {
        {1, kOutcomeWon, 900}, {2, kOutcomeWon, 1200}, {2, kOutcomeWon, 1100},
        {1, kOutcomeWon, 950}, {3, kOutcomeQuit, 50},  {2, kOutcomeNoFish, 20},
    };
    for (const Game& g : games) {
        ResultRow r = row(g.outcome, g.tenths);
        r.level = g.level;
        ASSERT_TRUE(resultsAppend(&book, r));
    }
    for (const ResultsBook& b : {book, resultsLoad(path_)}) {
        EXPECT_EQ(resultsBest(b, 1), 900);
        EXPECT_EQ(resultsBest(b, 2), 1100);
        EXPECT_EQ(resultsBest(b, 3), -1) << "a quit is no win";
        EXPECT_FALSE(resultsWon(b, 3));
        EXPECT_TRUE(resultsWon(b, 2));
        EXPECT_EQ(b.lastLevel, 2);
        EXPECT_EQ(b.games, 6);
    }
}

// A file from before levels: its games are the first level's, and the next
// game written rewrites it once with the level column, every old line kept
// (damaged ones as they were), then appends.
TEST_F(ResultsFile, AFileFromBeforeLevelsCountsAsTheFirstLevelAndIsUpgraded) {
    struct Case {
        const char* what;
        std::string before;  // after the old header line
        int games;
        int damaged;
        int best;
        std::string after;  // after the new header line, before the new game
    };
    const Case cases[] = {
        {"no games yet", "", 0, 0, -1, ""},
        {"two games", "a\twon\t300.0\t0\t0\t3\nb\tquit\t1.0\t0\t0\t3\n", 2, 0, 3000,
         "a\twon\t300.0\t0\t0\t3\t1\nb\tquit\t1.0\t0\t0\t3\t1\n"},
        {"CR LF and a damaged line",
         "a\twon\t300.0\t0\t0\t3\r\ngarbage\nb\twon\t250.0\t1\t0\t3\r\n", 2, 1, 2500,
         "a\twon\t300.0\t0\t0\t3\t1\ngarbage\nb\twon\t250.0\t1\t0\t3\t1\n"},
        {"a line already with a level is damaged there", "a\twon\t300.0\t0\t0\t3\t2\n", 0, 1, -1,
         "a\twon\t300.0\t0\t0\t3\t2\n"},
        {"a last line cut short", "a\twon\t300.0\t0\t0\t3\nb\twon\t1", 1, 1, 3000,
         "a\twon\t300.0\t0\t0\t3\t1\nb\twon\t1\n"},
        {"a last line cut short after its CR", "a\twon\t300.0\t0\t0\t3\n\r", 1, 1, 3000,
         "a\twon\t300.0\t0\t0\t3\t1\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(path_, std::string(kResultsHeaderWithoutLevel) + "\n" + c.before);
        ResultsBook book = resultsLoad(path_);
        EXPECT_TRUE(book.writable);
        EXPECT_EQ(book.games, c.games);
        EXPECT_EQ(book.damaged, c.damaged);
        EXPECT_EQ(resultsBest(book, 1), c.best);
        EXPECT_EQ(resultsBest(book, 2), -1);
        // Reading changes nothing.
        EXPECT_EQ(readAll(path_), std::string(kResultsHeaderWithoutLevel) + "\n" + c.before);

        ResultRow second = row(kOutcomeWon, 700);
        second.level = 2;
        ASSERT_TRUE(resultsAppend(&book, second));
        const std::string upgraded = std::string(kResultsHeader) + "\n" + c.after +
                                     "2026-12-15 21:00:00\twon\t70.0\t2\t1\t3\t2\n";
        EXPECT_EQ(readAll(path_), upgraded);
        // Another game that read the old header before the upgrade compares
        // the header again when it writes: no second upgrade, its line added.
        ResultsBook other = resultsLoad(path_);
        EXPECT_EQ(resultsBest(other, 1), c.best);
        EXPECT_EQ(resultsBest(other, 2), 700);
        ASSERT_TRUE(resultsAppend(&book, row(kOutcomeQuit, 10)));
        EXPECT_EQ(readAll(path_), upgraded + "2026-12-15 21:00:00\tquit\t1.0\t2\t1\t3\t1\n");
        struct stat status {};
        EXPECT_NE(stat((path_ + ".new").c_str(), &status), 0) << "nothing left beside it";
    }
}

// Only the whole old header is upgraded: a header that merely starts like it
// is someone else's file.
TEST_F(ResultsFile, AHeaderThatOnlyStartsLikeOursIsNotUpgraded) {
    for (const std::string& header : {std::string(kResultsHeaderWithoutLevel) + "\tnotes",
                                      std::string(kResultsHeaderWithoutLevel) + "\tleve",
                                      std::string(kResultsHeaderWithoutLevel).substr(0, 20)}) {
        SCOPED_TRACE(header);
        const std::string text = header + "\na\twon\t300.0\t0\t0\t3\n";
        writeAll(path_, text);
        ResultsBook book = resultsLoad(path_);
        EXPECT_FALSE(book.writable);
        EXPECT_FALSE(resultsAppend(&book, row(kOutcomeWon, 10)));
        EXPECT_EQ(readAll(path_), text);
    }
}

// Games that all read a file from before levels and end at once: one of them
// upgrades it, the others find the new header under the lock and only add
// their lines; no game's line and no old line is lost or doubled.
TEST_F(ResultsFile, GamesEndingAtOnceUpgradeAnOldFileOnce) {
    constexpr int kGames = 6;
    writeAll(path_, std::string(kResultsHeaderWithoutLevel) +
                        "\na\twon\t300.0\t0\t0\t3\nb\tquit\t1.0\t0\t0\t3\n");
    // Every game read the file before any of them ended: each child has its
    // own copy of this book, with the old header's two games.
    const ResultsBook read = resultsLoad(path_);
    ASSERT_EQ(read.games, 2);
    ASSERT_TRUE(runAtOnce(kGames, [&read](int index) {
        ResultsBook book = read;
        ResultRow r = row(kOutcomeWon, 100 + index);
        r.level = index + 1;
        return resultsAppend(&book, r);
    }));
    const std::string text = readAll(path_);
    EXPECT_EQ(text.substr(0, text.find('\n')), kResultsHeader);
    EXPECT_EQ(text.find(kResultsHeaderWithoutLevel + std::string("\n")), std::string::npos);
    EXPECT_NE(text.find("\na\twon\t300.0\t0\t0\t3\t1\nb\tquit\t1.0\t0\t0\t3\t1\n"),
              std::string::npos);
    const ResultsBook book = resultsLoad(path_);
    EXPECT_EQ(book.games, 2 + kGames);
    EXPECT_EQ(book.damaged, 0);
    for (int level = 1; level <= kGames; ++level) {
        EXPECT_EQ(resultsBest(book, level), level == 1 ? 100 : 100 + level - 1) << level;
    }
}

// A time too long for the best is one damaged line with its warning, and
// the best comes from the good lines.
TEST_F(ResultsFile, ATimeTooLongIsADamagedLineNotTheBest) {
    writeAll(path_, std::string(kResultsHeader) + "\n" + "d\twon\t429496730.0\t0\t0\t3\t1\n" +
                        "d\twon\t300000000.0\t0\t0\t3\t1\n" + "d\twon\t222.4\t0\t0\t3\t1\n");
    const ResultsBook book = resultsLoad(path_);
    EXPECT_EQ(resultsBest(book, 1), 2224);
    EXPECT_EQ(book.games, 1);
    EXPECT_EQ(book.damaged, 2);
    ASSERT_EQ(book.warnings.size(), 1u);
    EXPECT_NE(book.warnings[0].find("skipped 2 damaged lines"), std::string::npos);
}

// Two first games ending at once, three hundred times over: the header is
// written once every time, and both games are in the file.
TEST_F(ResultsFile, TwoFirstGamesEndingAtOnceWriteOneHeader) {
    constexpr int kPairs = 300;
    int good = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
        unlink(path_.c_str());
        const std::string path = path_;
        ASSERT_TRUE(runAtOnce(2, [&path](int index) {
            ResultsBook book = resultsLoad(path);
            return resultsAppend(&book, row(index == 0 ? kOutcomeWon : kOutcomeQuit, 100));
        }));
        const ResultsBook book = resultsLoad(path_);
        good += book.games == 2 && book.damaged == 0 && book.warnings.empty();
    }
    EXPECT_EQ(good, kPairs);
}

// Two games recording many games each at once: every line is whole and
// none is lost.
TEST_F(ResultsFile, TwoGamesRecordingAtOnceLoseNothing) {
    constexpr int kRounds = 200;
    const std::string path = path_;
    ASSERT_TRUE(runAtOnce(2, [&path](int index) {
        ResultsBook book = resultsLoad(path);
        for (int round = 0; round < kRounds; ++round) {
            if (!resultsAppend(&book, row(kOutcomeWon, 1000 + index * kRounds + round))) {
                return false;
            }
        }
        return true;
    }));
    const ResultsBook book = resultsLoad(path_);
    EXPECT_EQ(book.games, 2 * kRounds);
    EXPECT_EQ(book.damaged, 0);
    EXPECT_EQ(resultsBest(book, 1), 1000);
}
}  // namespace
