// The results file: appending (header first), reading it back with the best
// at each pace, damaged lines, a file that is not ours and a folder that
// cannot be written, each with exactly one warning.
#include "records/results.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "records/storage.h"
#include "test_files.h"

namespace {
// A scratch folder of its own for each test, as the game's working directory.
class ResultsFile : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_results_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        Storage_SetDirectory(folder_.c_str());
        path_ = Storage_Path(kResultsFileName);
    }
    void TearDown() override {
        chmod(folder_.c_str(), 0700);
        Storage_SetDirectory(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }
    static ResultRow Row(int step, int wpm) {
        ResultRow row{"2026-12-15 21:00:00", "Pace", step, 60, 10, 2, wpm * 5, 1, wpm, 98};
        return row;
    }
    std::string folder_;
    std::string path_;
};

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
                         "\n2026-12-15 21:00:00\tPace\t5\t60\t10\t2\t100\t1\t20\t98\n");
    ASSERT_TRUE(Results_Append(&book, Row(5, 31)));
    const std::string second = ReadAll(path_);
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(second.substr(first.size()),
              "2026-12-15 21:00:00\tPace\t5\t60\t10\t2\t155\t1\t31\t98\n");
    EXPECT_EQ(book.games, 2);
    EXPECT_TRUE(book.warnings.empty());

    ResultsBook again = Results_Load(path_);
    EXPECT_EQ(again.games, 2);
    EXPECT_EQ(again.damaged, 0);
    EXPECT_EQ(Results_Best(again, 5), 31);
}

TEST_F(ResultsFile, TheRowOfAGameCarriesItsFigures) {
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
    EXPECT_EQ(row.date.size(), 19u);
    ResultRow back{};
    ASSERT_TRUE(Results_ParseLine(Results_FormatLine(row), &back));
    EXPECT_EQ(back.date, row.date);
    EXPECT_EQ(back.wpm, row.wpm);
    EXPECT_EQ(back.accuracy, row.accuracy);
}

TEST(ResultsLines, WhichLinesAreGoodAndWhichDamaged) {
    struct LineRow {
        const char* line;
        bool good;
    };
    const LineRow rows[] = {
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
        {"d\tLearner\t5\t60\t10\t2\t50\t1\t99999999999\t98", false},
        {"", false},
        {"date\tpace\tstep", false},
    };
    for (const LineRow& row : rows) {
        ResultRow parsed{};
        EXPECT_EQ(Results_ParseLine(row.line, &parsed), row.good) << row.line;
    }
}

TEST_F(ResultsFile, DamagedLinesAreSkippedWithOneWarningAndTheBestIsPerPace) {
    const std::string good5 = "d\tLearner\t5\t60\t10\t2\t50\t1\t10\t98\n";
    const std::string better5 = "d\tLearner\t5\t60\t10\t2\t50\t1\t14\t98\r\n";  // CR LF
    const std::string good25 = "d\tZindle\t25\t60\t10\t2\t50\t1\t40\t98\n";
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
    EXPECT_EQ(Results_Best(book, 9), -1);

    // The next game goes on a line of its own after the cut one.
    const std::string before = ReadAll(path_);
    ASSERT_TRUE(Results_Append(&book, Row(25, 45)));
    const std::string after = ReadAll(path_);
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(after.substr(before.size(), 2), "\n2");
    EXPECT_EQ(Results_Best(book, 25), 45);
    ResultsBook again = Results_Load(path_);
    EXPECT_EQ(again.games, 4);
    EXPECT_EQ(again.damaged, 3);
    EXPECT_EQ(Results_Best(again, 25), 45);
}

TEST_F(ResultsFile, AFileThatIsNotOursIsLeftAloneWithOneWarning) {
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
    WriteAll(folder_ + "/plain", "a file, not a folder\n");
    std::vector<Case> cases = {
        {folder_ + "/missing/results.tsv", "a folder that is not there"},
        {folder_ + "/plain/results.tsv", "a file where the folder should be"},
        {folder_ + "/shelf", "a folder where the file should be"},
    };
    ASSERT_EQ(mkdir((folder_ + "/shelf").c_str(), 0700), 0);
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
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
        EXPECT_TRUE(stat(c.path.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
            << "nothing written";
    }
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
}  // namespace
