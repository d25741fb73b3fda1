// Every file typist keeps for the player, under the rules two games in one
// folder follow: two processes recording at once over many rounds lose
// nothing, a player's own link in a file's place is written through and
// stays a link, and a named pipe is neither waited on nor replaced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/key_stats.h"
#include "records/pace.h"
#include "records/results.h"
#include "records/words_mode.h"
#include "test_files.h"

namespace {
constexpr int kRounds = 200;

ResultRow Row(int wpm) {
    ResultRow row{"2027-01-04 01:00:00", "Learner", 4, 60, 10, 2, 50, 1, wpm, 98};
    return row;
}

// One game's keys for writer `who`: a key of its own and one both share.
KeyTable GameOf(int who) {
    KeyTable game;
    game['a' + who] = KeyCount{1, 1, 1, 10};
    game['z'] = KeyCount{2, 0, 1, 100};
    return game;
}

// What a file is to these tests: what it holds before the games, one game's
// recording by writer `who` in round `round` (false when it failed), and a
// look at the file after `games` games of each of two writers ("" when all
// is there, else what is wrong).
struct PlayerFile {
    const char* name;
    std::string before;
    // Made once per writer, before its games, as a game's start-up reads
    // the file; returns the recorder of each round.
    std::function<std::function<bool(int round)>(const std::string& path, int who)> start;
    std::function<std::string(const std::string& path, int games)> check;
};

std::vector<PlayerFile> EveryPlayerFile() {
    std::vector<PlayerFile> files;
    // A file from before the mode column: both games find the old header,
    // and both upgrade it when they first record.
    files.push_back({kResultsFileName,
                     std::string(kResultsOldHeader) +
                         "\n2026-01-01 10:00:00\tLearner\t4\t60\t10\t2\t50\t1\t9\t98\n",
                     [](const std::string& path, int who) {
                         auto book = std::make_shared<ResultsBook>(Results_Load(path));
                         return std::function<bool(int)>([book, who](int round) {
                             return Results_Append(book.get(), Row(100 * who + round));
                         });
                     },
                     [](const std::string& path, int games) -> std::string {
                         const ResultsBook book = Results_Load(path);
                         if (!book.warnings.empty()) {
                             return book.warnings.front();
                         }
                         const std::string text = ReadAll(path);
                         if (text.compare(0, text.find('\n'), kResultsHeader) != 0) {
                             return "header: " + text.substr(0, text.find('\n'));
                         }
                         if (book.games != 2 * games + 1) {
                             return std::to_string(book.games) + " games";
                         }
                         return "";
                     }});
    files.push_back({kKeysFileName, "",
                     [](const std::string& path, int who) {
                         auto book = std::make_shared<KeysBook>(KeyStats_Load(path));
                         return std::function<bool(int)>(
                             [book, who](int) { return KeyStats_Record(book.get(), GameOf(who)); });
                     },
                     [](const std::string& path, int games) -> std::string {
                         KeysBook book = KeyStats_Load(path);
                         if (!book.warnings.empty()) {
                             return book.warnings.front();
                         }
                         const KeyCount& own = book.totals['a'];
                         const KeyCount& shared = book.totals['z'];
                         if (own.right != games || book.totals['b'].wrong != games ||
                             shared.right != 4 * games || shared.milliseconds != 200 * games) {
                             return "a " + std::to_string(own.right) + ", b " +
                                    std::to_string(book.totals['b'].wrong) + ", z " +
                                    std::to_string(shared.right) + " (" +
                                    std::to_string(shared.milliseconds) + " ms)";
                         }
                         return "";
                     }});
    // The one-line files: the last choice stands, and no game ever reads a
    // file that names nothing, while the other writes.
    files.push_back({kPaceFileName, "Average\n",
                     [](const std::string& path, int who) {
                         return std::function<bool(int)>([path, who](int round) {
                             std::string warning;
                             return Pace_Save(path, kPaces[(who + round) % kPaceCount].step) &&
                                    (Pace_Load(path, &warning), warning.empty());
                         });
                     },
                     [](const std::string& path, int) -> std::string {
                         std::string warning;
                         Pace_Load(path, &warning);
                         return warning;
                     }});
    files.push_back({kWordsModeFileName, "All\n",
                     [](const std::string& path, int who) {
                         return std::function<bool(int)>([path, who](int round) {
                             std::string warning;
                             const WordsMode mode =
                                 (who + round) % 2 == 0 ? WordsMode::kAll : WordsMode::kWeakKeys;
                             return WordsMode_Save(path, mode) &&
                                    (WordsMode_Load(path, &warning), warning.empty());
                         });
                     },
                     [](const std::string& path, int) -> std::string {
                         std::string warning;
                         WordsMode_Load(path, &warning);
                         return warning;
                     }});
    return files;
}

class PlayerFiles : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_player_files_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0); }
    std::string folder_;
};

