// Key statistics: counting what each character cost across words, wrong
// keys, the first key of a word and either case (driven through the typing
// rules), the ranking with its minimum tries, and the keys file's cases.
#include "records/key_stats.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "records/storage.h"
#include "test_files.h"
#include "words/gameplay.h"
#include "words/key_queue.h"

namespace {
// Three things are tested here: counting during play, ranking and parsing on hand-made data, and
// the file that holds the totals. For counting, StartGameWith sets up the global game, Type sends
// it one key a frame through Gameplay_Update, and ExpectCounts compares what has gathered in
// gameKeys. The file tests load a KeysBook, record games into it and read the file back. The game
// and the storage directory are global, so StartGameWith must run before each case and the fixture
// must set the directory back afterwards.
constexpr float kWidth = 100.0f;

// A running game whose pool holds the words in turn (a completed word is
// followed by a word drawn from the pool; a pool of one word repeats it).
void StartGameWith(const char* word) {
    gameplay.words = new char*[kPoolWords];
    for (int i = 0; i < kPoolWords; ++i) {
        // The brackets zero the buffer and strncpy stops one byte short of its end, so even a word
        // that is too long stays terminated.
        gameplay.words[i] = new char[kWordBufferSize]();
        std::strncpy(gameplay.words[i], word, kWordBufferSize - 1);
    }
    gameplay.word = TextData_Start(word, kFirstWordX, 300);
    gameplay.score = 0;
    gameplay.config = &level_config[0];
    std::memset(key_input, 0, sizeof(key_input));
    frameCounter = 0;
    RainKZ_BG = Particle_Init(kMaxParticles);
    KeyQueue_Clear();
    // Several cases run in one process; without this the counts of the case before would be added
    // to.
    KeyStats_Reset();
}

// Each entry is one frame, and a 0 lets a frame pass without a key, which is how the cases make
// time go by. The output is captured to keep the game's own printing out of the test log.
void Type(const std::vector<int>& keys) {
    for (int key : keys) {
        testing::internal::CaptureStdout();
        Gameplay_Update(key, kWidth);
        testing::internal::GetCapturedStdout();
    }
}

// The milliseconds are the sum over the timed keys, not a mean. Timed can be lower than right,
// because the first key of a word is right but not timed.
struct Expected {
    int character;
    int right;
    int wrong;
    int timed;
    int milliseconds;
};

void ExpectCounts(const std::vector<Expected>& rows) {
    // The loop below looks only for expected characters; comparing the sizes catches a character
    // that should not have been counted at all.
    EXPECT_EQ(gameKeys.size(), rows.size());
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.character);
        auto found = gameKeys.find(row.character);
        // Leaves the function before a missing entry is dereferenced.
        ASSERT_NE(found, gameKeys.end());
        EXPECT_EQ(found->second.right, row.right);
        EXPECT_EQ(found->second.wrong, row.wrong);
        EXPECT_EQ(found->second.timed, row.timed);
        EXPECT_EQ(found->second.milliseconds, row.milliseconds);
    }
}

