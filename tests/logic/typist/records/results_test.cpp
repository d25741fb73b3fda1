// The results file: appending (header first), reading it back with the best
// at each pace, damaged lines, a file that is not ours and a folder that
// cannot be written, each with exactly one warning.
#include "records/results.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "records/results_lines_cases.h"
#include "records/storage.h"
#include "test_files.h"

namespace {
// A scratch folder of its own for each test, as the game's working directory.
class ResultsFile : public testing::Test {
protected:
    // mkdtemp writes the folder's real name over the XXXXXX, so the pattern has to be a writable
    // array and not a string constant. The storage directory is state shared by the whole process;
    // path_ is taken after it is set, since Storage_Path builds on whatever directory stands at
    // that moment.
    void SetUp() override {
        char pattern[] = "/tmp/typist_results_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        Storage_SetDirectory(folder_.c_str());
        path_ = Storage_Path(kResultsFileName);
    }
    // The write permission is given back before rm runs, because entries cannot be removed from a
    // folder that lacks it. The storage directory goes back to "." so that the next test does not
    // start out pointing at a deleted folder.
    void TearDown() override {
        chmod(folder_.c_str(), 0700);
        Storage_SetDirectory(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }
    // The characters follow from the speed: at 60 seconds and five characters a word, a wpm of 20
    // needs 100 characters and 31 needs 155. The pace text is the same for each step, and mode is
    // not given here, so it keeps the default that is written out as "All".
    static ResultRow Row(int step, int wpm) {
        ResultRow row{"2026-12-15 21:00:00", "Pace", step, 60, 10, 2, wpm * 5, 1, wpm, 98};
        return row;
    }
    std::string folder_;
    std::string path_;
};

// A directory given with a slash at its end must not yield a double one, "." adds no prefix at
// all, and an empty directory is read back as ".". TearDown undoes these settings.
TEST_F(ResultsFile, PathsComeFromTheStorageFolder) {
    EXPECT_EQ(path_, folder_ + "/results.tsv");
    Storage_SetDirectory((folder_ + "/").c_str());
    EXPECT_EQ(Storage_Path("pace.txt"), folder_ + "/pace.txt");
    Storage_SetDirectory(".");
    EXPECT_EQ(Storage_Path("pace.txt"), "pace.txt");
    Storage_SetDirectory("");
    EXPECT_EQ(Storage_Directory(), ".");
}

TEST_F(ResultsFile, AppendWritesTheHeaderOnceAndNeverTouchesEarlierLines) {
    ResultsBook book = Results_Load(path_);
    EXPECT_TRUE(book.writable);
    EXPECT_TRUE(book.warnings.empty());
    EXPECT_EQ(book.games, 0);

    ASSERT_TRUE(Results_Append(&book, Row(5, 20)));
    const std::string first = ReadAll(path_);
    EXPECT_EQ(first, std::string(kResultsHeader) +
                         "\n2026-12-15 21:00:00\tPace\t5\t60\t10\t2\t100\t1\t20\t98\tAll\n");
    // Comparing the new file's first bytes with the whole earlier text shows that the second
    // append changed nothing before its own line; what follows must be one row without a second
    // header.
    ASSERT_TRUE(Results_Append(&book, Row(5, 31)));
    const std::string second = ReadAll(path_);
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(second.substr(first.size()),
              "2026-12-15 21:00:00\tPace\t5\t60\t10\t2\t155\t1\t31\t98\tAll\n");
    EXPECT_EQ(book.games, 2);
    EXPECT_TRUE(book.warnings.empty());

    // The counts above are those the book kept in memory while appending. Loading afresh shows
    // that the file itself holds the same two games, with 31 as the best of 20 and 31.
    ResultsBook again = Results_Load(path_);
    EXPECT_EQ(again.games, 2);
    EXPECT_EQ(again.damaged, 0);
    EXPECT_EQ(Results_Best(again, 5), 31);
}

TEST_F(ResultsFile, TheRowOfAGameCarriesItsFigures) {
    // The figures are words, escaped, characters, wrong and seconds. The seconds are cut and not
    // rounded, so 61.7 gives 61, and the accuracy is 23 right out of 23 + 2 strokes, which is 92
    // percent.
    GameTally tally{4, 1, 23, 2, 61.7};
    ResultRow row = Results_RowFor(tally, 8);
    EXPECT_EQ(row.pace, "Average");
    EXPECT_EQ(row.step, 8);
    EXPECT_EQ(row.seconds, 61);
    EXPECT_EQ(row.words, 4);
    EXPECT_EQ(row.escaped, 1);
    EXPECT_EQ(row.characters, 23);
    EXPECT_EQ(row.wrong, 2);
    EXPECT_EQ(row.wpm, Tally_Wpm(tally));
    EXPECT_EQ(row.accuracy, 92);
    // Nineteen characters is the length of "2026-12-15 21:00:00". The clock supplies the value, so
    // just its length can be checked.
    EXPECT_EQ(row.date.size(), 19u);
    // Formatting and parsing must be each other's inverse, or a recorded game would come back as a
    // damaged line or with other figures.
    ResultRow back{};
    ASSERT_TRUE(Results_ParseLine(Results_FormatLine(row), &back));
    EXPECT_EQ(back.date, row.date);
    EXPECT_EQ(back.wpm, row.wpm);
    EXPECT_EQ(back.accuracy, row.accuracy);
}

// The table is shared with the browser build's run under node
// (tests/web/results_lines_node.cpp), where long is 32 bits wide.
TEST(ResultsLines, WhichLinesAreGoodAndWhichDamaged) {
    for (const ResultsLineCase& row : kResultsLineCases) {
        ResultRow parsed{};
        EXPECT_EQ(Results_ParseLine(row.line, &parsed), row.good) << row.line;
    }
}

TEST_F(ResultsFile, DamagedLinesAreSkippedWithOneWarningAndTheBestIsPerPace) {
    const std::string good5 = "d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\n";
    const std::string better5 = "d\tLearner\t5\t60\t10\t2\t50\t1\t14\t98\r\n";  // CR LF
    const std::string good25 = "d\tZindle\t25\t60\t10\t2\t50\t1\t40\t98\n";
    // Good and bad lines alternate, so a bad one must not end the reading. The three damaged are
    // "garbage", the accuracy of 101 and the last line, which stops after its ninth column. The
    // speeds 99 and 77 on the bad lines are both above the good 40, so accepting either would show
    // up in the best at step 25.
    WriteAll(path_, std::string(kResultsHeader) + "\n" + good5 + "garbage\n" + better5 +
                        "d\tZindle\t25\t60\t10\t2\t50\t1\t99\t101\n" + good25 +
                        "d\tZindle\t25\t60\t10\t2\t50\t1\t77");  // cut short
    ResultsBook book = Results_Load(path_);
    EXPECT_EQ(book.games, 3);
    EXPECT_EQ(book.damaged, 3);
    ASSERT_EQ(book.warnings.size(), 1u);
    EXPECT_NE(book.warnings[0].find("3 damaged lines"), std::string::npos) << book.warnings[0];
    EXPECT_TRUE(book.writable);
    EXPECT_EQ(Results_Best(book, 5), 14);
    EXPECT_EQ(Results_Best(book, 25), 40);  // not the 77 of the cut line
    // A pace without a good game gives -1, which no real speed can be, since negative speeds are
    // refused on parsing.
    EXPECT_EQ(Results_Best(book, 9), -1);

    // The next game goes on a line of its own after the cut one.
    const std::string before = ReadAll(path_);
    // The file ends in the middle of a line, so the append has to put a line end first. The "2"
    // checked after it is the first digit of the new row's date. Without that line end the new row
    // would be glued to the cut one and both would be lost as a single damaged line.
    ASSERT_TRUE(Results_Append(&book, Row(25, 45)));
    const std::string after = ReadAll(path_);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size(), 2), "\n2");
    EXPECT_EQ(Results_Best(book, 25), 45);
    // The damaged count stays at 3: the cut line is still there and still bad, but it took nothing
    // else with it.
    ResultsBook again = Results_Load(path_);
    EXPECT_EQ(again.games, 4);
    EXPECT_EQ(again.damaged, 3);
    EXPECT_EQ(Results_Best(again, 25), 45);
}

