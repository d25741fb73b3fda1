// The file calls the records make: a file put in another's place, appends
// under a lock, and what is not a plain file.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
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
        ASSERT_TRUE(RunTogether(2, [&](int child) {
            return std::function<bool()>([&path, child] {
                std::string why;
                for (int i = 0; i < kAppends; ++i) {
                    const bool ok = File_AppendLocked(
                        path,
                        [&](long long size, char) {
                            const std::string line =
                                "game " + std::to_string(child) + " " + std::to_string(i) + "\n";
                            return size == 0 ? "HEADER\n" + line : line;
                        },
                        &why);
                    if (!ok) {
                        return false;
                    }
                }
                return true;
            });
        }));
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
                ADD_FAILURE() << "round " << round << ", torn line: " << line;
            }
        }
        ASSERT_EQ(headers, 1) << "round " << round;
        ASSERT_EQ(games, 2 * kAppends) << "round " << round;
    }
}

// The merge that the records make: the file's lines and one more.
bool AddLine(const std::string& current, std::string* text, const std::string& line) {
    *text = current + line + "\n";
    return true;
}

TEST_F(Files, UpdateHandsTheMergeWhatTheFileHoldsNow) {
    const std::string path = PathOf("keys.tsv");
    struct Row {
        const char* name;
        const char* before;  // nullptr: no file
        bool merged;         // what the merge answers
        const char* after;   // nullptr: no file
    };
    const Row rows[] = {
        {"missing", nullptr, true, "added\n"},
        {"empty", "", true, "added\n"},
        {"lines", "one\ntwo\n", true, "one\ntwo\nadded\n"},
        {"refused", "one\n", false, "one\n"},
        {"refused and missing", nullptr, false, nullptr},
    };
    for (const Row& row : rows) {
        std::remove(path.c_str());
        if (row.before != nullptr) {
            WriteAll(path, row.before);
        }
        std::string seen = "(not called)";
        std::string why;
        const bool updated = File_UpdateLocked(
            path,
            [&](const std::string& current, std::string* text) {
                seen = current;
                return row.merged && AddLine(current, text, "added");
            },
            &why);
        EXPECT_EQ(updated, row.merged) << row.name << ": " << why;
        EXPECT_EQ(seen, row.before ? row.before : "") << row.name;
        if (row.after != nullptr) {
            EXPECT_EQ(ReadAll(path), row.after) << row.name;
        } else {
            EXPECT_NE(access(path.c_str(), F_OK), 0) << row.name << ": an empty file was left";
        }
        EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << row.name;
    }
}