// Two games in one folder, each recording round after round while the other
// does: every game of both is in the file at the end.
TEST_F(PlayerFiles, TwoGamesRecordingAtOnceLoseNothing) {
    for (const PlayerFile& file : EveryPlayerFile()) {
        SCOPED_TRACE(file.name);
        const std::string path = folder_ + "/" + file.name;
        if (!file.before.empty()) {
            WriteAll(path, file.before);
        }
        EXPECT_TRUE(RunTogether(2, [&](int who) {
            const std::function<bool(int)> record = file.start(path, who);
            return std::function<bool()>([record] {
                for (int round = 0; round < kRounds; ++round) {
                    if (!record(round)) {
                        return false;
                    }
                }
                return true;
            });
        })) << "a recording failed";
        EXPECT_EQ(file.check(path, kRounds), "");
        EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << "left beside the file";
    }
}

// A player who keeps a file elsewhere and links to it keeps the link, and
// the file it leads to is the one recorded in.
TEST_F(PlayerFiles, APlayersLinkIsWrittenThroughAndStays) {
    const std::string kept = folder_ + "/kept";
    ASSERT_EQ(mkdir(kept.c_str(), 0700), 0);
    for (const PlayerFile& file : EveryPlayerFile()) {
        SCOPED_TRACE(file.name);
        const std::string target = kept + "/" + file.name;
        const std::string path = folder_ + "/" + file.name;
        WriteAll(target, file.before);
        ASSERT_EQ(symlink(("kept/" + std::string(file.name)).c_str(), path.c_str()), 0);
        const std::function<bool(int)> record = file.start(path, 0);
        const std::function<bool(int)> other = file.start(path, 1);
        ASSERT_TRUE(record(0));
        ASSERT_TRUE(other(0));
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the link was replaced by a file";
        EXPECT_EQ(file.check(target, 1), "");
        EXPECT_NE(access((target + ".new").c_str(), F_OK), 0);
    }
}

// A named pipe in a file's place: start-up and recording go on at once, the
// pipe stays, and the reader said why in one line.
TEST_F(PlayerFiles, ANamedPipeIsNeitherWaitedOnNorReplaced) {
    for (const PlayerFile& file : EveryPlayerFile()) {
        SCOPED_TRACE(file.name);
        const std::string path = folder_ + "/" + file.name;
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        std::function<bool(int)> record;
        ASSERT_TRUE(ReturnsBesideAPipe(path, [&] { record = file.start(path, 0); }))
            << "start-up waited on the pipe";
        bool recorded = true;
        ASSERT_TRUE(ReturnsBesideAPipe(path, [&] { recorded = record(0); }))
            << "recording waited on the pipe";
        EXPECT_FALSE(recorded);
        std::string said;
        ASSERT_TRUE(ReturnsBesideAPipe(path, [&] { said = file.check(path, 0); }));
        EXPECT_NE(said.find("not a plain file"), std::string::npos) << said;
        struct stat status {};
        ASSERT_EQ(lstat(path.c_str(), &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        ASSERT_EQ(unlink(path.c_str()), 0);
    }
}
}  // namespace