TEST_F(ResultsFile, AFileThatIsNotOursIsLeftAloneWithOneWarning) {
    // Anything whose first line is not a known header counts as foreign, even a file holding one
    // empty line. Such a file is unlike a missing one, which is writable and gets a header on the
    // first append.
    const char* foreign[] = {
        "shopping list\nmilk\teggs\n",
        "date\tpace\n",  // the start of our header is not our header
        "\n",
        "\x89PNG\r\n\x1a\n",
    };
    for (const char* text : foreign) {
        SCOPED_TRACE(text);
        WriteAll(path_, text);
        ResultsBook book = Results_Load(path_);
        EXPECT_FALSE(book.writable);
        EXPECT_EQ(book.games, 0);
        ASSERT_EQ(book.warnings.size(), 1u);
        EXPECT_NE(book.warnings[0].find("not a typist results file"), std::string::npos);
        // Clearing the list makes a second warning visible: a book that was found unwritable at
        // loading must refuse the append silently, having already told the player.
        book.warnings.clear();
        EXPECT_FALSE(Results_Append(&book, Row(5, 10)));
        EXPECT_TRUE(book.warnings.empty());
        EXPECT_EQ(ReadAll(path_), text);
    }
}

TEST_F(ResultsFile, AFolderThatCannotBeWrittenGivesOneWarningAndRecordsNothing) {
    struct Case {
        std::string path;
        const char* what;
    };
    // This plain file has to exist before the loop, as the second case uses it as if it were a
    // folder. The shelf folder is made after the list, which is early enough because nothing is
    // loaded until the loop.
    WriteAll(folder_ + "/plain", "a file, not a folder\n");
    std::vector<Case> cases = {
        {folder_ + "/missing/results.tsv", "a folder that is not there"},
        {folder_ + "/plain/results.tsv", "a file where the folder should be"},
        {folder_ + "/shelf", "a folder where the file should be"},
    };
    ASSERT_EQ(mkdir((folder_ + "/shelf").c_str(), 0700), 0);
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        // Mode 0500 lets the folder be read and entered but not written, so the missing file is
        // noticed and creating it is what fails. TearDown can still remove the empty folder, since
        // that needs write permission on its parent.
        ASSERT_EQ(mkdir((folder_ + "/locked").c_str(), 0500), 0);
        cases.push_back({folder_ + "/locked/results.tsv", "a folder without write permission"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResultsBook book = Results_Load(c.path);
        EXPECT_FALSE(book.writable);
        ASSERT_EQ(book.warnings.size(), 1u);
        EXPECT_NE(book.warnings[0].find("cannot write"), std::string::npos) << book.warnings[0];
        book.warnings.clear();
        EXPECT_FALSE(Results_Append(&book, Row(5, 10)));
        EXPECT_TRUE(book.warnings.empty()) << "one warning in all";
        struct stat status {};
        // In most cases the path must still lead to nothing. The shelf case is the exception, as
        // its path existed all along, so there it is enough that it is still a folder.
        EXPECT_TRUE(stat(c.path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
            << "nothing written";
    }
}

TEST(ResultsLines, TheModeColumnAndLinesFromBeforeIt) {
    struct Row {
        const char* line;
        bool good;
        const char* mode;
    };
    // The mode is an optional eleventh column: absent means All, but once its tab is there the
    // text must match a known mode exactly, capitals included. An empty mode and a twelfth column
    // are both damage.
    const Row rows[] = {
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\tAll", true, kModeAll},
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\tWeak keys", true, kModeWeakKeys},
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98", true, kModeAll},  // before the column
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\t", false, ""},
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\tweak keys", false, ""},
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\tAll\tAll", false, ""},
    };
    for (const Row& row : rows) {
        ResultRow parsed{};
        ASSERT_EQ(Results_ParseLine(row.line, &parsed), row.good) << row.line;
        // Bad lines end here, so the empty mode in their rows is never compared.
        if (row.good) {
            EXPECT_EQ(parsed.mode, row.mode) << row.line;
            // A ten-column line is formatted again with its mode written out, and must then read
            // back as the same mode.
            ResultRow back{};
            ASSERT_TRUE(Results_ParseLine(Results_FormatLine(parsed), &back));
            EXPECT_EQ(back.mode, row.mode);
        }
    }
    // Leaving out the last argument records the game as All.
    GameTally tally{4, 1, 23, 2, 61.7};
    EXPECT_EQ(Results_RowFor(tally, 8).mode, kModeAll);
    EXPECT_EQ(Results_RowFor(tally, 8, kModeWeakKeys).mode, kModeWeakKeys);
}

TEST_F(ResultsFile, AFileFromBeforeTheModeColumnReadsAndGetsTheNewHeaderKeepingItsLines) {
    const std::string lines =
        "2026-01-01 10:00:00\tLearner\t4\t60\t10\t2\t50\t1\t10\t98\n"
        "2026-01-02 10:00:00\tLearner\t4\t60\t10\t2\t50\t1\t12\t97\n";
    WriteAll(path_, std::string(kResultsOldHeader) + "\n" + lines);
    ResultsBook book = Results_Load(path_);
    EXPECT_TRUE(book.writable);
    EXPECT_TRUE(book.warnings.empty());
    EXPECT_EQ(book.games, 2);
    EXPECT_EQ(Results_Best(book, 4), 12);
    // The best so far is 12, from rows without a mode. The appended row carries a mode other than
    // the default, so a lost or defaulted column would show in the text compared below.
    ResultRow row = Row(4, 20);
    row.mode = kModeWeakKeys;
    ASSERT_TRUE(Results_Append(&book, row));
    // Just the header line is replaced. The two earlier rows keep their ten columns and are not
    // filled up with a mode, which is fine because both lengths parse, as the damaged count of 0
    // confirms.
    EXPECT_EQ(ReadAll(path_), std::string(kResultsHeader) + "\n" + lines +
                                  "2026-12-15 21:00:00\tPace\t4\t60\t10\t2\t100\t1\t20\t98\tWeak "
                                  "keys\n");
    ResultsBook again = Results_Load(path_);
    EXPECT_EQ(again.games, 3);
    EXPECT_EQ(again.damaged, 0);
    EXPECT_FALSE(again.oldHeader);
}

TEST_F(ResultsFile, TheLastThirtyGamesOfEachPaceAreKeptForTheChart) {
    std::string text = std::string(kResultsHeader) + "\n";
    // The speed equals the game's number, so it tells which games were kept. The other figures
    // stay in range: the day is game % 28 + 1, which makes game 40 the 13th, and the accuracy is
    // 60 + game % 41, which reaches 100 at game 40 and never passes it.
    for (int game = 1; game <= 40; ++game) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "2026-12-%02d 10:00:00\tLearner\t4\t60\t1\t0\t5\t0\t%d\t%d\tAll\n",
                      game % 28 + 1, game, 60 + game % 41);
        text += line;
    }
    // One game at another pace comes last in the file. It must neither push out a game of step 4
    // nor appear among them.
    text += "2026-12-30 10:00:00\tFast\t15\t60\t1\t0\t5\t0\t77\t100\tAll\n";
    WriteAll(path_, text);
    ResultsBook book = Results_Load(path_);
    const std::deque<RecentGame>& learner = Results_Recent(book, 4);
    // This stops the test when the size is wrong, before front() and back() are used on a list
    // that might be empty. Of 40 games the last 30 are numbers 11 to 40, in the order of the file
    // and not of their dates, which start over within the month.
    ASSERT_EQ(learner.size(), static_cast<size_t>(kRecentGames));
    EXPECT_EQ(learner.front().wpm, 11) << "the oldest kept is the 11th of 40";
    EXPECT_EQ(learner.back().wpm, 40);
    EXPECT_EQ(learner.back().accuracy, 100);
    EXPECT_EQ(learner.back().date, "2026-12-13 10:00:00");
    ASSERT_EQ(Results_Recent(book, 15).size(), 1u);
    EXPECT_TRUE(Results_Recent(book, 25).empty());
    // A game played now joins the end, the oldest leaves.
    ASSERT_TRUE(Results_Append(&book, Row(4, 99)));
    EXPECT_EQ(Results_Recent(book, 4).size(), static_cast<size_t>(kRecentGames));
    EXPECT_EQ(Results_Recent(book, 4).front().wpm, 12);
    EXPECT_EQ(Results_Recent(book, 4).back().wpm, 99);
}

TEST_F(ResultsFile, AWriteThatFailsLaterWarnsOnceAndStops) {
    ResultsBook book = Results_Load(path_);
    ASSERT_TRUE(book.writable);
    // The folder goes away between the start and the end of the game.
    book.path = folder_ + "/gone/results.tsv";
    EXPECT_FALSE(Results_Append(&book, Row(5, 10)));
    EXPECT_EQ(book.warnings.size(), 1u);
    EXPECT_FALSE(Results_Append(&book, Row(5, 10)));
    EXPECT_EQ(book.warnings.size(), 1u);
    EXPECT_EQ(Results_Best(book, 5), -1);
}
// A named pipe in the file's place: start-up goes on at once, with one
// warning, and nothing is recorded.
TEST_F(ResultsFile, ANamedPipeInTheFilesPlaceNeitherBlocksNorIsWritten) {
    // Opening a pipe for reading normally waits until someone opens it for writing, so a plain
    // open here would hang the game at start-up. The calls therefore run through
    // ReturnsBesideAPipe, which reports whether they came back.
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    ResultsBook book;
    ASSERT_TRUE(ReturnsBesideAPipe(path_, [&] { book = Results_Load(path_); }))
        << "reading the results waited on the pipe";
    EXPECT_FALSE(book.writable);
    ASSERT_EQ(book.warnings.size(), 1u);
    EXPECT_NE(book.warnings[0].find("not a plain file"), std::string::npos) << book.warnings[0];
    book.warnings.clear();
    // It starts as true so that the check for false proves the append really gave that answer.
    bool appended = true;
    ASSERT_TRUE(ReturnsBesideAPipe(path_, [&] { appended = Results_Append(&book, Row(5, 10)); }));
    EXPECT_FALSE(appended);
    EXPECT_TRUE(book.warnings.empty());
    // A pipe put there after start-up is refused when the game ends.
    ResultsBook late;
    // The pipe is taken away so that the second book loads with no file there and is writable,
    // then put back before the append. This time the append has to find the pipe itself, and so it
    // is the one that gives the warning.
    ASSERT_EQ(unlink(path_.c_str()), 0);
    late = Results_Load(path_);
    ASSERT_TRUE(late.writable);
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    ASSERT_TRUE(ReturnsBesideAPipe(path_, [&] { appended = Results_Append(&late, Row(5, 10)); }));
    EXPECT_FALSE(appended);
    ASSERT_EQ(late.warnings.size(), 1u);
    EXPECT_NE(late.warnings[0].find("not a plain file"), std::string::npos) << late.warnings[0];
}

// Games of two first runs ending at the same moment: each finds no file, and
// still the file gets one header and both games' lines. Several writers are
// released at once, many times over, to meet the moment.
TEST_F(ResultsFile, FirstRunsEndingAtOnceWriteOneHeader) {
    constexpr int kWriters = 6;
    constexpr int kRounds = 40;
    const std::string header = std::string(kResultsHeader) + "\n";
    for (int round = 0; round < kRounds; ++round) {
        const std::string path = folder_ + "/race" + std::to_string(round) + ".tsv";
        int gate[2];
        // The pipe is a starting gate through which nothing is ever written. A read from it
        // returns 0 once all copies of the write end are closed, in the parent and in the
        // children.
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> writers;
        for (int w = 0; w < kWriters; ++w) {
            const pid_t pid = fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                // The child inherited a copy of the write end. If it kept it open, its own read
                // below would never return, and neither would those of the other writers.
                close(gate[1]);
                ResultsBook book = Results_Load(path);  // at start-up: no file yet
                char go = 0;
                // Returns when the parent closes its end: all writers at once.
                const bool released = read(gate[0], &go, 1) == 0;
                // _exit leaves at once, without returning into the test: a child that went on
                // would fork writers of its own and run TearDown on the folder the others still
                // use. The result travels back as the exit status, 0 for a recorded game. Speeds
                // run from 10 to 15, so each writer's row is different.
                _exit(released && Results_Append(&book, Row(5, 10 + w)) ? 0 : 1);
            }
            writers.push_back(pid);
        }
        // Closing the write end is what releases the writers, so it has to come before the
        // waiting; the other way round, parent and children would wait for each other.
        close(gate[0]);
        close(gate[1]);
        for (const pid_t pid : writers) {
            int status = 0;
            ASSERT_EQ(waitpid(pid, &status, 0), pid);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string text = ReadAll(path);
        // The header must stand at the very start, and the search from position 1 skips that one,
        // so any hit is a second header. The counts below then show that no row was lost or mixed
        // with another: six games, none damaged.
        ASSERT_EQ(text.compare(0, header.size(), header), 0) << text;
        ASSERT_EQ(text.find(header, 1), std::string::npos) << "round " << round << ":\n" << text;
        ResultsBook book = Results_Load(path);
        EXPECT_EQ(book.games, kWriters);
        EXPECT_EQ(book.damaged, 0);
    }
}
// A game started on a file from before the mode column gives it the new
// header when it records; what the file holds by then decides what happens.
// The case is the second row: another game upgraded it first, and
// the new header begins with the old one.
TEST_F(ResultsFile, TheHeaderUpgradeLooksAtTheWholeHeaderWhenItWrites) {
    const std::string line = "2026-01-01 10:00:00\tLearner\t4\t60\t10\t2\t50\t1\t10\t98\n";
    // The row has a fixed date, so its text can be worked out beforehand and the whole file
    // compared byte for byte.
    const std::string added = Results_FormatLine(Row(4, 20)) + "\n";
    struct Case {
        const char* what;
        std::string atWrite;  // the file when the game records
        bool recorded;
        std::string after;
    };
    const std::string oldHeader = std::string(kResultsOldHeader) + "\n";
    const std::string newHeader = std::string(kResultsHeader) + "\n";
    const Case cases[] = {
        {"as it was read", oldHeader + line, true, newHeader + line + added},
        {"upgraded by another game", newHeader + line, true, newHeader + line + added},
        {"a header that only begins with the old one",
         std::string(kResultsOldHeader) + "\tnotes\n" + line, false,
         std::string(kResultsOldHeader) + "\tnotes\n" + line},
        {"someone else's file", "shopping list\n", false, "shopping list\n"},
        // Read as ours at start-up, so upgraded as any: the game's line
        // starts a line of its own.
        {"the old header alone, its line end cut off", kResultsOldHeader, true, newHeader + added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads the book from the same old file and then swaps the contents behind its
        // back, as another program could between start-up and the end of a game. The book's
        // oldHeader flag is stale by the time of the append, so what is in the file has to decide.
        WriteAll(path_, oldHeader + line);
        ResultsBook book = Results_Load(path_);
        ASSERT_TRUE(book.oldHeader);
        WriteAll(path_, c.atWrite);
        EXPECT_EQ(Results_Append(&book, Row(4, 20)), c.recorded);
        EXPECT_EQ(ReadAll(path_), c.after);
        // A refused append leaves one warning, while an upgrade done by this game or by another is
        // no cause for any.
        EXPECT_EQ(book.warnings.size(), c.recorded ? 0u : 1u);
        if (c.recorded) {
            const ResultsBook again = Results_Load(path_);
            // The text after << is evaluated just when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(again.warnings.empty()) << again.warnings.front();
            // Two games where the earlier line was in the file at the time of writing, the old one
            // and the new; one where the file held just the cut-off header.
            EXPECT_EQ(again.games, c.atWrite.find(line) != std::string::npos ? 2 : 1);
        }
    }
}
}  // namespace
