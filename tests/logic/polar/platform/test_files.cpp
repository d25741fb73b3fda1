// The file calls polar's records make: one file put in another's place,
// whether a folder or a file takes writes, what is in a file's place (asked
// without blocking on a named pipe), and the locked append and update, with
// a player's link, a pipe, a missing file, a folder that takes nothing, and
// games updating at once (the records' tests race the appends).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "records/scratch_folder.h"
#include "records/two_games.h"

namespace {
// A scratch folder of the test's own (the records' fixture).
using Files = ScratchFolder;

std::string appendLine(long long size, char last, const char* line) {
    std::string text = size == 0 ? "header\n" : last == '\n' ? "" : "\n";
    return text + line + "\n";
}

TEST_F(Files, ReplaceTakesTheFreshFilesPlaceOverAnOldOne) {
    const std::string path = folder_ + "/settings.txt";
    const std::string fresh = path + ".new";
    writeAll(path, "volume=100\nmute=0\n");
    writeAll(fresh, "volume=40\nmute=1\n");
    std::string why;
    ASSERT_TRUE(fileReplace(fresh, path, &why)) << why;
    EXPECT_EQ(readAll(path), "volume=40\nmute=1\n");
    EXPECT_NE(access(fresh.c_str(), F_OK), 0);
    // Again, over the file the first replace left: a second save works too.
    writeAll(fresh, "volume=60\nmute=0\n");
    ASSERT_TRUE(fileReplace(fresh, path, &why)) << why;
    EXPECT_EQ(readAll(path), "volume=60\nmute=0\n");
}

TEST_F(Files, AFailedReplaceSaysWhyAndLeavesTheOldFile) {
    const std::string path = folder_ + "/settings.txt";
    writeAll(path, "volume=100\n");
    std::string why;
    EXPECT_FALSE(fileReplace(folder_ + "/missing.new", path, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(path), "volume=100\n");
}

TEST_F(Files, FoldersAndFilesThatTakeWrites) {
    std::string why;
    EXPECT_TRUE(folderTakesFiles(folder_, &why));
    why.clear();
    EXPECT_FALSE(folderTakesFiles(folder_ + "/missing", &why));
    EXPECT_FALSE(why.empty());
    const std::string path = folder_ + "/results.txt";
    writeAll(path, "x");
    EXPECT_TRUE(fileWritable(path, &why));
    why.clear();
    EXPECT_FALSE(fileWritable(folder_ + "/missing.txt", &why));
    EXPECT_FALSE(why.empty());
}

// Every odd thing in a file's place, each through the four calls: a pipe is
// never opened in a way that waits for a writer, and nothing but a plain
// file is changed.
TEST_F(Files, WhatIsInTheFilesPlaceDecidesWhatIsReadAndWritten) {
    struct Case {
        const char* what;
        const char* name;
        FileKind kind;
        bool written;  // the locked append and update take it
    };
    writeAll(folder_ + "/plain", "old\n");
    writeAll(folder_ + "/linked", "old\n");
    ASSERT_EQ(mkfifo((folder_ + "/pipe").c_str(), 0600), 0);
    ASSERT_EQ(mkdir((folder_ + "/shelf").c_str(), 0700), 0);
    ASSERT_EQ(symlink("linked", (folder_ + "/link").c_str()), 0);
    ASSERT_EQ(symlink("pipe", (folder_ + "/link-to-pipe").c_str()), 0);
    const Case cases[] = {
        {"a plain file", "plain", FileKind::kPlain, true},
        {"nothing: a first run", "missing", FileKind::kMissing, true},
        {"a named pipe", "pipe", FileKind::kOther, false},
        {"a folder", "shelf", FileKind::kOther, false},
        {"the player's link to a file", "link", FileKind::kPlain, true},
        {"the player's link to a pipe", "link-to-pipe", FileKind::kOther, false},
        {"a file in a folder that is not there", "gone/file", FileKind::kMissing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder_ + "/" + c.name;
        std::string why;
        EXPECT_EQ(fileKind(path, &why), c.kind) << why;
        std::string text;
        EXPECT_EQ(fileRead(path, &text, &why), c.kind) << why;
        EXPECT_EQ(text, c.kind == FileKind::kPlain ? "old\n" : "");

        why.clear();
        const bool appended = fileAppendLocked(
            path, [](long long size, char last) { return appendLine(size, last, "a"); }, &why);
        EXPECT_EQ(appended, c.written) << why;
        EXPECT_EQ(why.empty(), c.written) << why;
        if (c.kind == FileKind::kOther) {
            EXPECT_EQ(why, kFileNotPlain);
        }
        why.clear();
        std::string seen = "not called";
        const bool updated = fileUpdateLocked(
            path,
            [&seen](const std::string& current) {
                seen = current;
                return current + "u\n";
            },
            &why);
        EXPECT_EQ(updated, c.written) << why;
        if (c.written) {
            const std::string expected =
                c.kind == FileKind::kPlain ? "old\na\nu\n" : "header\na\nu\n";
            EXPECT_EQ(seen + "u\n", expected);
            EXPECT_EQ(readAll(path), expected);
            EXPECT_NE(access((path + ".new").c_str(), F_OK), 0) << "nothing left beside";
        } else {
            EXPECT_EQ(seen, "not called");
        }
    }
    struct stat status {};
    ASSERT_EQ(lstat((folder_ + "/link").c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode)) << "the player's link stays a link";
    EXPECT_EQ(readAll(folder_ + "/linked"), "old\na\nu\n") << "written through the link";
    ASSERT_EQ(lstat((folder_ + "/pipe").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST_F(Files, AppendIsToldTheFilesEndSoACutLineIsEnded) {
    const std::string path = folder_ + "/results.tsv";
    writeAll(path, "header\ncut sho");
    std::string why;
    ASSERT_TRUE(fileAppendLocked(
        path, [](long long size, char last) { return appendLine(size, last, "next"); }, &why))
        << why;
    EXPECT_EQ(readAll(path), "header\ncut sho\nnext\n");
}

TEST_F(Files, ALinkToAMissingFileMakesItsTarget) {
    const std::string path = folder_ + "/settings.txt";
    ASSERT_EQ(mkdir((folder_ + "/kept").c_str(), 0700), 0);
    ASSERT_EQ(symlink((folder_ + "/kept/settings.txt").c_str(), path.c_str()), 0);
    std::string why;
    ASSERT_TRUE(fileUpdateLocked(
        path, [](const std::string& current) { return current + "volume=40\n"; }, &why))
        << why;
    EXPECT_EQ(readAll(folder_ + "/kept/settings.txt"), "volume=40\n");
    struct stat status {};
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISLNK(status.st_mode));
}

TEST_F(Files, AFolderOrFileThatTakesNoWritesKeepsTheFile) {
    // Permissions bind everyone but the superuser.
    if (geteuid() == 0) {
        GTEST_SKIP() << "run as root";
    }
    const std::string path = folder_ + "/settings.txt";
    writeAll(path, "volume=40\n");
    const auto merge = [](const std::string& current) { return current + "mute=1\n"; };
    std::string why;
    ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
    EXPECT_FALSE(fileUpdateLocked(path, merge, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(fileUpdateLocked(folder_ + "/new.txt", merge, &why));
    ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
    ASSERT_EQ(chmod(path.c_str(), 0400), 0);
    why.clear();
    EXPECT_FALSE(fileUpdateLocked(path, merge, &why)) << "the player's read-only file stays";
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(readAll(path), "volume=40\n");
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);
}

// Four games each add to one count a hundred times: every update reads the
// other games' last text, so none is lost.
TEST_F(Files, UpdatesFromGamesAtOnceAllLand) {
    const std::string path = folder_ + "/count.txt";
    constexpr int kGames = 4;
    constexpr int kRounds = 100;
    ASSERT_TRUE(runAtOnce(kGames, [&path](int) {
        for (int round = 0; round < kRounds; ++round) {
            std::string why;
            const bool updated = fileUpdateLocked(
                path,
                [](const std::string& current) {
                    return std::to_string(current.empty() ? 1 : std::stoi(current) + 1);
                },
                &why);
            if (!updated) {
                ADD_FAILURE() << why;
                return false;
            }
        }
        return true;
    }));
    EXPECT_EQ(readAll(path), std::to_string(kGames * kRounds));
}

}  // namespace