TEST(KeyStatsCounting, WhatEachCharacterCostAcrossWordsCaseAndWrongKeys) {
    struct Case {
        const char* what;
        const char* word;
        std::vector<int> keys;  // one a frame, 0 for a frame without a key
        std::vector<Expected> counts;
    };
    // One frame counts as 16 ms, two as 33 and three as 50: thousandths of a sixtieth, rounded
    // down. Each wait is rounded before it is added, so waits of one and two frames give 16 + 33 =
    // 49, not 50. Wrong keys do not restart the clock: in the second case 'b' comes three frames
    // after 'a', with two wrong keys between, and is charged the full 50.
    const Case cases[] = {
        {"the first key of a word is not timed; the next ones are, in frames",
         "ab\n",
         {'a', 0, 0, 'b'},
         {{'a', 1, 0, 0, 0}, {'b', 1, 0, 1, 50}}},  // three frames
        {"a wrong key counts against the character asked for, not the key",
         "ab\n",
         {'x', 'a', 'q', 'q', 'b'},
         {{'a', 1, 1, 0, 0}, {'b', 1, 2, 1, 50}}},
        {"across words: each word's first key is untimed, both words count",
         "qa\n",
         {'q', 'a', 'q', 0, 'a'},
         {{'q', 2, 0, 0, 0}, {'a', 2, 0, 2, 16 + 33}}},
        {"either case is one character, kept in its folded form",
         "QaQ\n",
         {'q', 'A', 'Q'},
         {{'q', 2, 0, 1, 16}, {'a', 1, 0, 1, 16}}},
        {"letters beyond ASCII fold too",
         "\xD0\x96\xC3\xB6\n",  // Жö
         {0x436, 0xD6},
         {{0x436, 1, 0, 0, 0}, {0xF6, 1, 0, 1, 16}}},
        {"keys after the word is typed count nothing; a blank line asks for none",
         "\n",
         {'x', 'y'},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartGameWith(c.word);
        Type(c.keys);
        ExpectCounts(c.counts);
    }
}

RankedKey Key(int character, int right, int wrong, int timed = 0, int ms = 0) {
    KeyCount count;
    count.right = right;
    count.wrong = wrong;
    count.timed = timed;
    count.milliseconds = ms;
    return {character, count};
}

// The cast to char keeps the expected orders readable, but it holds for ASCII characters only.
std::string Order(const std::vector<RankedKey>& ranked) {
    std::string order;
    for (const RankedKey& key : ranked) {
        order += static_cast<char>(key.character);
    }
    return order;
}

TEST(KeyStatsRanking, WeakestFirstAmongKeysTriedOftenEnough) {
    KeyTable table;
    // The equal shares test the tie-breaks. d and e both miss 10 %, and d comes first at a mean of
    // 300 ms against 100, although e has more tries: slowness counts before tries. a and g both
    // miss 20 % and are untimed, so the 10 tries of a put it before g with 5.
    for (const RankedKey& key : {
             Key('a', 8, 2),             // 20 %
             Key('b', 1, 1),             // 50 %, but 2 tries
             Key('c', 2, 1),             // 33 %, 3 tries
             Key('d', 9, 1, 9, 2700),    // 10 %, slow
             Key('e', 18, 2, 9, 900),    // 10 %, fast
             Key('f', 30, 0, 10, 5000),  // never missed, slowest
             Key('g', 4, 1),             // 20 %, fewer tries than a
         }) {
        table[key.character] = key.count;
    }
    struct Row {
        int minTries;
        int limit;
        bool missedOnly;
        const char* order;
    };
    // Tries are right plus wrong, and the minimum is inclusive: e has 18 + 2 = 20 and passes a
    // minimum of 20. At a minimum of 2, b comes in with 1 miss in 2 and leads at 50 %.
    const Row rows[] = {
        {3, 10, true, "cagde"},    // b has too few tries; f was never missed
        {3, 10, false, "cagdef"},  // f last: no misses, however slow
        {3, 3, true, "cag"},       // at most three
        {20, 10, false, "ef"},     // over all games: 20 tries or more
        {2, 1, true, "b"},        {100, 10, false, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Order(KeyStats_Weakest(table, row.minTries, row.limit, row.missedOnly)),
                  row.order)
            << row.minTries << " tries, at most " << row.limit;
    }
    EXPECT_DOUBLE_EQ(KeyStats_MissShare(table['a']), 0.2);
    EXPECT_EQ(KeyStats_MeanMilliseconds(table['d']), 300);
    // With no timed key there is nothing to divide by, and the mean is given as 0.
    EXPECT_EQ(KeyStats_MeanMilliseconds(table['a']), 0) << "untimed";
    // Adding the table to a copy of itself must double each field: e goes from 18 right to 36 and
    // from 900 ms to 1800.
    KeyTable sum = table;
    KeyStats_Add(&sum, table);
    EXPECT_EQ(sum['e'].right, 36);
    EXPECT_EQ(sum['e'].milliseconds, 1800);
}

TEST(KeyStatsLines, WhichLinesAreGoodAndWhichDamaged) {
    struct Row {
        const char* line;
        bool good;
        int character;
    };
    // A good line has five columns parted by tabs: character, right, wrong, timed, milliseconds.
    // Timed may not exceed right, so 8 of 10 passes and 2 of 1 does not. A key that was only ever
    // missed, 0 right and 5 wrong, is still good. The number with 21 zeros is too large for 64
    // bits and must be refused, not wrapped.
    const Row rows[] = {
        {"U+0071\t10\t2\t8\t2400", true, 'q'},
        {"U+0020\t1\t0\t0\t0", true, ' '},
        {"U+0436\t0\t5\t0\t0", true, 0x436},
        {"U+10FFFF\t1\t0\t1\t9", true, 0x10FFFF},
        {"U+110000\t1\t0\t1\t9", false, 0},   // beyond Unicode
        {"U+000A\t1\t0\t0\t0", false, 0},     // a line feed is never asked for
        {"U+D800\t1\t0\t0\t0", false, 0},     // a surrogate
        {"U+0071\t1\t0\t2\t0", false, 0},     // more timed than typed
        {"U+0071\t1\t0\t0", false, 0},        // a column short
        {"U+0071\t1\t0\t0\t0\t0", false, 0},  // one too many
        {"q\t1\t0\t0\t0", false, 0},
        {"U+0071\t-1\t0\t0\t0", false, 0},
        {"U+0071\t1\t0\t0\t1000000000000000000000", false, 0},
        {"u+0071\t1\t0\t0\t0", false, 0},
        {"", false, 0},
    };
    for (const Row& row : rows) {
        int character = 0;
        KeyCount count;
        EXPECT_EQ(KeyStats_ParseLine(row.line, &character, &count), row.good) << row.line;
        if (row.good) {
            EXPECT_EQ(character, row.character) << row.line;
            // Formatting must give back the text before the first tab, so a character survives
            // being read and written again: four digits for U+0071, six for U+10FFFF.
            EXPECT_EQ(KeyStats_FormatCharacter(character),
                      std::string(row.line).substr(0, std::strchr(row.line, '\t') - row.line));
        }
    }
}

class KeysFile : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_keys_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        // Must come before Storage_Path, which builds the path from the directory set here.
        Storage_SetDirectory(folder_.c_str());
        path_ = Storage_Path(kKeysFileName);
    }
    void TearDown() override {
        chmod(folder_.c_str(), 0700);
        // The directory is shared by the whole process; left as it was, later tests would point
        // into a deleted folder.
        Storage_SetDirectory(".");
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }
    // One game with a timed key and an untimed one beyond ASCII. Recording it twice must double
    // its numbers, as with q from 3 right to 6.
    static KeyTable Game() {
        KeyTable game;
        game['q'] = Key('q', 3, 2, 2, 500).count;
        game[0x436] = Key(0x436, 1, 0).count;
        return game;
    }
    std::string folder_;
    std::string path_;
};

