// The file calls the records make: a file put in another's place, appends
// under a lock, and what is not a plain file.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "test_files.h"

namespace {
// Each test gets its own temporary folder, which SetUp makes and TearDown deletes, so no state
// passes from one test to the next. A test first puts a state on disk, with WriteAll or a system
// call, then calls a File_ function and reads the folder back to judge the result.
// File_AppendLocked hands its callback the file's size and last byte and writes the text the
// callback returns; the tests use that callback both to watch and to write. The last test forks
// two children that append to one path, and the parent counts the lines after both have ended.
class Files : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_files_XXXXXX";
        // mkdtemp overwrites the X's in its argument, so the pattern is a local array and not a
        // string literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0); }
    std::string PathOf(const char* name) const { return folder_ + "/" + name; }
    std::string folder_;
};

TEST_F(Files, WriteReplacingPutsTheTextInThePlaceAndLeavesNothingBeside) {
    const std::string path = PathOf("pace.txt");
    ASSERT_TRUE(File_WriteReplacing(path, "Learner\n"));  // made where there was none
    EXPECT_EQ(ReadAll(path), "Learner\n");
    // The old text is 40 bytes and the new one 5, so writing over it without cutting the file
    // would leave 35 old bytes behind.
    WriteAll(path, "a longer old text that must go entirely\n");
    ASSERT_TRUE(File_WriteReplacing(path, "Fast\n"));
    EXPECT_EQ(ReadAll(path), "Fast\n");
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);
}

TEST_F(Files, WriteReplacingFailsCleanly) {
    // A folder in the file's place, and a folder that is missing.
    const std::string occupied = PathOf("taken");
    ASSERT_EQ(mkdir(occupied.c_str(), 0700), 0);
    EXPECT_FALSE(File_WriteReplacing(occupied, "Fast\n"));
    // A failed replacement must clear up as well: no half-done ".new" file may stay beside the
    // folder.
    EXPECT_NE(access((occupied + ".new").c_str(), F_OK), 0);
    struct stat status {};
    ASSERT_EQ(stat(occupied.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_FALSE(File_WriteReplacing(PathOf("missing/pace.txt"), "Fast\n"));
}

TEST_F(Files, OnlyAPlainFileIsTheGamesOwn) {
    const std::string plain = PathOf("plain");
    const std::string folder = PathOf("folder");
    const std::string pipe = PathOf("pipe");
    WriteAll(plain, "x");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // Opening a pipe that has no process at its other end can block, which is why a pipe is tried
    // besides a folder.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(File_IsOther(plain));
    // A missing path is not "other": nothing stands in the way of making a file there.
    EXPECT_FALSE(File_IsOther(PathOf("missing")));
    EXPECT_TRUE(File_IsOther(folder));
    EXPECT_TRUE(File_IsOther(pipe));
    const FileBytes fromFolder(folder);
    EXPECT_EQ(fromFolder.outcome, FileOutcome::kFailed);
    EXPECT_EQ(fromFolder.error, kFileNotPlain);
    const FileBytes missing(PathOf("missing"));
    EXPECT_EQ(missing.outcome, FileOutcome::kMissing);
    // Appending refuses both, and never waits on the pipe.
    const auto line = [](long long, char) { return std::string("line\n"); };
    std::string why;
    EXPECT_FALSE(File_AppendLocked(folder, line, &why));
    EXPECT_FALSE(why.empty());
    // Starts true, so the check below passes only if the call came back and stored a refusal.
    bool appended = true;
    EXPECT_TRUE(ReturnsBesideAPipe(pipe, [&] { appended = File_AppendLocked(pipe, line, &why); }));
    EXPECT_FALSE(appended);
    EXPECT_EQ(why, kFileNotPlain);
}

TEST_F(Files, AppendTellsTheSizeAndTheLastByte) {
    const std::string path = PathOf("results.txt");
    // A missing file and an empty one both report '\n' as the last byte. A last byte other than
    // '\n' therefore means exactly one thing, a line that was cut short.
    struct Row {
        const char* before;  // nullptr: no file
        long long size;
        char last;
    };
    const Row rows[] = {
        {nullptr, 0, '\n'},
        {"", 0, '\n'},
        {"header\n", 7, '\n'},
        {"header\ncut sho", 14, 'o'},
    };
    for (const Row& row : rows) {
        std::remove(path.c_str());
        if (row.before != nullptr) {
            WriteAll(path, row.before);
        }
        // No row expects -1 or a zero byte, so a callback that was never called shows up as a
        // mismatch.
        long long seenSize = -1;
        char seenLast = 0;
        std::string why;
        ASSERT_TRUE(File_AppendLocked(
            path,
            [&](long long size, char last) {
                seenSize = size;
                seenLast = last;
                return std::string("added\n");
            },
            &why))
            << why;
        EXPECT_EQ(seenSize, row.size) << (row.before ? row.before : "(none)");
        EXPECT_EQ(seenLast, row.last) << (row.before ? row.before : "(none)");
        // The append adds no line feed of its own: the cut row ends as "header\ncut shoadded\n".
        // Closing a cut line is left to the callback.
        EXPECT_EQ(ReadAll(path), std::string(row.before ? row.before : "") + "added\n");
    }
}

// Two processes appending at once, each writing the header when it finds the
// file empty: the look at the size and the write are one step, so the header
// is written once and no line is lost or torn.
TEST_F(Files, AppendsFromTwoProcessesWriteOneHeader) {
    const std::string path = PathOf("results.txt");
    // The race is at the file's start: run it afresh several times.
    constexpr int kRounds = 10;
    constexpr int kAppends = 40;
    for (int round = 0; round < kRounds; ++round) {
        std::remove(path.c_str());
        pid_t children[2];
        for (int child = 0; child < 2; ++child) {
            children[child] = fork();
            ASSERT_GE(children[child], 0);
            if (children[child] == 0) {
                std::string why;
                for (int i = 0; i < kAppends; ++i) {
                    const bool ok = File_AppendLocked(
                        path,
                        [&](long long size, char) {
                            const std::string line =
                                "game " + std::to_string(child) + " " + std::to_string(i) + "\n";
                            // The size must be read under the lock. Read earlier, it could be 0
                            // for both children, and each would write a header.
                            return size == 0 ? "HEADER\n" + line : line;
                        },
                        &why);
                    if (!ok) {
                        _exit(1);
                    }
                }
                // _exit ends the child on the spot. Returning would run TearDown in the child and
                // delete the folder while the other one still appends.
                _exit(0);
            }
        }
        for (const pid_t child : children) {
            int status = 0;
            // Both children must have ended before the file is read, or lines still to come would
            // be counted as lost.
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::istringstream lines(ReadAll(path));
        std::string line;
        int headers = 0;
        int games = 0;
        while (std::getline(lines, line)) {
            if (line == "HEADER") {
                headers += 1;
            } else if (line.rfind("game ", 0) == 0) {
                games += 1;
            } else {
                // Whatever is neither a header nor a game line came from two writes mixing.
                ADD_FAILURE() << "round " << round << ", torn line: " << line;
            }
        }
        ASSERT_EQ(headers, 1) << "round " << round;
        ASSERT_EQ(games, 2 * kAppends) << "round " << round;
    }
}
}  // namespace