TEST_F(Files, UpdateKeepsTheFilesPermissions) {
    const std::string path = PathOf("pace.txt");
    WriteAll(path, "Fast\n");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(File_WriteReplacing(path, "Learner\n"));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

// A player may keep a file elsewhere and leave a link in its place: every way
// of writing goes through the link to its file, and the link stays.
TEST_F(Files, APlayersLinkIsWrittenThrough) {
    const std::string elsewhere = PathOf("kept");
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
    const std::string target = elsewhere + "/results.tsv";
    const std::string path = PathOf("results.tsv");
    const auto line = [](long long, char) { return std::string("appended\n"); };
    struct Way {
        const char* name;
        std::function<bool()> write;
        const char* expected;
    };
    const Way ways[] = {
        {"replacing", [&] { return File_WriteReplacing(path, "replaced\n"); }, "replaced\n"},
        {"appending",
         [&] {
             std::string why;
             return File_AppendLocked(path, line, &why);
         },
         "old\nappended\n"},
        {"updating",
         [&] {
             std::string why;
             return File_UpdateLocked(
                 path,
                 [](const std::string& current, std::string* text) {
                     return AddLine(current, text, "merged");
                 },
                 &why);
         },
         "old\nmerged\n"},
    };
    // A link relative to its folder and one by its full path.
    for (const std::string& leadsTo : {std::string("kept/results.tsv"), target}) {
        for (const Way& way : ways) {
            std::remove(path.c_str());
            WriteAll(target, "old\n");
            ASSERT_EQ(symlink(leadsTo.c_str(), path.c_str()), 0);
            ASSERT_TRUE(way.write()) << way.name;
            struct stat status {};
            ASSERT_EQ(lstat(path.c_str(), &status), 0);
            EXPECT_TRUE(S_ISLNK(status.st_mode)) << way.name << ": the link was replaced";
            EXPECT_EQ(ReadAll(target), way.expected) << way.name << " through " << leadsTo;
            EXPECT_NE(access((target + ".new").c_str(), F_OK), 0) << way.name;
            EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << way.name;
        }
    }
    // A link to a file not made yet makes the file.
    std::remove(path.c_str());
    std::remove(target.c_str());
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    ASSERT_TRUE(File_WriteReplacing(path, "first\n"));
    EXPECT_EQ(ReadAll(target), "first\n");
}

// Another user's link in the folder is not followed: it could lead the game to
// a file it must not write.
TEST_F(Files, ALinkThatIsNotThePlayersIsLeftAlone) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    const std::string target = PathOf("theirs.txt");
    const std::string path = PathOf("pace.txt");
    WriteAll(target, "theirs\n");
    ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
    constexpr uid_t kSomeoneElse = 12345;
    ASSERT_EQ(lchown(path.c_str(), kSomeoneElse, kSomeoneElse), 0);
    EXPECT_FALSE(File_WriteReplacing(path, "Fast\n"));
    std::string why;
    EXPECT_FALSE(File_UpdateLocked(
        path, [](const std::string&, std::string* text) { return AddLine("", text, "x"); }, &why));
    EXPECT_EQ(why, kFileLinkNotOwn);
    EXPECT_EQ(ReadAll(target), "theirs\n");
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

// Nothing but a plain file is rewritten, and nothing waits on a pipe: in the
// place, behind a link, or beside it where the new text is written.
TEST_F(Files, UpdateRefusesWhatIsNotAPlainFile) {
    const std::string pipe = PathOf("pipe");
    const std::string folder = PathOf("folder");
    const std::string linkToPipe = PathOf("link");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(symlink(pipe.c_str(), linkToPipe.c_str()), 0);
    for (const std::string& path : {pipe, folder, linkToPipe}) {
        bool called = false;
        bool updated = true;
        std::string why;
        EXPECT_TRUE(ReturnsBesideAPipe(pipe, [&] {
            updated = File_UpdateLocked(
                path,
                [&](const std::string&, std::string* text) {
                    called = true;
                    return AddLine("", text, "x");
                },
                &why);
        })) << path;
        EXPECT_FALSE(updated) << path;
        EXPECT_FALSE(called) << path;
        EXPECT_EQ(why, kFileNotPlain) << path;
        bool replaced = true;
        EXPECT_TRUE(ReturnsBesideAPipe(pipe, [&] { replaced = File_WriteReplacing(path, "x\n"); }));
        EXPECT_FALSE(replaced) << path;
    }
    struct stat status {};
    ASSERT_EQ(lstat(pipe.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    // A pipe where the new text would go beside the file is not waited on either.
    const std::string path = PathOf("words_mode.txt");
    WriteAll(path, "All\n");
    ASSERT_EQ(mkfifo((path + ".new").c_str(), 0600), 0);
    bool replaced = false;
    EXPECT_TRUE(ReturnsBesideAPipe(path + ".new",
                                   [&] { replaced = File_WriteReplacing(path, "Weak keys\n"); }));
    EXPECT_TRUE(replaced);
    EXPECT_EQ(ReadAll(path), "Weak keys\n");
}

// A folder that takes no new file: the rename cannot happen, so the file
// stays as it was and nothing is made. Root writes in any folder, so the
// checks run in a child that is an ordinary user.
TEST_F(Files, UpdateInAFolderThatTakesNoWritesLeavesTheFile) {
    const std::string locked = PathOf("locked");
    ASSERT_EQ(mkdir(locked.c_str(), 0755), 0);
    const std::string path = locked + "/keys.tsv";
    WriteAll(path, "old\n");
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
            _exit(2);
        }
        const auto merge = [](const std::string& current, std::string* text) {
            return AddLine(current, text, "x");
        };
        std::string why;
        const bool kept = !File_UpdateLocked(path, merge, &why) && !why.empty();
        const bool noneMade = !File_UpdateLocked(locked + "/missing.tsv", merge, &why) &&
                              access((locked + "/missing.tsv").c_str(), F_OK) != 0;
        const bool notReplaced = !File_WriteReplacing(path, "new\n");
        _exit(kept && noneMade && notReplaced ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(ReadAll(path), "old\n");
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0700), 0);
}

// Two processes each adding their lines to one file by rewriting it whole,
// while a third appends: the lock is the same for both ways, and the rewrite
// reads the file again under it, so no line is lost.
TEST_F(Files, RewritesAndAppendsFromThreeProcessesLoseNothing) {
    const std::string path = PathOf("keys.tsv");
    constexpr int kWriters = 3;
    constexpr int kLines = 150;
    ASSERT_TRUE(RunTogether(kWriters, [&](int child) {
        return std::function<bool()>([&path, child] {
            for (int i = 0; i < kLines; ++i) {
                const std::string line = std::to_string(child) + " " + std::to_string(i);
                std::string why;
                const bool ok = child == kWriters - 1
                                    ? File_AppendLocked(
                                          path, [&](long long, char) { return line + "\n"; }, &why)
                                    : File_UpdateLocked(
                                          path,
                                          [&](const std::string& current, std::string* text) {
                                              return AddLine(current, text, line);
                                          },
                                          &why);
                if (!ok) {
                    return false;
                }
            }
            return true;
        });
    }));
    std::istringstream lines(ReadAll(path));
    std::string line;
    int next[kWriters] = {0, 0, 0};
    while (std::getline(lines, line)) {
        int child = -1;
        int i = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d", &child, &i), 2) << line;
        ASSERT_TRUE(child >= 0 && child < kWriters) << line;
        // Each writer's lines in its order, none missing.
        EXPECT_EQ(i, next[child]) << line;
        next[child] = i + 1;
    }
    for (int child = 0; child < kWriters; ++child) {
        EXPECT_EQ(next[child], kLines) << "writer " << child;
    }
}
}  // namespace