TEST_F(KeysFile, EachGameAddsToTheTotalsWrittenWholeUnderTheHeader) {
    // No file exists yet. That is a normal first run: the book is writable and nothing is warned
    // about.
    KeysBook book = KeyStats_Load(path_);
    EXPECT_TRUE(book.writable);
    EXPECT_TRUE(book.warnings.empty());
    ASSERT_TRUE(KeyStats_Record(&book, Game()));
    EXPECT_EQ(ReadAll(path_),
              std::string(kKeysHeader) + "\nU+0071\t3\t2\t2\t500\nU+0436\t1\t0\t0\t0\n");
    // The second game changes the lines already there instead of adding new ones: the file holds
    // totals, not a log of games.
    ASSERT_TRUE(KeyStats_Record(&book, Game()));
    EXPECT_EQ(ReadAll(path_),
              std::string(kKeysHeader) + "\nU+0071\t6\t4\t4\t1000\nU+0436\t2\t0\t0\t0\n");
    struct stat status {};
    EXPECT_NE(stat((path_ + ".new").c_str(), &status), 0) << "nothing left beside it";
    // A fresh load shows that the totals came from the file and not from the book still in memory.
    KeysBook again = KeyStats_Load(path_);
    EXPECT_EQ(again.damaged, 0);
    EXPECT_EQ(again.totals.size(), 2u);
    EXPECT_EQ(again.totals['q'].wrong, 4);
    EXPECT_EQ(again.totals[0x436].right, 2);
}

TEST_F(KeysFile, DamagedLinesAreSkippedWithOneWarningAndDroppedOnTheNextWrite) {
    WriteAll(path_, std::string(kKeysHeader) + "\r\nU+0071\t3\t2\t2\t500\r\ngarbage\n" +
                        "U+0071\t9\t9\t9\t9\n"               // the same key twice
                        "U+0061\t5\t0\t4\t400\nU+0062\t5");  // cut short
    KeysBook book = KeyStats_Load(path_);
    EXPECT_TRUE(book.writable);
    // The three are "garbage", the second U+0071 and the last line, which has two columns of five.
    // The carriage returns on the header and the first key do no damage.
    EXPECT_EQ(book.damaged, 3);
    ASSERT_EQ(book.warnings.size(), 1u);
    EXPECT_NE(book.warnings[0].find("skipped 3 damaged lines"), std::string::npos)
        << book.warnings[0];
    EXPECT_EQ(book.totals.size(), 2u);
    // Of two lines for one key the first counts; the 9 is neither added nor put in its place.
    EXPECT_EQ(book.totals['q'].right, 3);
    book.warnings.clear();
    // Even an empty game rewrites the file. That drops the damaged lines and the carriage returns
    // and puts U+0061 before U+0071.
    ASSERT_TRUE(KeyStats_Record(&book, KeyTable{}));
    EXPECT_EQ(ReadAll(path_),
              std::string(kKeysHeader) + "\nU+0061\t5\t0\t4\t400\nU+0071\t3\t2\t2\t500\n");
    EXPECT_TRUE(book.warnings.empty());
}

