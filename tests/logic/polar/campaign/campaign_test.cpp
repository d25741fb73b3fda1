// The campaign's table of levels, and which levels a player's results open.
#include "campaign/campaign.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "map/level_file.h"

namespace {

// campaignParse is handed the table's text itself; this path shows up as the start of each warning
// it gives, so the expected strings below must change along with it.
const char* const kPath = "levels/campaign.tsv";

// Each case parses one text and compares the level names and the warnings as whole lists, so
// order, count and exact wording all matter. A text that yields no usable level must still give a
// campaign of one level, the built-in one, together with a warning that says so.
TEST(CampaignTable, GoodAndBadTables) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;  // the campaign read
        std::vector<std::string> warnings;
    };
    // Ends in a bare line feed, which is why the CR LF case puts its own header line together.
    const std::string head = std::string(kCampaignHeader) + "\n";
    const Case cases[] = {
        {"two levels",
         head + "a.tmx\tThe Harbour\nb.tmx\tThe Bridges\n",
         {"The Harbour", "The Bridges"},
         {}},
        {"CR LF, a blank line, no last line end",
         std::string(kCampaignHeader) + "\r\na.tmx\tThe Harbour\r\n\r\nb.tmx\tThe Bridges",
         {"The Harbour", "The Bridges"},
         {}},
        {"not a table",
         "hello\na.tmx\tThe Harbour\n",
         {kBuiltInLevelName},
         {"levels/campaign.tsv is not a campaign table (line 1 is not \"file\tname\"); playing "
          "the built-in level alone"}},
        {"empty",
         "",
         {kBuiltInLevelName},
         {"levels/campaign.tsv names no level; playing the built-in level alone"}},
        {"header only",
         head,
         {kBuiltInLevelName},
         {"levels/campaign.tsv names no level; playing the built-in level alone"}},
        {"bad lines skipped",
         head +
             "a.tmx\tThe Harbour\nno name\n../up.tmx\tOut\n/abs.tmx\tOut\nb.tmx\t\n"
             "c.tmx\t" +
             std::string(41, 'x') + "\nd.tmx\tThe Bridges\n",
         {"The Harbour", "The Bridges"},
         {"levels/campaign.tsv line 3: not a file name and a name of 1 to 40 characters; skipped",
          "levels/campaign.tsv line 4: not a file name and a name of 1 to 40 characters; skipped",
          "levels/campaign.tsv line 5: not a file name and a name of 1 to 40 characters; skipped",
          "levels/campaign.tsv line 6: not a file name and a name of 1 to 40 characters; skipped",
          "levels/campaign.tsv line 7: not a file name and a name of 1 to 40 characters; skipped"}},
        {"more than the list holds",
         head + "1\tA\n2\tB\n3\tC\n4\tD\n5\tE\n6\tF\n7\tG\n8\tH\n9\tI\n10\tJ\n",
         {"A", "B", "C", "D", "E", "F", "G", "H"},
         {"levels/campaign.tsv line 10: more than 8 levels; the rest are left out"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Campaign campaign = campaignParse(c.text, kPath);
        std::vector<std::string> names;
        for (const CampaignLevel& level : campaign.levels) {
            names.push_back(level.name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(campaign.warnings, c.warnings);
    }
    // The cases compare names alone; this checks that the file column is kept as well.
    const Campaign two = campaignParse(head + "a.tmx\tThe Harbour\n", kPath);
    EXPECT_EQ(two.levels[0].file, "a.tmx");
}

TEST(CampaignTable, AMissingTableOrAFolderInItsPlaceIsTheBuiltInLevel) {
    // A folder is a separate case from a missing file, because on Linux opening one for reading
    // can succeed and only the read then fails.
    for (const char* path : {"/nonexistent/campaign.tsv", "/tmp"}) {
        const Campaign campaign = campaignLoad(path);
        ASSERT_EQ(campaign.levels.size(), 1u);
        EXPECT_EQ(campaign.levels[0].file, kBuiltInLevelFile);
        ASSERT_EQ(campaign.warnings.size(), 1u);
        // Only the path is required, so the warning's wording can change freely.
        EXPECT_NE(campaign.warnings[0].find(path), std::string::npos);
    }
}

// The shipped table reads without a warning, starts with the built-in level,
// and every level it names is a level file the game plays, under the name
// the file gives it.
TEST(CampaignTable, TheShippedTableIsGoodAndEveryLevelLoads) {
    const std::string data = TEST_DATA_DIR;
    const Campaign campaign = campaignLoad(data + "/" + kCampaignFileName);
    EXPECT_TRUE(campaign.warnings.empty());
    ASSERT_FALSE(campaign.levels.empty());
    EXPECT_EQ(campaign.levels[0].name, kBuiltInLevelName);
    for (const CampaignLevel& level : campaign.levels) {
        SCOPED_TRACE(level.file);
        // File names in the table are relative to the levels folder.
        const LevelLoad load = readLevelFile(data + "/levels/" + level.file);
        EXPECT_TRUE(load.ok()) << load.message;
        EXPECT_EQ(load.level.name, level.name);
    }
}

// Filled in by hand, with no table or level file read. Levels are numbered from 1 by their place
// in the list, so "A" is level 1 and "E" level 5.
Campaign fiveLevels() {
    Campaign campaign;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        campaign.levels.push_back({std::string(name) + ".tmx", name});
    }
    return campaign;
}

ResultsBook wins(const std::vector<int>& levels) {
    ResultsBook book;
    for (int level : levels) {
        // A level counts as won by having an entry here; no expectation below names the value,
        // 1003 for level 3.
        book.bestWon[level] = 1000 + level;
    }
    return book;
}

// Which levels are open, the level the player comes back to and the count
// of wins, for results as they stand.
TEST(CampaignOpening, WinningALevelOpensTheNext) {
    struct Case {
        const char* what;
        std::vector<int> won;
        std::vector<bool> open;  // levels 1 to 5
        // The lowest level not yet won, or the last level once all are won.
        int next;
        int wonCount;
    };
    // A level is open if it is the first, has been won, or follows a won one. With wins {1, 3},
    // level 2 opens through 1, 3 through its own win and 4 through 3, while 5 stays closed. The
    // win on level 9 lies outside the five and is not counted.
    const Case cases[] = {
        {"nothing won", {}, {true, false, false, false, false}, 1, 0},
        {"the first won", {1}, {true, true, false, false, false}, 2, 1},
        {"three in a row", {1, 2, 3}, {true, true, true, true, false}, 4, 3},
        {"all won", {1, 2, 3, 4, 5}, {true, true, true, true, true}, 5, 5},
        // A level won in a table of another order stays open, and opens the next.
        {"a gap", {1, 3}, {true, true, true, true, false}, 2, 2},
        {"a win beyond the campaign", {1, 9}, {true, true, false, false, false}, 2, 1},
    };
    const Campaign campaign = fiveLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResultsBook book = wins(c.won);
        for (int level = 1; level <= 5; ++level) {
            EXPECT_EQ(campaignOpen(campaign, book, level), c.open[static_cast<size_t>(level - 1)])
                << "level " << level;
        }
        // Numbers just outside the campaign are closed in every case, even with level 5 won, which
        // would otherwise open a sixth.
        EXPECT_FALSE(campaignOpen(campaign, book, 0));
        EXPECT_FALSE(campaignOpen(campaign, book, 6));
        EXPECT_EQ(campaignNextLevel(campaign, book), c.next);
        EXPECT_EQ(campaignWonCount(campaign, book), c.wonCount);
    }
}

// Lines from before levels are the first level's: a player who won before
// finds the second level open.
TEST(CampaignOpening, AWinFromBeforeLevelsOpensTheSecond) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/polar_campaign_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/results.tsv";
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fprintf(file, "%s\nd\twon\t100.0\t0\t0\t3\n", kResultsHeaderWithoutLevel);
        // Closing flushes the buffered line to disk, so it has to come before resultsLoad reads
        // the file.
        std::fclose(file);
    }
    const ResultsBook book = resultsLoad(path);
    const Campaign campaign = fiveLevels();
    EXPECT_TRUE(campaignOpen(campaign, book, 2));
    // The old win counts for the first level alone; had it been taken for level 2, this one would
    // be open.
    EXPECT_FALSE(campaignOpen(campaign, book, 3));
    EXPECT_EQ(campaignNextLevel(campaign, book), 2);
    std::remove(path.c_str());
    // rmdir removes only an empty folder, so the results file has to go first.
    rmdir(pattern);
}

}  // namespace