TEST_F(KeysFile, AFileThatIsNotOursIsLeftAloneWithOneWarning) {
    // The header must match as a whole: one that begins with likely columns but stops early is
    // foreign, and so is a file with just a blank line.
    const char* foreign[] = {"shopping list\nmilk\n", "character\tright\n", "\n",
                             "date\tpace\tstep\n"};
    for (const char* text : foreign) {
        SCOPED_TRACE(text);
        WriteAll(path_, text);
        KeysBook book = KeyStats_Load(path_);
        EXPECT_FALSE(book.writable);
        ASSERT_EQ(book.warnings.size(), 1u);
        EXPECT_NE(book.warnings[0].find("not a typist keys file"), std::string::npos);
        book.warnings.clear();
        // Returns false because nothing was saved, yet the game is still added to the totals in
        // memory, as the last check of this loop shows.
        EXPECT_FALSE(KeyStats_Record(&book, Game()));
        EXPECT_TRUE(book.warnings.empty());
        EXPECT_EQ(ReadAll(path_), text);
        EXPECT_EQ(book.totals['q'].right, 3) << "the run still counts";
    }
}

TEST_F(KeysFile, AFolderThatCannotBeWrittenGivesOneWarningAndPlaysOn) {
    WriteAll(folder_ + "/plain", "a file\n");
    ASSERT_EQ(mkdir((folder_ + "/shelf").c_str(), 0700), 0);
    std::vector<std::string> paths = {folder_ + "/missing/keys.tsv", folder_ + "/plain/keys.tsv",
                                      folder_ + "/shelf"};
    if (geteuid() != 0) {
        ASSERT_EQ(mkdir((folder_ + "/locked").c_str(), 0500), 0);
        paths.push_back(folder_ + "/locked/keys.tsv");
    }
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        KeysBook book = KeyStats_Load(path);
        EXPECT_FALSE(book.writable);
        ASSERT_EQ(book.warnings.size(), 1u);
        EXPECT_NE(book.warnings[0].find("cannot write"), std::string::npos) << book.warnings[0];
        book.warnings.clear();
        EXPECT_FALSE(KeyStats_Record(&book, Game()));
        EXPECT_FALSE(KeyStats_Record(&book, Game()));
        EXPECT_TRUE(book.warnings.empty()) << "one warning in all";
        EXPECT_EQ(book.totals['q'].right, 6);
    }
    // The folder goes away between the start and the end of the game.
    KeysBook book = KeyStats_Load(path_);
    ASSERT_TRUE(book.writable);
    book.path = folder_ + "/gone/keys.tsv";
    EXPECT_FALSE(KeyStats_Record(&book, Game()));
    EXPECT_FALSE(KeyStats_Record(&book, Game()));
    EXPECT_EQ(book.warnings.size(), 1u);
}
// Figures from counts as large as the file may hold: shares compared
// exactly (no cross product wraps), percents that stay between 0 and 100,
// and means that are not cut to an int.
TEST(KeyStatsRanking, CountsAsLargeAsTheFileHoldsRankAndReadRight) {
    constexpr int64_t kHuge = 100000000000000000;  // 10^17
    constexpr int64_t kBig = 6000000000;           // 6 x 10^9
    KeyTable table;
    table['x'] = KeyCount{3 * kHuge, kHuge, 0, 0};            // 25 %
    table['w'] = KeyCount{kBig, kBig, kBig, 10 * kBig};       // 50 %
    table['q'] = KeyCount{1, kMaxKeyCount, 1, kMaxKeyCount};  // all but one missed, slow
    EXPECT_EQ(Order(KeyStats_Weakest(table, 1, 10, true)), "qwx");
    struct Row {
        int character;
        int percent;
        int64_t mean;
    };
    const Row rows[] = {{'x', 25, 0}, {'w', 50, 10}, {'q', 100, kMaxKeyCount}};
    for (const Row& row : rows) {
        EXPECT_EQ(KeyStats_MissPercent(table[row.character]), row.percent)
            << static_cast<char>(row.character);
        EXPECT_EQ(KeyStats_MeanMilliseconds(table[row.character]), row.mean)
            << static_cast<char>(row.character);
    }
}

// Sums stop at the largest count the reader takes, so that what is written
// is read back, and a timed count never passes its right count.
TEST(KeyStatsRanking, SumsStopWhereTheFileCanHoldThem) {
    struct Row {
        const char* what;
        KeyCount held;
        KeyCount game;
        KeyCount sum;
    };
    constexpr int64_t kMax = kMaxKeyCount;
    const Row rows[] = {
        {"ordinary", {10, 2, 8, 2400}, {3, 1, 2, 500}, {13, 3, 10, 2900}},
        {"right at the largest", {kMax, 0, 5, 0}, {3, 0, 0, 0}, {kMax, 0, 5, 0}},
        {"one short of it", {kMax - 1, 0, 0, 0}, {2, 0, 0, 0}, {kMax, 0, 0, 0}},
        {"each column", {kMax, kMax, kMax, kMax}, {1, 1, 1, 1}, {kMax, kMax, kMax, kMax}},
        {"timed held to right", {kMax, 0, kMax - 1, 0}, {1, 0, 1, 0}, {kMax, 0, kMax, 0}},
    };
    for (const Row& row : rows) {
        KeyTable into;
        into['q'] = row.held;
        KeyTable game;
        game['q'] = row.game;
        KeyStats_Add(&into, game);
        const KeyCount& sum = into['q'];
        EXPECT_EQ(sum.right, row.sum.right) << row.what;
        EXPECT_EQ(sum.wrong, row.sum.wrong) << row.what;
        EXPECT_EQ(sum.timed, row.sum.timed) << row.what;
        EXPECT_EQ(sum.milliseconds, row.sum.milliseconds) << row.what;
    }
}

// The file: 999999999999999999 right keys and one game more. The
// line written is read back, and the key's history is there after the next
// game too.
TEST_F(KeysFile, ALargeCountIsWrittenAsTheReaderTakesIt) {
    WriteAll(path_, std::string(kKeysHeader) + "\nU+0071\t999999999999999999\t5\t7\t900\n");
    for (int game = 0; game < 2; ++game) {
        KeysBook book = KeyStats_Load(path_);
        ASSERT_TRUE(book.warnings.empty()) << book.warnings.front();
        ASSERT_EQ(book.damaged, 0) << "game " << game;
        ASSERT_TRUE(KeyStats_Record(&book, Game()));
    }
    EXPECT_EQ(ReadAll(path_),
              std::string(kKeysHeader) +
                  "\nU+0071\t999999999999999999\t9\t11\t1900\nU+0436\t2\t0\t0\t0\n");
    EXPECT_EQ(KeyStats_Load(path_).damaged, 0);
}

// Two games in one folder: each read the file at its start, and each adds
// its keys to what the file holds when it ends, so both are counted.
TEST_F(KeysFile, TwoGamesInOneFolderAreBothCounted) {
    KeysBook first = KeyStats_Load(path_);
    KeysBook second = KeyStats_Load(path_);
    ASSERT_TRUE(KeyStats_Record(&first, Game()));
    ASSERT_TRUE(KeyStats_Record(&second, Game()));
    ASSERT_TRUE(KeyStats_Record(&first, Game()));
    const KeysBook read = KeyStats_Load(path_);
    EXPECT_EQ(read.totals.at('q').right, 9);
    EXPECT_EQ(read.totals.at('q').milliseconds, 1500);
    EXPECT_EQ(read.totals.at(0x436).right, 3);
    // Each game's totals are the file's from then on: the practice keys of
    // the next game are drawn from every game.
    EXPECT_EQ(first.totals.at('q').right, 9);
    // Put aside by the player between two games: this game's keys start it anew.
    ASSERT_EQ(std::remove(path_.c_str()), 0);
    ASSERT_TRUE(KeyStats_Record(&second, Game()));
    EXPECT_EQ(KeyStats_Load(path_).totals.at('q').right, 3);
    // Replaced by someone else's file: left alone, one warning.
    WriteAll(path_, "shopping list\n");
    second.warnings.clear();
    EXPECT_FALSE(KeyStats_Record(&second, Game()));
    EXPECT_EQ(ReadAll(path_), "shopping list\n");
    ASSERT_EQ(second.warnings.size(), 1u);
    EXPECT_NE(second.warnings[0].find("not a typist keys file"), std::string::npos)
        << second.warnings[0];
}
}  // namespace
